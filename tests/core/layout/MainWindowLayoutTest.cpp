// The main window's status bar height and smallest size, for fonts of several sizes: the bar
// takes the strip the template leaves below its lowest control unless its text needs more,
// and at the smallest size every control lies whole in the window above the bar; one pixel
// less on either side and one would not. On a screen smaller than that, the smallest and the
// opening size are what the screen offers, the opening size with room for one scroll bar. When
// the screen's available area shrinks, the window with its frame moves into it, and shrinks
// only on a side the area is too short for.
#include <gtest/gtest.h>

#include "DialogTemplate.h"
#include "LayoutPrinters.h"
#include "MainWindowLayout.h"

namespace {

bool Overlap(const PixelRect& a, const PixelRect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

// Whether every control of the template lies whole in a client area of that size, clear of
// its status bar.
bool EveryControlWholeAboveTheBar(const DialogBaseUnits& units, const PixelSize& client, int barHeight)
{
    const PixelRect bar = StatusBarRect(client.width, client.height, barHeight);
    for (const ControlTemplate& control : MainDialogTemplate().Controls) {
        const PixelRect r = DialogRectToPixels(control.Rect, units);
        if (r.x + r.width > client.width || r.y + r.height > client.height || Overlap(r, bar)) return false;
    }
    return true;
}

TEST(MainWindowLayout, TheSmallestWindowHoldsEveryControlWholeAboveTheStatusBar)
{
    struct Case {
        const char* what;
        DialogBaseUnits units;
        int leastBarHeight;  // what the bar's text needs
        int barHeight;
        bool stripHoldsTheBar;
    };
    const Case cases[] = {
        {"dialog font at 96 dpi", {7, 13}, 17, 686 - 668, true},
        {"the same font, a bar text taller than the strip", {7, 13}, 25, 25, false},
        {"small font", {5, 12}, 16, 633 - 617, true},
        {"large font", {9, 20}, 24, 1055 - 1028, true},
    };
    const DialogTemplate& dialog = MainDialogTemplate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const int bar = StatusBarHeight(dialog, c.units, c.leastBarHeight);
        EXPECT_EQ(bar, c.barHeight);
        const PixelSize least = MainWindowMinimumSize(dialog, c.units, bar, {4096, 4096});
        EXPECT_TRUE(EveryControlWholeAboveTheBar(c.units, least, bar));
        EXPECT_FALSE(EveryControlWholeAboveTheBar(c.units, {least.width - 1, least.height}, bar));
        EXPECT_FALSE(EveryControlWholeAboveTheBar(c.units, {least.width, least.height - 1}, bar));

        // The template's width is allowed. Where the strip holds the bar, the template's height
        // is the smallest one, so every control shows whole from the start; a taller bar asks
        // for more.
        const PixelRect opened = DialogRectToPixels({0, 0, dialog.Width, dialog.Height}, c.units);
        EXPECT_GE(opened.width, least.width);
        if (c.stripHoldsTheBar)
            EXPECT_EQ(least.height, opened.height);
        else
            EXPECT_GT(least.height, opened.height);
    }
}

TEST(MainWindowLayout, TheWindowFitsWhatTheScreenOffers)
{
    // The dialog font at 96 dpi: the controls reach 1162 x 668, the bar is 18 high, the
    // template is 1180 x 686 and a scroll bar is 14 wide. Both sizes stay a pixel short of the
    // room: some window managers maximise a window as large as the screen's available area.
    // A window too narrow for the controls opens taller by the scroll bar where the room
    // allows, so that the controls scroll across only.
    struct Case {
        const char* what;
        PixelSize room;
        PixelSize least;
        PixelSize opening;
    };
    const Case cases[] = {
        {"a screen that holds the template", {1270, 990}, {1162, 686}, {1180, 686}},
        {"a pixel more than the template", {1181, 687}, {1162, 686}, {1180, 686}},
        {"exactly the template", {1180, 686}, {1162, 685}, {1179, 685}},
        {"narrower than the template, wider than the controls", {1170, 990}, {1162, 686}, {1169, 686}},
        {"exactly the controls", {1162, 686}, {1161, 685}, {1161, 685}},
        {"1024 x 768 less a frame", {1014, 734}, {1013, 686}, {1013, 700}},
        {"narrower than the controls, a pixel more than the room for the bar", {1101, 701}, {1100, 686}, {1100, 700}},
        {"narrower than the controls, no room for the bar", {1101, 700}, {1100, 686}, {1100, 686}},
        {"lower than the template, the template's width holds the bar", {1270, 600}, {1162, 599}, {1180, 599}},
        {"1366 x 768 at 1.25 less a frame and a panel", {1083, 550}, {1082, 549}, {1082, 549}},
        {"no room at all", {0, -5}, {1, 1}, {1, 1}},
    };
    const DialogTemplate& dialog = MainDialogTemplate();
    const DialogBaseUnits units{7, 13};
    const int bar = StatusBarHeight(dialog, units, 17);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(MainWindowMinimumSize(dialog, units, bar, c.room), c.least);
        EXPECT_EQ(MainWindowOpeningSize(dialog, units, bar, 14, c.room), c.opening);
    }
}

