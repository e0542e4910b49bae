// The main window's status bar height and smallest size, for fonts of several sizes: the bar
// takes the strip the template leaves below its lowest control unless its text needs more,
// and at the smallest size every control lies whole in the window above the bar; one pixel
// less on either side and one would not.
#include <gtest/gtest.h>

#include "DialogTemplate.h"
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
        const PixelSize least = MainWindowMinimumSize(dialog, c.units, bar);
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

}  // namespace
