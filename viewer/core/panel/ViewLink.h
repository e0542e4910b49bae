// What the main window asks of the 3-D view: reset its orientation, switch full-screen mode,
// hand over the current row, pass size changes on, redraw at once and receive posted messages.
#pragma once

class ViewLink {
public:
    virtual ~ViewLink() = default;

    // On every load and reset: identity model-view matrix, COpenGL::Zoom 1,
    // COpenGL::LastMouseX and LastMouseY 0, no picked facet (COpenGL::SelectedFacet -1) and
    // none highlighted in the vertex and planes tables.
    virtual void ResetView() = 0;
    virtual bool FullScreen() const = 0;
    virtual void SetFullScreen(bool on) = 0;
    virtual int CurrentRow() const = 0;
    virtual void SetCurrentRow(int row) = 0;
    // COpenGL::OnSize with the main window's size type and client size.
    virtual void OnSize(int type, int cx, int cy) = 0;
    // COpenGL::OnTimer(COpenGL::TimerId): a frame now.
    virtual void Redraw() = 0;
    // Posts an application message (WM_NEXT_PARAMETER .. WM_VIEW_COMMAND) to the view; it is
    // handled after the current event, not within this call.
    virtual void PostMessage(int message, int wParam) = 0;
};
