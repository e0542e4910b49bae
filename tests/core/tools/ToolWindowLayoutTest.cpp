// Where tool windows open, and the planes window's layout over reports of its state and size
// that come in either order.
#include <gtest/gtest.h>

#include <vector>

#include "ToolWindowLayout.h"

namespace {

// Rectangles are x, y, width and height in pixels.
const PixelRect Main = {0, 0, 1100, 720};
const PixelRect Wide = {0, 0, 1920, 1080};
const PixelRect Square = {0, 0, 1280, 1024};
const PixelRect BelowPanel = {0, 30, 1920, 1050};   // a panel along the screen's top
const PixelRect MovedMain = {300, 200, 1100, 720};  // the main window away from the screen's corner

// X and Y are the expected top-left corner; the width and height must come back unchanged.
struct PlaceCase {
    const char* What;
    ToolSpot Spot;
    int Width, Height;
    PixelRect Available;
    int X, Y;
    PixelRect MainFrame = Main;
};

class ToolWindowPlacement : public testing::TestWithParam<PlaceCase> {};

TEST_P(ToolWindowPlacement, PutsTheWholeFrameOnTheAvailableArea)
{
    const PlaceCase& c = GetParam();
    EXPECT_EQ(PlaceToolWindow(c.Spot, c.MainFrame, c.Width, c.Height, c.Available),
              (PixelRect{c.X, c.Y, c.Width, c.Height}));
}

// Right of main gives x = 1100, or 1280 - 380 = 900 when that would overflow. Below the middle
// gives y = 720 / 2 = 360, raised to 1080 - 800 = 280 for the tall frame. For the moved window the
// span runs from the screen's top to its bottom edge 920, so y = 460. Centring gives 300 + (1100 -
// 700) / 2 = 500 and 200 + (720 - 600) / 2 = 260. A taller frame's y = -50 is raised to the area's
// top.
INSTANTIATE_TEST_SUITE_P(
    Spots, ToolWindowPlacement,
    testing::Values(
        PlaceCase{"vertex table beside the main window", ToolSpot::RightOfMain, 380, 760, Wide, 1100, 0},
        PlaceCase{"vertex table past the right edge", ToolSpot::RightOfMain, 380, 760, Square, 900, 0},
        PlaceCase{"vertex table under a top panel", ToolSpot::RightOfMain, 380, 760, BelowPanel, 1100, 30},
        PlaceCase{"planes table from the main window's middle", ToolSpot::BelowMainMiddle, 1200, 480, Wide, 0, 360},
        PlaceCase{"planes table past the bottom edge", ToolSpot::BelowMainMiddle, 1200, 800, Wide, 0, 280},
        // The right edge and the bottom edge are the moved window's; the screen's top and left stay.
        PlaceCase{"vertex table beside a moved main window", ToolSpot::RightOfMain, 380, 760, Wide, 1400, 0, MovedMain},
        PlaceCase{"vertex table beside a moved main window, under a top panel", ToolSpot::RightOfMain, 380, 760,
                  BelowPanel, 1400, 30, MovedMain},
        PlaceCase{"planes table from a moved main window's middle", ToolSpot::BelowMainMiddle, 1200, 480, Wide, 0, 460,
                  MovedMain},
        PlaceCase{"viewer centred on a moved main window", ToolSpot::CentredOnMain, 700, 600, Wide, 500, 260,
                  MovedMain},
        PlaceCase{"viewer lower than the main window", ToolSpot::CentredOnMain, 700, 600, Wide, 200, 60},
        PlaceCase{"viewer taller than the main window", ToolSpot::CentredOnMain, 830, 820, Wide, 135, 0},
        PlaceCase{"viewer taller, under a top panel", ToolSpot::CentredOnMain, 830, 820, BelowPanel, 135, 30},
        PlaceCase{"viewer larger than the screen", ToolSpot::CentredOnMain, 2000, 1200, Wide, 0, 0}),
    [](const testing::TestParamInfo<PlaceCase>& info) { return "case" + std::to_string(info.index); });

// One report of the window: its state and its frame size as the window has them then.
struct Report {
    // The state flags as reported, which may not yet agree with the size beside them.
    bool Maximized;
    bool Minimized;
    int Width, Height;
};

const Report Normal = {false, false, 1200, 480};
const Report NormalTaller = {false, false, 1200, 680};
const Report Maximized = {true, false, 1920, 1080};
// Half-way reports: the state changed and the size not yet, or the other way round.
const Report MaximizedAtNormalSize = {true, false, 1200, 480};
const Report NormalAtMaximizedSize = {false, false, 1920, 1080};
const Report MinimizedFromMaximized = {false, true, 1920, 1080};

// Final is the last placement shown: the list's rectangle followed by two further numbers.
// MaximizedAtEnd is the state the layout settles on.
struct LayoutCase {
    const char* What;
    std::vector<Report> Reports;
    bool Moved;  // false: the list and OK keep their template places
    PlanesWindowLayout::Placement Final;
    bool MaximizedAtEnd;
};

// The list's template rectangle. Its width and height seed the layout, and a restore puts the list
// back to exactly it.
const PixelRect FirstList = {10, 10, 1150, 390};
const PixelRect StretchedList = {10, 10, 1890, 980};

class PlanesLayout : public testing::TestWithParam<LayoutCase> {};

// Each case starts from a fresh layout built with the template list's size.
TEST_P(PlanesLayout, FollowsTheLastReport)
{
    const LayoutCase& c = GetParam();
    PlanesWindowLayout layout(FirstList.width, FirstList.height);
    std::optional<PlanesWindowLayout::Placement> shown;
    for (const Report& r : c.Reports) {
        // Update returns a placement only when the list and OK must move; the last one returned is
        // what the window would show.
        if (const auto placement = layout.Update(r.Maximized, r.Minimized, r.Width, r.Height)) shown = placement;
    }
    // A case with Moved false must see no placement at all.
    ASSERT_EQ(shown.has_value(), c.Moved);
    if (c.Moved) {
        EXPECT_EQ(*shown, c.Final);
    }
    EXPECT_EQ(layout.Maximized(), c.MaximizedAtEnd);
}

// Half-way reports in either order end at the same placement. Plain resizes of a window never
// maximised move nothing, but after a restore each resize does. Minimising a maximised window
// keeps the maximised state and its stretched list.
INSTANTIATE_TEST_SUITE_P(
    Reports, PlanesLayout,
    testing::Values(
        LayoutCase{"plain resizes keep the template places", {Normal, NormalTaller}, false, {}, false},
        LayoutCase{
            "maximised, state then size", {MaximizedAtNormalSize, Maximized}, true, {StretchedList, 100, 1020}, true},
        LayoutCase{
            "maximised, size then state", {NormalAtMaximizedSize, Maximized}, true, {StretchedList, 100, 1020}, true},
        LayoutCase{"restored, state then size",
                   {Maximized, NormalAtMaximizedSize, Normal},
                   true,
                   {FirstList, 100, 430},
                   false},
        LayoutCase{"restored, size then state",
                   {Maximized, MaximizedAtNormalSize, Normal},
                   true,
                   {FirstList, 100, 430},
                   false},
        LayoutCase{"restored, then made taller", {Maximized, Normal, NormalTaller}, true, {FirstList, 100, 630}, false},
        LayoutCase{
            "minimised while maximised", {Maximized, MinimizedFromMaximized}, true, {StretchedList, 100, 1020}, true},
        LayoutCase{"minimised, then shown maximised again",
                   {Maximized, MinimizedFromMaximized, Maximized},
                   true,
                   {StretchedList, 100, 1020},
                   true}),
    [](const testing::TestParamInfo<LayoutCase>& info) { return "case" + std::to_string(info.index); });

}  // namespace
