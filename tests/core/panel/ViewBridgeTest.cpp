// Tests of the main window and the 3-D view's core object wired together: full-screen row
// hand-over, the view's parameter messages reaching the change routine, and the view's reset
// on every load and reset.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "GemoraApp.h"
#include "MainWindowFakes.h"
#include "MainWindowViewBridge.h"

namespace {

struct Wired {
    Wired()
    {
        app->Messages = &sink;
        logic.OnInitDialog("Gemora");
        controls.FileAnswers.push_back(std::string(PANEL_PROBE_DIR) + "/PanelProbe.so");
        logic.OnBnClickedLoadDllCut();
    }
    double Height()
    {
        double v = 0.0;
        app->Plugin->ReadParameter(4126, &v);
        return v;
    }

    std::unique_ptr<CGemoraApp> app = std::make_unique<CGemoraApp>();
    RecordingControls controls;
    RecordingTools tools;
    RecordingSink sink;
    // Each side holds a reference to the other: the host and the view are made first, with
    // a reference to the logic that is used only once everything is built.
    MainWindowViewHost host{logic, controls, tools};
    COpenGL view{*app, host};
    COpenGLViewLink link{view};
    MainWindowLogic logic{*app, controls, link, tools};
};

TEST(ViewBridge, FullScreenKeysStepTheViewsRow)
{
    Wired w;
    COpenGL& view = w.view;
    w.logic.Panel().OnNMClickParameterPanel(2, COL_NAME);  // the height
    w.logic.OnSize(SIZE_MAXIMIZED, 1280, 1000);
    EXPECT_TRUE(view.FullScreen);
    EXPECT_EQ(view.CurrentRow, 2);

    w.logic.PreTranslateKeyDown(VK_RIGHT, 0);
    EXPECT_DOUBLE_EQ(w.Height(), 1.1);
    EXPECT_EQ(w.logic.Panel().CellText(2, COL_VALUE), "1.10");
    w.logic.PreTranslateKeyDown(VK_DOWN, 0);
    EXPECT_EQ(view.CurrentRow, 3);
    w.logic.PreTranslateKeyDown(VK_UP, 0);
    w.logic.PreTranslateKeyDown(VK_UP, 0);
    EXPECT_EQ(view.CurrentRow, 1);

    w.logic.OnSize(SIZE_RESTORED, 900, 600);
    EXPECT_FALSE(view.FullScreen);
    EXPECT_EQ(w.logic.Panel().SelectedRow, 1);
}

TEST(ViewBridge, LoadsAndResetsClearTheViewsPickAndOrientation)
{
    Wired w;
    COpenGL& view = w.view;
    view.SelectedFacet = 3;
    view.Zoom = 2.5f;
    view.LastMouseX = 40;
    const int refreshes = w.tools.Count("RefreshTables");
    w.logic.PreTranslateKeyDown('R', 0);  // posted to the view, which resets the cut
    EXPECT_EQ(view.SelectedFacet, -1);
    EXPECT_EQ(view.Zoom, 1.0f);
    EXPECT_EQ(view.LastMouseX, 0);
    EXPECT_EQ(w.tools.Count("RefreshTables"), refreshes + 1);
}

TEST(ViewBridge, TheViewReadsTheTableAndWritesTheFacetLine)
{
    Wired w;
    MainWindowViewHost& host = w.host;
    EXPECT_EQ(host.ParameterRowCount(), 8);
    EXPECT_EQ(host.ParameterCellText(6, COL_ACCESS), "Read only");
    EXPECT_EQ(host.ParameterCellText(8, COL_NAME), "");
    EXPECT_TRUE(host.ShowAxes());
    EXPECT_FALSE(host.PlanesOpen());
    host.SetFacetLine("No selected facet");
    EXPECT_EQ(w.controls.Text[IDC_FACET_LINE], "No selected facet");
    host.PostSelectFacet(5);
    EXPECT_EQ(w.tools.Count("SelectFacet 5"), 1);
}

}  // namespace
