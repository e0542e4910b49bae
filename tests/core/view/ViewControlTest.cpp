// The view's controls: mouse gestures with their cursors and capture, view commands,
// application messages, sizing and full-screen moves.
#include <cmath>

#include "AppMessages.h"
#include "ViewTestSupport.h"

namespace {

using ViewControl = ViewFixture;

// Compares all 16 elements one by one against an absolute tolerance and names the index of any
// element that fails; the 1e-12 default suits matrices that come from the same double arithmetic.
void ExpectMatrixNear(const ViewMatrix& a, const ViewMatrix& b, double tolerance = 1e-12)
{
    for (int i = 0; i < 16; ++i)
        EXPECT_NEAR(a[i], b[i], tolerance) << "element " << i;
}

// Builds the expected turn with the same Rotate routine the matrices under test go through,
// applied to a default matrix, which these tests compare against as the unturned view.
ViewMatrix Rotation(double degrees, double x, double y, double z)
{
    ViewMatrix m;
    m.Rotate(degrees, x, y, z);
    return m;
}

TEST_F(ViewControl, LeftDragTurnsAboutTheScreenAxisOneDegreePerPixel)
{
    // A move with no button only records (100, 100), so the drag below measures its delta from
    // there.
    View.OnMouseMove(0, 100, 100);
    // Starting from a turned matrix shows that the drag multiplies onto the old orientation rather
    // than replacing it.
    View.OnViewCommand(VC_PRESET_X90);
    const ViewMatrix before = View.ModelView;
    // The delta is (+3, +4): the length sqrt(9 + 16) = 5 gives 5 degrees, and the axis is (dy, dx)
    // / 5 = (0.8, 0.6, 0).
    View.OnMouseMove(MouseButtonLeft, 103, 104);
    // The new matrix is the turn times the old one: the turn acts about screen axes.
    // Length and axis are taken in single precision.
    ViewMatrix expected = Rotation(5.0, 4.0f / 5.0f, 3.0f / 5.0f, 0.0);
    // Multiplying the turn by the old matrix puts the turn first, which is the order the view must
    // match.
    expected.MultMatrix(before.m);
    ExpectMatrixNear(View.ModelView, expected);
    // The deltas are stored as floats, and small whole numbers like these are exact.
    EXPECT_EQ(View.MouseDeltaX, 3.0f);
    EXPECT_EQ(View.MouseDeltaY, 4.0f);
}

TEST_F(ViewControl, RightDragZoomsAndMiddleDragPans)
{
    // A move with no button sets the start to (200, 100).
    View.OnMouseMove(0, 200, 100);
    // In this test and the next, 100 pixels down take the zoom from 1 to 2 and 50 pixels take it
    // to 1.5, which is 0.01 per pixel; the matrix stays untouched.
    View.OnMouseMove(MouseButtonRight, 200, 200);
    EXPECT_NEAR(View.Zoom, 2.0f, 1e-6);
    EXPECT_EQ(View.ModelView, ViewMatrix());

    // The delta is (+3, -6): the pointer moves right and 6 pixels up the screen.
    View.OnMouseMove(MouseButtonMiddle, 203, 194);
    // Two units over the smaller viewport side (300 of the 400 by 300 view), scaled by 4 at this
    // zoom of 2.
    const float perPixel = float(2.0 / 300) * 4.0f;  // 8 / 300 in single precision
    EXPECT_NEAR(perPixel, 8.0 / 300.0, 1e-8);
    // The pan lands in elements 12 and 13, the translation slots; exact equality holds because the
    // expected value is the same float product.
    EXPECT_EQ(View.ModelView[12], 3.0f * perPixel);
    EXPECT_EQ(View.ModelView[13], 6.0f * perPixel);  // up the screen is +y
    EXPECT_NEAR(View.Zoom, 2.0f, 1e-6);

    // A view taller than wide pans by its width.
    View.OnSize(0, 200, 500);
    // Clearing the matrix means only the pan from this move is measured.
    View.ModelView.LoadIdentity();
    // From (203, 194) the pointer moves +1 in x and 0 in y; the smaller side is now the 200-pixel
    // width, and the zoom is still 2.
    View.OnMouseMove(MouseButtonMiddle, 204, 194);
    EXPECT_EQ(View.ModelView[12], 1.0f * (float(2.0 / 200) * 4.0f));
    // With no vertical movement the y translation stays zero.
    EXPECT_EQ(View.ModelView[13], 0.0);
}

TEST_F(ViewControl, TheFirstHeldButtonActsAndAStillPointerDoesNothing)
{
    // Moving 50 pixels down with both buttons held gives zoom 1.5 and no pan, so the right button
    // takes priority.
    View.OnMouseMove(MouseButtonRight | MouseButtonMiddle, 0, 50);  // right before middle
    EXPECT_NEAR(View.Zoom, 1.5f, 1e-6);
    EXPECT_EQ(View.ModelView, ViewMatrix());
    // The same position again gives a zero delta, so the zoom does not change.
    View.OnMouseMove(MouseButtonRight, 0, 50);
    EXPECT_NEAR(View.Zoom, 1.5f, 1e-6);
    // Without a button only the position is recorded.
    View.OnMouseMove(0, 17, 23);
    EXPECT_EQ(View.LastMouseX, 17);
    EXPECT_EQ(View.LastMouseY, 23);
    EXPECT_NEAR(View.Zoom, 1.5f, 1e-6);
}

TEST_F(ViewControl, MiddleDragInAViewWithoutAreaDoesNotPan)
{
    // With a zero height the test expects no pan, yet the pointer position still moves to (10,
    // 10).
    View.OnSize(0, 400, 0);
    View.OnMouseMove(MouseButtonMiddle, 10, 10);
    EXPECT_EQ(View.ModelView, ViewMatrix());
    EXPECT_EQ(View.LastMouseX, 10);
}

TEST_F(ViewControl, ButtonsCaptureWithTheMoveCursorAndReleasesRestoreTheArrow)
{
    // Each press captures the mouse and sets the move cursor, even while another button holds the
    // capture, so three presses give three captures; false means Ctrl is not held.
    View.OnLButtonDown();
    View.OnMButtonDown();
    View.OnRButtonDown(false);
    EXPECT_EQ(Window.Captures, 3);
    EXPECT_EQ(Window.Cursors, std::vector<ViewCursor>(3, ViewCursor::SizeAll));
    // Releases are counted per button and may come in any order; the last one leaves the arrow on
    // both the window and View.Cursor.
    View.OnLButtonUp();
    View.OnRButtonUp();
    View.OnMButtonUp();
    EXPECT_EQ(Window.Releases, 3);
    EXPECT_EQ(Window.Cursors.back(), ViewCursor::Arrow);
    EXPECT_EQ(View.Cursor, ViewCursor::Arrow);
    EXPECT_TRUE(Host.PostedFacets.empty());  // no facet picked: nothing to tell the tables
}

TEST_F(ViewControl, LeftClickTellsTheTablesThePickedFacet)
{
    // With a facet picked, a left press posts that facet's index to the host, one index per press.
    View.SelectedFacet = CubeFront;
    View.OnLButtonDown();
    EXPECT_EQ(Host.PostedFacets, std::vector<int>{CubeFront});
}

TEST_F(ViewControl, CtrlRightClickRecolorsThePickedFacetInTheCurrentSchemeOnly)
{
    // With fill on and scheme 1 selected, only scheme 1's entry for the picked facet may change.
    App.FacetFill = true;
    App.ColorScheme = 1;
    View.SelectedFacet = CubeLeft;
    Window.Color = 0x336699;  // red 0x99, green 0x66, blue 0x33
    // Each channel is its byte divided by 255; this Ctrl path takes no capture and sets no cursor,
    // unlike a plain right press.
    View.OnRButtonDown(true);
    EXPECT_EQ(Window.ColorDialogs, 1);
    EXPECT_FLOAT_EQ(App.FacetColors[1][CubeLeft][0], 0x99 / 255.0f);
    EXPECT_FLOAT_EQ(App.FacetColors[1][CubeLeft][1], 0x66 / 255.0f);
    EXPECT_FLOAT_EQ(App.FacetColors[1][CubeLeft][2], 0x33 / 255.0f);
    // Scheme 0 keeps the 0.8 red that every entry starts with.
    EXPECT_FLOAT_EQ(App.FacetColors[0][CubeLeft][0], 0.8f);
    EXPECT_EQ(Window.Captures, 0);
    EXPECT_TRUE(Window.Cursors.empty());

    // When the dialog is cancelled the stored colour stays as it was, even though the returned
    // colour is now zero.
    Window.ColorOk = false;  // closed without OK
    Window.Color = 0;
    View.OnRButtonDown(true);
    EXPECT_FLOAT_EQ(App.FacetColors[1][CubeLeft][0], 0x99 / 255.0f);
}

TEST_F(ViewControl, CtrlRightClickWithoutAPickedFacetColoursNothing)
{
    App.FacetFill = true;
    // -1 means no pick, 6 is one past the cube's six facets and 5000 is far beyond them; none of
    // these opens the dialog.
    for (int facet : {-1, 6, 5000}) {
        View.SelectedFacet = facet;
        View.OnRButtonDown(true);
    }
    EXPECT_EQ(Window.ColorDialogs, 0);
    EXPECT_EQ(Window.Captures, 0);
    // Every scheme and every buffer slot must still hold 0.8; ASSERT stops at the first change
    // rather than reporting each slot.
    for (int s = 0; s < FacetColorSchemes; ++s)
        for (int f = 0; f < QV_FacetColorBufferSize; ++f)
            ASSERT_FLOAT_EQ(App.FacetColors[s][f][0], 0.8f);
}

TEST_F(ViewControl, ViewCommandsLoadOrStepTheMatrixOrChangeTheZoom)
{
    struct Case {
        int command;
        ViewMatrix expected;  // from a start of 30 degrees about y
        float zoom;
    };
    // Starting 30 degrees about y separates commands that load a preset, which ignore the start,
    // from commands that step from it.
    const ViewMatrix start = Rotation(30.0, 0, 1, 0);
    // Multiplies a turn onto the start with the turn first, the same order a screen-axis drag
    // uses.
    auto step = [&start](double degrees, double x, double y, double z) {
        ViewMatrix m = Rotation(degrees, x, y, z);
        m.MultMatrix(start.m);
        return m;
    };
    // Turns about y are written as 25 and 35 degrees because turns about the same axis add to the
    // start's 30; zoom steps by 0.03; 15 and -1 are not commands and leave both values alone.
    const Case cases[] = {
        {VC_RESET, ViewMatrix(), 1.0f},
        {VC_PRESET_X180, Rotation(180, 1, 0, 0), 1.0f},
        {VC_PRESET_X90, Rotation(90, 1, 0, 0), 1.0f},
        {VC_PRESET_X270, Rotation(270, 1, 0, 0), 1.0f},
        {VC_PRESET_Z90, Rotation(90, 0, 0, 1), 1.0f},
        {VC_PRESET_Z270, Rotation(270, 0, 0, 1), 1.0f},
        {VC_ROTATE_Y_NEG, Rotation(25, 0, 1, 0), 1.0f},
        {VC_ROTATE_Y_POS, Rotation(35, 0, 1, 0), 1.0f},
        {VC_ROTATE_X_NEG, step(-5, 1, 0, 0), 1.0f},
        {VC_ROTATE_X_POS, step(5, 1, 0, 0), 1.0f},
        {VC_ZOOM_OUT, start, 0.97f},
        {VC_ZOOM_IN, start, 1.03f},
        {VC_ROTATE_Z_NEG, step(-5, 0, 0, 1), 1.0f},
        {VC_ROTATE_Z_POS, step(5, 0, 0, 1), 1.0f},
        {VC_TURN_Z180, step(180, 0, 0, 1), 1.0f},
        {15, start, 1.0f},
        {-1, start, 1.0f},
    };
    // Matrix and zoom are reset for each case, so one case cannot carry into the next.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.command);
        View.ModelView = start;
        View.Zoom = 1.0f;
        // The command travels as the message's first parameter.
        View.OnWndMsg(WM_VIEW_COMMAND, c.command, 0);
        ExpectMatrixNear(View.ModelView, c.expected);
        EXPECT_FLOAT_EQ(View.Zoom, c.zoom);
    }
}

