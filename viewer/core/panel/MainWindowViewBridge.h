// How the main window's logic and the 3-D view (COpenGL) reach each other: the view sees
// the main window as its ViewHost, and the main window sees the view as its ViewLink.
#pragma once

#include <functional>

#include "COpenGL.h"
#include "MainWindowLogic.h"
#include "ViewHost.h"
#include "ViewLink.h"

// The main window as the view's host.
class MainWindowViewHost : public ViewHost {
public:
    MainWindowViewHost(MainWindowLogic& logic, MainWindowControls& controls, MainWindowTools& tools)
        : Logic(logic), Controls(controls), Tools(tools)
    {
    }

    bool PlanesOpen() const override { return Logic.PlanesOpen; }
    bool ShowAxes() const override { return Logic.ShowAxes; }
    bool ShowFacetLabels() const override { return Logic.ShowFacetLabels; }
    int ParameterRowCount() const override { return Logic.Panel().RowCount(); }
    std::string ParameterCellText(int row, int column) const override { return Logic.Panel().CellText(row, column); }
    void StepParameterRow(int row, bool up) override { Logic.Panel().StepParameterRow(row, up); }
    void ResetCut() override { Logic.ResetCut(); }
    void SetFacetLine(const std::string& text) override { Controls.SetControlText(IDC_FACET_LINE, text); }
    void SetStatusText(int part, const std::string& text) override { Controls.SetStatusText(part, text); }
    void PostSelectFacet(int facet) override { Tools.SelectFacetInTables(facet); }

private:
    MainWindowLogic& Logic;
    MainWindowControls& Controls;
    MainWindowTools& Tools;
};

// The view as the main window's link. Posted messages go through Post, which the window
// sets to queue a call on its event loop; without one they are delivered at once.
class COpenGLViewLink : public ViewLink {
public:
    using Poster = std::function<void(std::function<void()>)>;

    explicit COpenGLViewLink(COpenGL& view, Poster post = {}) : View(view), Post(std::move(post)) {}

    void ResetView() override { View.ResetView(); }
    bool FullScreen() const override { return View.FullScreen; }
    void SetFullScreen(bool on) override { View.FullScreen = on; }
    int CurrentRow() const override { return View.CurrentRow; }
    void SetCurrentRow(int row) override { View.CurrentRow = row; }
    void OnSize(int type, int cx, int cy) override { View.OnSize(type, cx, cy); }
    void Redraw() override { View.OnTimer(View.TimerId); }
    void PostMessage(int message, int wParam) override
    {
        COpenGL& view = View;
        auto deliver = [&view, message, wParam] { view.OnWndMsg(message, wParam, 0); };
        if (Post)
            Post(std::move(deliver));
        else
            deliver();
    }

private:
    COpenGL& View;
    Poster Post;
};
