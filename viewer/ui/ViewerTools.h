// The main window's secondary windows and commands, handed to it at start-up: each hook of
// MainWindowTools goes to the tool that owns it (the tool windows or the file commands).
#pragma once

#include "FileTools.h"
#include "MainWindowTools.h"
#include "ToolWindows.h"

class CGemoraApp;
class CGemoraDlg;

class ViewerTools : public MainWindowTools {
public:
    explicit ViewerTools(CGemoraApp& app);
    // The main window made with these tools; made after them, since it takes them.
    void Attach(CGemoraDlg& main);

    void OpenVertexTable() override { Windows.OpenVertexTable(); }
    void CloseVertexTable() override { Windows.CloseVertexTable(); }
    void OpenPlanesTable() override { Windows.OpenPlanesTable(); }
    void OpenCutHelp() override { Windows.OpenCutHelp(); }
    void OpenHelp() override { Windows.OpenHelp(); }
    void BringToFront(SecondaryWindow window) override { Windows.BringToFront(window); }
    void OpenCodeText() override { Windows.OpenCodeText(); }
    void OpenQuorvexText() override { Windows.OpenQuorvexText(); }
    void CloseCutHelp() override { Windows.CloseCutHelp(); }
    void CloseCodeText() override { Windows.CloseCodeText(); }
    void RefreshTables() override { Windows.RefreshTables(); }
    void SelectFacetInTables(int facet) override { Windows.SelectFacetInTables(facet); }
    void RunTune() override { Windows.RunTune(); }

    void SavePars() override { Files.Commands().SavePars(); }
    void LoadPars() override { Files.Commands().LoadPars(); }
    void BuildExportMesh() override { Files.Commands().BuildExportMesh(); }
    void ExportWebGL() override { Files.Commands().ExportWebGL(); }
    void ExportObjTriangles() override { Files.Commands().ExportObjTriangles(); }
    void ExportObjFacets() override { Files.Commands().ExportObjFacets(); }
    void ExportStl() override { Files.Commands().ExportStl(); }
    void ExportAllData() override { Files.Commands().ExportAllData(); }

    ToolWindows Windows;

private:
    FileTools Files;
};