TEST_F(ViewControl, ZoomHasNoLowerBound)
{
    // Thirty-four steps of -0.03 from 1 give 1 - 1.02 = -0.02, so the zoom passes zero and turns
    // negative; the 1e-5 tolerance absorbs the accumulated float error.
    for (int i = 0; i < 34; ++i)
        View.OnViewCommand(VC_ZOOM_OUT);
    EXPECT_NEAR(View.Zoom, -0.02f, 1e-5);
}

TEST_F(ViewControl, NextAndPreviousParameterWrapAndAnEmptyTableGivesNoRow)
{
    Host.Rows.resize(5);
    View.CurrentRow = 4;
    // Rows run from 0 to 4, so next from 4 wraps to 0 and previous from 0 wraps back to 4.
    View.OnWndMsg(WM_NEXT_PARAMETER, 0, 0);
    EXPECT_EQ(View.CurrentRow, 0);
    View.OnPrevParameter();
    EXPECT_EQ(View.CurrentRow, 4);
    View.OnPrevParameter();
    EXPECT_EQ(View.CurrentRow, 3);
    // With no rows, both next and previous give -1, even starting from row 2.
    Host.Rows.clear();
    View.OnNextParameter();
    EXPECT_EQ(View.CurrentRow, -1);
    View.CurrentRow = 2;
    View.OnPrevParameter();
    EXPECT_EQ(View.CurrentRow, -1);
}

