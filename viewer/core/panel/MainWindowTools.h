// The main window's secondary windows and output commands: vertex and planes tables, the
// text viewers, the Tune, About and parameter-file dialogs and the model exports. Each is a
// hook that does nothing until the tool that owns it overrides it.
#pragma once

// The secondary windows that the logic keeps an open flag for.
enum class SecondaryWindow { VertexTable, PlanesTable, CutHelp, Help };

class MainWindowTools {
public:
    virtual ~MainWindowTools() = default;

    // Modeless windows of the main window, kept above it. The logic keeps their open flags
    // (VertexOpen, PlanesOpen, CutHelpOpen, HelpOpen); a window clears its own flag when it
    // closes. The key or button of an open window calls BringToFront instead of its Open hook.
    // Vertex table (template 131): moved to x = the main window's right edge, y = 0.
    virtual void OpenVertexTable() {}
    virtual void CloseVertexTable() {}
    // Planes table (template 132): moved to x = 0, y = the main window's bottom edge / 2.
    virtual void OpenPlanesTable() {}
    virtual void OpenCutHelp() {}  // template 133
    virtual void OpenHelp() {}     // template 134
    // The open window to the front, with the keyboard focus.
    virtual void BringToFront(SecondaryWindow /*window*/) {}
    // On every F3 and F4: opened, or brought to the front when open.
    virtual void OpenCodeText() {}     // template 135
    virtual void OpenQuorvexText() {}  // template 136
    // The cut's documentation and source viewers, when open.
    virtual void CloseCutHelp() {}
    virtual void CloseCodeText() {}
    // WM_REFRESH_TABLE to the vertex and planes tables whose windows exist.
    virtual void RefreshTables() {}
    // WM_SELECT_FACET (facet, -1 for none) to the vertex and planes tables whose windows exist.
    virtual void SelectFacetInTables(int /*facet*/) {}

    // Modal dialogs.
    virtual void RunTune() {}
    virtual void RunAbout() {}
    virtual void SavePars() {}
    virtual void LoadPars() {}

    // Exports (F5 to F9); BuildExportMesh runs before each OBJ, STL and all-data export.
    virtual void BuildExportMesh() {}
    virtual void ExportWebGL() {}
    virtual void ExportObjTriangles() {}
    virtual void ExportObjFacets() {}
    virtual void ExportStl() {}
    virtual void ExportAllData() {}
};
