// What the 3-D view needs of the main window and of its own window: the two interfaces
// the view object calls. The main window implements ViewHost; the view's GL window (or a test
// double) implements ViewWindow.
#pragma once

#include <cstdint>
#include <string>

// The main window as the view sees it. Texts are 8-bit code page 1251.
class ViewHost {
public:
    virtual ~ViewHost() = default;

    // Flags of the main window read on every frame (MainWindowLogic::PlanesOpen, ShowAxes,
    // ShowFacetLabels).
    virtual bool PlanesOpen() const = 0;
    virtual bool ShowAxes() const = 0;
    virtual bool ShowFacetLabels() const = 0;

    // The parameter table (the cells ParameterPanel keeps for it): its row count and the
    // text of one cell (column 0 the name, 3 "Read only" or "WR", 5 the value).
    virtual int ParameterRowCount() const = 0;
    virtual std::string ParameterCellText(int row, int column) const = 0;

    // One step of a table row, called only for a row that exists: ParameterPanel's
    // SelectedRow becomes row, then ChangeParameter with that row's step start value and
    // CHANGE_STEP_UP (up) or CHANGE_STEP_DOWN.
    virtual void StepParameterRow(int row, bool up) = 0;
    // The main window's ResetCut.
    virtual void ResetCut() = 0;

    // The facet line (static 1016) and the three parts of the main window's status bar.
    virtual void SetFacetLine(const std::string& text) = 0;
    virtual void SetStatusText(int part, const std::string& text) = 0;

    // WM_SELECT_FACET (the facet) to the vertex and the planes tables whose windows exist.
    virtual void PostSelectFacet(int facet) = 0;
};

enum class ViewCursor {
    None,     // no cursor set yet
    Arrow,    // the standard arrow
    SizeAll,  // the four-way move cursor
};

struct ViewRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
    bool operator==(const ViewRect&) const = default;
};

// The services of the view's own window.
class ViewWindow {
public:
    virtual ~ViewWindow() = default;

    // Moves and sizes the window in its parent's client coordinates; a size change comes
    // back as a size message (COpenGL::OnSize with SIZE_RESTORED).
    virtual void MoveWindow(const ViewRect& rect) = 0;
    // Takes the keyboard: the window the view lies in becomes the active one, the view its focus.
    virtual void SetFocus() = 0;
    virtual void SetCursor(ViewCursor cursor) = 0;
    virtual void SetCapture() = 0;
    virtual void ReleaseCapture() = 0;
    // Asks for a frame (COpenGL::DrawScene) as soon as the window can draw one.
    virtual void Redraw() = 0;
    // The modal colour dialog; true with the chosen colour (0x00BBGGRR) on OK.
    virtual bool ChooseColor(std::uint32_t& colorRef) = 0;
};