TEST_F(ViewControl, StepsActOnlyOnARowThatExists)
{
    // Only row 2 is inside 0..2, so its decrease and increase are the only steps recorded, each as
    // (row, increase); rows -1, 3 and 7 record nothing.
    Host.Rows.resize(3);
    View.CurrentRow = 2;
    View.OnDecreaseParameter();
    View.OnWndMsg(WM_INCREASE_PARAMETER, 0, 0);
    for (int row : {-1, 3, 7}) {
        View.CurrentRow = row;
        View.OnDecreaseParameter();
        View.OnIncreaseParameter();
    }
    const std::vector<std::pair<int, bool>> expected = {{2, false}, {2, true}};
    EXPECT_EQ(Host.Steps, expected);
}

TEST_F(ViewControl, ResetAndSelectFacetMessages)
{
    // The reset message is passed to the host once.
    View.OnWndMsg(WM_RESET_CUT, 0, 0);
    EXPECT_EQ(Host.Resets, 1);

    // A facet index in the first parameter selects that facet and focuses the window once.
    View.OnWndMsg(WM_SELECT_FACET, CubeRight, 0);
    EXPECT_EQ(View.SelectedFacet, CubeRight);
    EXPECT_EQ(Window.Focus, 1);
    // An index the model does not have selects nothing.
    for (std::intptr_t facet : {std::intptr_t(6), std::intptr_t(-5), std::intptr_t(1) << 40}) {
        View.SelectedFacet = CubeTop;
        View.OnWndMsg(WM_SELECT_FACET, facet, 0);
        EXPECT_EQ(View.SelectedFacet, -1);
    }
}

