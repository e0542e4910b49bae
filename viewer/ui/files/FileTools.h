// The Qt side of the main window's file commands: the save and open file dialogs and the
// Yes/No question, owned by the main window. What the commands do is FileCommands.
#pragma once

#include <QString>

#include "FileCommands.h"

class CGemoraApp;
class QWidget;

// The modal open dialog of the viewer, for an existing file, starting in folder: the path
// chosen, in the file system's encoding, or nothing when cancelled.
std::optional<std::string> OpenExistingFile(QWidget* parent, const std::string& title, const QString& folder,
                                            std::span<const FileFilter> filters, int selectedFilter);
// A modal question with Yes and No under the viewer's title; true for Yes.
bool AskYesNo(QWidget* parent, const CGemoraApp& app, const std::string& text);

class FileTools : public FileDialogs {
public:
    explicit FileTools(CGemoraApp& app);

    // The window that owns the dialogs, its parameter table, and the tools whose tables a
    // load refreshes.
    void Attach(QWidget& window, ParameterPanel& panel, MainWindowTools& tools);
    FileCommands& Commands() { return Files; }

    // FileDialogs. Both dialogs open in the current folder.
    std::optional<std::string> SaveFileDialog(const std::string& title, const std::string& initialName,
                                              std::span<const FileFilter> filters, int selectedFilter) override;
    std::optional<std::string> OpenFileDialog(const std::string& title, std::span<const FileFilter> filters,
                                              int selectedFilter) override;
    bool AskYesNo(const std::string& text) override;

private:
    CGemoraApp& App;
    QWidget* Window = nullptr;
    FileCommands Files;
};