TEST(MainWindowLayout, AWindowTooLowForTheControlsOpensWideEnoughForTheirScrollBar)
{
    // A small font: the controls reach 830 x 617 and the template is 843 x 633, too narrow for
    // the controls and a scroll bar 14 wide beside them. On a screen too low for the template
    // the window opens wider by what it lacks, where the room allows.
    const DialogTemplate& dialog = MainDialogTemplate();
    const DialogBaseUnits units{5, 12};
    const int bar = StatusBarHeight(dialog, units, 16);
    EXPECT_EQ(MainWindowOpeningSize(dialog, units, bar, 14, {1000, 600}), (PixelSize{844, 599}));
    EXPECT_EQ(MainWindowOpeningSize(dialog, units, bar, 14, {844, 600}), (PixelSize{843, 599}));
    EXPECT_EQ(MainWindowOpeningSize(dialog, units, bar, 14, {1000, 800}), (PixelSize{843, 633}));
}

TEST(MainWindowLayout, ControlsScrollOnlyInAClientAreaSmallerThanTheSmallestWindow)
{
    // The dialog font at 96 dpi: the controls reach 1162 x 668 and the bar is 18 high. The
    // controls' area is the client area above the bar; its content overflows it, and scroll
    // bars show, exactly where the client area is smaller than the smallest window a screen
    // large enough allows. In full-screen mode the view fills the whole client area unscrolled.
    struct Case {
        const char* what;
        PixelSize client;
        bool fullScreen;
        PixelRect area;
        bool overflowsAcross;
        bool overflowsDown;
    };
    const Case cases[] = {
        {"the template's size", {1180, 686}, false, {0, 0, 1180, 668}, false, false},
        {"the smallest size", {1162, 686}, false, {0, 0, 1162, 668}, false, false},
        {"a pixel narrower", {1161, 686}, false, {0, 0, 1161, 668}, true, false},
        {"a pixel lower", {1162, 685}, false, {0, 0, 1162, 667}, false, true},
        {"1366 x 768 at 1.25", {1082, 549}, false, {0, 0, 1082, 531}, true, true},
        {"lower than the bar", {300, 10}, false, {0, 0, 300, 0}, true, true},
        {"full screen on 1024 x 768", {1024, 768}, true, {0, 0, 1024, 768}, false, false},
        {"full screen on a screen smaller than the controls", {800, 500}, true, {0, 0, 800, 500}, false, false},
    };
    const DialogTemplate& dialog = MainDialogTemplate();
    const DialogBaseUnits units{7, 13};
    const int bar = StatusBarHeight(dialog, units, 17);
    ASSERT_EQ(MainWindowMinimumSize(dialog, units, bar, {4096, 4096}), (PixelSize{1162, 686}));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ControlsArea a = MainWindowControlsArea(dialog, units, c.client, bar, c.fullScreen);
        EXPECT_EQ(a.Area, c.area);
        EXPECT_EQ(a.LeastContent.width > a.Area.width, c.overflowsAcross);
        EXPECT_EQ(a.LeastContent.height > a.Area.height, c.overflowsDown);
        // The area and the bar share the client area without overlapping.
        if (!c.fullScreen) {
            EXPECT_EQ(a.Area.height + bar, std::max(c.client.height, bar));
        }
    }
}

TEST(MainWindowLayout, TheWindowMovesIntoTheAvailableAreaAndShrinksOnlyWhereAMoveIsNotEnough)
{
    // Frame rectangles as window managers give them on the test screens, and the available
    // area a 40-pixel panel leaves (at the bottom unless the case says otherwise).
    struct Case {
        const char* what;
        PixelRect frame;
        PixelRect area;
        PixelRect expected;
    };
    const Case cases[] = {
        {"clear of the panel: stays", {0, 10, 1023, 711}, {0, 0, 1024, 728}, {0, 10, 1023, 711}},
        {"exactly the area: stays", {0, 0, 1024, 728}, {0, 0, 1024, 728}, {0, 0, 1024, 728}},
        {"at the lower edge: moves up", {0, 57, 1023, 711}, {0, 0, 1024, 728}, {0, 17, 1023, 711}},
        {"as tall as the screen: shrinks", {0, 0, 1023, 767}, {0, 0, 1024, 728}, {0, 0, 1023, 727}},
        {"lower and taller: moves up only as it must", {1, 30, 1023, 599}, {0, 0, 1024, 560}, {1, 1, 1023, 559}},
        {"a panel along the top: moves down", {0, 0, 1023, 711}, {0, 40, 1024, 728}, {0, 40, 1023, 711}},
        {"a panel along the right: moves left", {100, 0, 1000, 700}, {0, 0, 1040, 768}, {40, 0, 1000, 700}},
        {"a panel along the left, too wide: shrinks", {0, 0, 1365, 766}, {40, 0, 1326, 768}, {40, 0, 1325, 766}},
        {"the title bar above the screen: moves down", {-1, -20, 1023, 599}, {0, 0, 1024, 600}, {0, 0, 1023, 599}},
        {"on a second screen: stays on it", {1300, 700, 800, 400}, {1280, 0, 1024, 728}, {1300, 328, 800, 400}},
        {"an area of no pixels", {10, 10, 300, 200}, {0, 0, 0, 0}, {0, 0, 1, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(FrameWithinArea(c.frame, c.area), c.expected);
    }
}

}  // namespace
