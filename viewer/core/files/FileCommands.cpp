// The file commands of the main window.
#include "FileCommands.h"

#include <vector>

#include "Cp1251.h"
#include "ExportMesh.h"
#include "ExportWriters.h"
#include "GemoraApp.h"
#include "ParameterFiles.h"
#include "ParameterPanel.h"
#include "SafeFile.h"

namespace {

// Passed to the panel's ShowWeight after each successful load.
constexpr const char* ErrorInParameters = "Error in parameters !";

}  // namespace

// Panel and Tools stay null until Attach; the guards below test only Panel.
FileCommands::FileCommands(CGemoraApp& app, FileDialogs& dialogs) : App(app), Dialogs(dialogs) {}

void FileCommands::Attach(ParameterPanel& panel, MainWindowTools& tools)
{
    Panel = &panel;
    Tools = &tools;
}

void FileCommands::SavePars()
{
    // Nothing happens without an attached, non-empty table or a bound plug-in. The plug-in's name
    // seeds the dialog.
    if (Panel == nullptr || Panel->RowCount() == 0 || !App.Plugin) return;
    const std::optional<std::string> base =
        Dialogs.SaveFileDialog(SaveParsTitle, App.Plugin->Name, SaveParsFilters, ParsSelectedFilter);
    // An empty path counts as a cancel.
    if (!base || base->empty()) return;

    const std::vector<std::string> existing = ExistingParameterFiles(*base);
    if (!existing.empty()) {
        std::string question = ReplaceParameterFiles;
        // Paths are UTF-8 and messages are code page 1251, so each path is converted before it is
        // listed.
        for (const std::string& path : existing) question += "\n" + Utf8ToCp1251(path);
        if (!Dialogs.AskYesNo(question)) return;
    }

    // The table is read only after the user confirms, six columns per row in this order.
    std::vector<ParameterRowText> rows;
    for (int r = 0; r < Panel->RowCount(); ++r)
        rows.push_back({Panel->CellText(r, COL_NAME), Panel->CellText(r, COL_INTERNAL), Panel->CellText(r, COL_ID),
                        Panel->CellText(r, COL_ACCESS), Panel->CellText(r, COL_UNIT), Panel->CellText(r, COL_VALUE)});
    // An empty string means success; any other string is shown as it is.
    const std::string failure = SaveParameterFiles(*App.Plugin, rows, *base);
    if (!failure.empty()) App.ShowMessage(failure);
}

void FileCommands::LoadPars()
{
    if (Panel == nullptr || Panel->RowCount() == 0 || !App.Plugin) return;
    const std::optional<std::string> path = Dialogs.OpenFileDialog(LoadParsTitle, LoadParsFilters, ParsSelectedFilter);
    if (!path || path->empty()) return;
    // On failure the message is shown and the tables are left as they were.
    const std::string failure = LoadParameterFile(App, *path);
    if (!failure.empty()) {
        App.ShowMessage(failure);
        return;
    }
    // Tools is not checked: Attach sets it together with Panel, which the guard above found
    // non-null.
    Tools->RefreshTables();
    Panel->ShowWeight(ErrorInParameters);
    Panel->Rebuild(RebuildSelection::FirstRow);
}

void FileCommands::BuildExportMesh()
{
    if (!App.Plugin) return;
    // The qualifier calls the free function; an unqualified call would resolve to this member and
    // recurse.
    App.Model.ExportFacets = ::BuildExportMesh(*App.Plugin, App.Model, App);
}

bool FileCommands::Write(const ExportFiles& files)
{
    // A non-finite number stops the export before any file is touched.
    if (!files.Finite) {
        App.ShowMessage(ErrorNotFinite);
        return false;
    }
    std::vector<FileToWrite> set;
    for (const ExportFile& file : files.Files) set.push_back({file.Name, file.Text});
    const FileSetResult r = WriteFilesSafely(set);
    if (!r.Ok()) {
        // The names carry no folder: the message says where the file was to go.
        App.ShowMessage(std::string(ErrorWriteFile) + " '" + PathInMessage(files.Files[r.Failed].Name) + "'!\n" +
                        Utf8ToCp1251(r.Result.Reason()));
        return false;
    }
    return true;
}

void FileCommands::ExportWebGL()
{
    if (!App.Plugin) return;
    const WebGLExport e = ::ExportWebGL(*App.Plugin, App.Model, App);
    // The seven scripts are one export: written together or not at all, then the counts.
    if (Write(e.Scripts)) App.ShowMessage(e.CountMessage());
}

void FileCommands::ExportObjTriangles()
{
    // These writers read App.Model.ExportFacets as they stand; BuildExportMesh is what refreshes
    // them.
    if (App.Plugin) Write(::ExportObjTriangles(App.Model, App.Plugin->Name));
}

void FileCommands::ExportObjFacets()
{
    if (App.Plugin) Write(::ExportObjFacets(App.Model, App.Plugin->Name));
}

void FileCommands::ExportStl()
{
    if (App.Plugin) Write(::ExportStl(App.Model, App.Plugin->Name));
}

void FileCommands::ExportAllData()
{
    if (App.Plugin) Write(::ExportAllData(App.Model));
}
