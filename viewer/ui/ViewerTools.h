// The secondary windows and commands handed to the main window at start-up: each
// MainWindowTools hook forwards to the tool that owns it.
#pragma once

#include "FileTools.h"
#include "MainWindowTools.h"

class CGemoraApp;
class CGemoraDlg;

class ViewerTools : public MainWindowTools {
public:
    explicit ViewerTools(CGemoraApp& app);
    // The main window these tools serve; made after them, since it takes them.
    void Attach(CGemoraDlg& window);

    void SavePars() override { Files.Commands().SavePars(); }
    void LoadPars() override { Files.Commands().LoadPars(); }
    void BuildExportMesh() override { Files.Commands().BuildExportMesh(); }
    void ExportWebGL() override { Files.Commands().ExportWebGL(); }
    void ExportObjTriangles() override { Files.Commands().ExportObjTriangles(); }
    void ExportObjFacets() override { Files.Commands().ExportObjFacets(); }
    void ExportStl() override { Files.Commands().ExportStl(); }
    void ExportAllData() override { Files.Commands().ExportAllData(); }

private:
    FileTools Files;
};
