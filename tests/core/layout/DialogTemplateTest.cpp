// The main window's template: its size and font, unique ids inside the dialog, and agreement
// with the list of controls that full-screen mode hides.
#include <gtest/gtest.h>

#include <algorithm>
#include <set>
#include <string>

#include "DialogTemplate.h"
#include "MainWindowIds.h"

namespace {

// Pins the template's exact size in dialog units, its font, its caption and how many controls it
// holds.
TEST(MainDialogTemplate, IsTheSpecifiedDialog)
{
    const DialogTemplate& dialog = MainDialogTemplate();
    EXPECT_EQ(dialog.Width, 674);
    EXPECT_EQ(dialog.Height, 422);
    EXPECT_STREQ(dialog.FontFace, "MS Shell Dlg");
    EXPECT_EQ(dialog.FontPoints, 8);
    EXPECT_STREQ(dialog.Caption, "Gemora");
    // Adding or removing a control changes this count, and also changes the full-screen check
    // below, which needs every control but the view place to be listed in FullScreenControls.
    EXPECT_EQ(dialog.Controls.size(), 44u);
}

TEST(MainDialogTemplate, ControlsAreUniqueAndInsideTheDialog)
{
    const DialogTemplate& dialog = MainDialogTemplate();
    std::set<int> ids;
    for (const ControlTemplate& c : dialog.Controls) {
        SCOPED_TRACE(c.Id);
        // std::set::insert returns false in .second when the id is already present, so a second
        // control with the same id fails here. SCOPED_TRACE above names the control's id in every
        // failure.
        EXPECT_TRUE(ids.insert(c.Id).second) << "duplicate id";
        EXPECT_GE(c.Rect.x, 0);
        EXPECT_GE(c.Rect.y, 0);
        EXPECT_GT(c.Rect.cx, 0);
        EXPECT_GT(c.Rect.cy, 0);
        // Edges are in dialog units, the same units as dialog.Width. A control that ends exactly
        // on the dialog's edge passes.
        EXPECT_LE(c.Rect.x + c.Rect.cx, dialog.Width);
        EXPECT_LE(c.Rect.y + c.Rect.cy, dialog.Height);
    }
}

TEST(MainDialogTemplate, FullScreenHidesEveryControlButTheViewPlace)
{
    const DialogTemplate& dialog = MainDialogTemplate();
    for (const ControlTemplate& c : dialog.Controls) {
        const bool hidden = std::find(FullScreenControls.begin(), FullScreenControls.end(), c.Id) !=
                            FullScreenControls.end();
        // The check runs both ways: every control other than IDC_VIEW_PLACE must be in
        // FullScreenControls, and IDC_VIEW_PLACE must not be.
        EXPECT_EQ(hidden, c.Id != IDC_VIEW_PLACE) << c.Id;
    }
    for (int id : FullScreenControls) {
        // IDC_STATUS_BAR may appear in the full-screen list without being a control of the
        // template. Every other listed id must resolve through FindControl.
        if (id != IDC_STATUS_BAR) {
            EXPECT_NE(FindControl(dialog, id), nullptr) << id;
        }
    }
}

TEST(MainDialogTemplate, FindsControlsById)
{
    const DialogTemplate& dialog = MainDialogTemplate();
    const ControlTemplate* list = FindControl(dialog, IDC_PARAMETER_PANEL);
    ASSERT_NE(list, nullptr);
    EXPECT_EQ(list->Kind, ControlKind::ReportList);
    EXPECT_EQ(list->Rect.x, 282);
    EXPECT_EQ(list->Rect.cy, 411);
    const ControlTemplate* ok = FindControl(dialog, IDOK);
    ASSERT_NE(ok, nullptr);
    EXPECT_EQ(ok->Kind, ControlKind::DefaultPushButton);
    // An id that belongs to no control of the template gives nullptr rather than some other
    // control.
    EXPECT_EQ(FindControl(dialog, 1003), nullptr);
}

}  // namespace