TEST_F(ViewControl, ResetViewRestoresOrientationZoomPointerAndSelection)
{
    // Orientation, zoom, pointer position and selection are all changed before the reset.
    View.OnViewCommand(VC_PRESET_X90);
    View.OnMouseMove(MouseButtonRight, 30, 40);
    View.SelectedFacet = CubeTop;
    View.ResetView();
    EXPECT_EQ(View.ModelView, ViewMatrix());
    EXPECT_EQ(View.Zoom, 1.0f);
    EXPECT_EQ(View.LastMouseX, 0);
    EXPECT_EQ(View.LastMouseY, 0);
    EXPECT_EQ(View.SelectedFacet, -1);
    // The tables drop their highlight with the view's.
    EXPECT_EQ(Host.PostedFacets, std::vector<int>{-1});
}

TEST_F(ViewControl, SizeSetsTheProjectionOnlyForAPositiveSizeThatIsNotMinimised)
{
    // The fixture starts with a 400 by 300 projection, so the aspect is 4/3.
    EXPECT_TRUE(View.HasProjection);
    EXPECT_FLOAT_EQ(View.Aspect, 400.0f / 300.0f);
    struct Case {
        int type, cx, cy;
    };
    // Type 1, a zero height and a negative width each store the raw size but keep the 400 by 300
    // viewport.
    for (const Case& c : {Case{1, 640, 480}, Case{0, 640, 0}, Case{0, -3, 480}}) {
        View.OnSize(c.type, c.cx, c.cy);
        EXPECT_EQ(View.Width, c.cx);
        EXPECT_EQ(View.Height, c.cy);
        EXPECT_EQ(View.ViewportWidth, 400);
        EXPECT_EQ(View.ViewportHeight, 300);
    }
    // None of these sizes moves the window, because the view is not in full screen.
    EXPECT_TRUE(Window.Moves.empty());
}

