// The main window's file commands: "Save pars." and "Load pars." with their dialogs, and the
// model exports of F5 to F9. Files are written whole or not at all; every failure is said in
// a message that names the file. The window is reached through FileDialogs, the parameter
// table through ParameterPanel; messages go to the application's MessageSink.
#pragma once

#include <optional>
#include <span>
#include <string>

#include "MainWindowControls.h"

class CGemoraApp;
class MainWindowTools;
class ParameterPanel;
struct ExportFiles;

inline constexpr const char* SaveParsTitle = "Save parameters in 'txt' and 'pars' file";
inline constexpr const char* LoadParsTitle = "Load parameters from 'pars' file";
inline constexpr FileFilter SaveParsFilters[] = {{"All files (*)", "*"}, {"Text parameters file (*.txt)", "*.txt"}};
inline constexpr FileFilter LoadParsFilters[] = {{"All files (*)", "*"}, {"Parameters file (*.pars)", "*.pars"}};
inline constexpr int ParsSelectedFilter = 1;
inline constexpr const char* ErrorNotFinite = "Error: a coordinate or normal is not a number! Nothing is written.";
inline constexpr const char* ErrorWriteFile = "Error write file";

// What the file commands ask of their window.
class FileDialogs {
public:
    virtual ~FileDialogs() = default;
    // The modal save dialog, starting with initialName. It adds no suffix and asks nothing
    // about existing files (the files written are not the one typed). The path as typed, or
    // nothing when cancelled.
    virtual std::optional<std::string> SaveFileDialog(const std::string& title, const std::string& initialName,
                                                      std::span<const FileFilter> filters, int selectedFilter) = 0;
    // The modal open dialog for an existing file; its path, or nothing when cancelled.
    virtual std::optional<std::string> OpenFileDialog(const std::string& title, std::span<const FileFilter> filters,
                                                      int selectedFilter) = 0;
    // A modal question with Yes and No; true for Yes.
    virtual bool AskYesNo(const std::string& text) = 0;
};

class FileCommands {
public:
    FileCommands(CGemoraApp& app, FileDialogs& dialogs);
    FileCommands(const FileCommands&) = delete;
    FileCommands& operator=(const FileCommands&) = delete;

    // The table the parameter files read and rebuild, and the tools whose vertex and planes
    // tables a load refreshes. Nothing runs before this.
    void Attach(ParameterPanel& panel, MainWindowTools& tools);

    // Both do nothing while the parameter table has no rows.
    void SavePars();
    void LoadPars();

    // Fills CutModel::ExportFacets from the bound cut.
    void BuildExportMesh();
    // The writers; files land in the current folder.
    void ExportWebGL();
    void ExportObjTriangles();
    void ExportObjFacets();
    void ExportStl();
    void ExportAllData();

private:
    // Writes the files as one set (all or none); false, after a message naming the file that
    // failed with its folder, or when a number is not finite (then nothing is written).
    bool Write(const ExportFiles& files);

    CGemoraApp& App;
    FileDialogs& Dialogs;
    ParameterPanel* Panel = nullptr;
    MainWindowTools* Tools = nullptr;
};
