// The main window's smallest size: with the template's view place, for fonts of several
// sizes, the status bar at the bottom of the smallest window lies just clear of the view and
// the view lies whole in it; one pixel less on either side and they would not.
#include <gtest/gtest.h>

#include "DialogTemplate.h"
#include "MainWindowIds.h"
#include "MainWindowLayout.h"

namespace {

bool Overlap(const PixelRect& a, const PixelRect& b)
{
    return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(MainWindowLayout, TheSmallestWindowKeepsTheStatusBarClearOfTheWholeView)
{
    struct Case {
        const char* what;
        DialogBaseUnits units;
        int barHeight;
    };
    const Case cases[] = {
        {"small font", {5, 12}, 20},
        {"dialog font at 96 dpi", {6, 13}, 21},
        {"large font", {9, 20}, 30},
    };
    const DialogTemplate& dialog = MainDialogTemplate();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const PixelRect view = DialogRectToPixels(FindControl(dialog, IDC_VIEW_PLACE)->Rect, c.units);
        const PixelSize least = MainWindowMinimumSize(view, c.barHeight);

        EXPECT_FALSE(Overlap(StatusBarRect(least.width, least.height, c.barHeight), view));
        EXPECT_TRUE(Overlap(StatusBarRect(least.width, least.height - 1, c.barHeight), view));
        EXPECT_EQ(least.width, view.x + view.width);

        // The window opens at its template's size, which it allows.
        const PixelRect opened = DialogRectToPixels({0, 0, dialog.Width, dialog.Height}, c.units);
        EXPECT_GE(opened.width, least.width);
        EXPECT_GE(opened.height, least.height);
    }
}

}  // namespace