TEST_F(ViewControl, FullScreenMovesToTheParentAndBackToTheNormalRectangleAtTheTop)
{
    // The normal rectangle is x 12, y 8 and 400 by 300.
    View.Create({12, 8, 400, 300});
    // The main window passes its maximised client size; the view fills it.
    View.OnSize(2, 1280, 1000);
    // Turning full screen on after a type 2 size moves the view to that client size at the origin,
    // and the viewport follows.
    View.FullScreen = true;
    ASSERT_EQ(Window.Moves.size(), 1u);
    EXPECT_EQ(Window.Moves[0], (ViewRect{0, 0, 1280, 1000}));
    EXPECT_EQ(View.ViewportWidth, 1280);

    // A windowed size while still in full screen does not move the view; turning full screen off
    // moves it back to x 12 and size 400 by 300, with y 0 rather than 8.
    View.OnSize(0, 674, 422);
    View.FullScreen = false;
    ASSERT_EQ(Window.Moves.size(), 2u);
    EXPECT_EQ(Window.Moves[1], (ViewRect{12, 0, 400, 300}));
    EXPECT_EQ(View.Width, 400);
    EXPECT_EQ(View.Height, 300);
}

TEST_F(ViewControl, AFullScreenViewDoesNotBounceBackFromItsOwnMove)
{
    View.Create({12, 8, 400, 300});
    // Only one move happens in all, so a size reported after the view is already full screen does
    // not start another; the view still takes the new width.
    View.FullScreen = true;
    View.OnSize(2, 1280, 1000);  // a second maximised size while already in full screen
    ASSERT_EQ(Window.Moves.size(), 1u);
    EXPECT_EQ(View.Width, 1280);
}

TEST_F(ViewControl, TimerOneAsksTheWindowForAFrame)
{
    // Only timer 1 asks for a redraw; timer 2 is ignored.
    View.OnTimer(1);
    View.OnTimer(2);
    EXPECT_EQ(Window.Redraws, 1);
}

}  // namespace
