// The main window's secondary windows and commands, handed to it at start-up: each hook of
// MainWindowTools goes to the tool that owns it.
#pragma once

#include "MainWindowTools.h"
#include "ToolWindows.h"

class CGemoraDlg;

class ViewerTools : public MainWindowTools {
public:
    explicit ViewerTools(CGemoraApp& app) : Windows(app) {}

    // The main window made with these tools.
    void Attach(CGemoraDlg& main) { Windows.Attach(main); }

    void OpenVertexTable() override { Windows.OpenVertexTable(); }
    void CloseVertexTable() override { Windows.CloseVertexTable(); }
    void OpenPlanesTable() override { Windows.OpenPlanesTable(); }
    void OpenCutHelp() override { Windows.OpenCutHelp(); }
    void OpenHelp() override { Windows.OpenHelp(); }
    void OpenCodeText() override { Windows.OpenCodeText(); }
    void OpenQuorvexText() override { Windows.OpenQuorvexText(); }
    void RefreshTables() override { Windows.RefreshTables(); }
    void SelectFacetInTables(int facet) override { Windows.SelectFacetInTables(facet); }
    void RunTune() override { Windows.RunTune(); }

    ToolWindows Windows;
};
