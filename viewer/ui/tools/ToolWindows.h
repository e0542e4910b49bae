// The main window's tool windows: the Tune dialog, the vertex and planes tables and the four
// text viewers. Each is a dialog window of the main window, which the window manager keeps
// above it. Each exists at most once: its key or button brings an open one to the front with
// the keyboard focus. Each window opens with its whole frame on the screen.
#pragma once

#include <QPointer>
#include <QString>
#include <array>

#include "MainWindowTools.h"
#include "TextViewers.h"
#include "ToolWindowLayout.h"

class CGemoraApp;
class CGemoraDlg;
class CPlanesDialog;
class CVertexDialog;
class QWidget;
class TextViewerDialog;

class ToolWindows {
public:
    explicit ToolWindows(CGemoraApp& app);
    ~ToolWindows();
    ToolWindows(const ToolWindows&) = delete;
    ToolWindows& operator=(const ToolWindows&) = delete;

    // The main window the tools belong to; the hooks do nothing before.
    void Attach(CGemoraDlg& main);

    void OpenVertexTable();
    void CloseVertexTable();
    void OpenPlanesTable();
    void OpenCutHelp();
    void OpenHelp();
    void OpenCodeText();
    void OpenQuorvexText();
    void CloseCutHelp();
    void CloseCodeText();
    void BringToFront(SecondaryWindow window);
    // Posted: the tables read the model, and the planes table the plug-in's path, once the
    // change that asked for them is complete.
    void RefreshTables();
    void SelectFacetInTables(int facet);
    void RunTune();

    // The open windows; null for one that is not open.
    CVertexDialog* VertexDialog() const;
    CPlanesDialog* PlanesDialog() const;
    TextViewerDialog* Viewer(TextViewerKind kind) const;

private:
    void OpenViewer(TextViewerKind kind);
    void CloseViewer(TextViewerKind kind);
    // Moves a window that is not shown yet to its spot, its frame taken to be the main
    // window's frame around its size.
    void Place(QWidget& tool, ToolSpot spot) const;
    QString ViewerText(const TextViewerRow& row) const;
    QString CutName() const;
    void OnFacetPicked(int facet);

    CGemoraApp& App;
    CGemoraDlg* Main = nullptr;
    QPointer<CVertexDialog> Vertex;
    QPointer<CPlanesDialog> Planes;
    std::array<QPointer<TextViewerDialog>, 4> Viewers;
};
