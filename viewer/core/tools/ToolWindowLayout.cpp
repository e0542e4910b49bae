// Tool window placement and the planes window's layout.
#include "ToolWindowLayout.h"

#include <algorithm>

namespace {

// The planes list and OK button away from the template places: margins from the window's
// edges, the window's size taken with its frame.
constexpr int ListLeft = 10;
constexpr int ListTop = 10;
constexpr int MaximizedWidthLess = 30;
constexpr int MaximizedHeightLess = 100;
constexpr int OkLeft = 100;
constexpr int MaximizedOkHeightLess = 60;
constexpr int RestoredOkHeightLess = 50;

// start moved so that [start, start + size) lies in [low, low + room) where it can; the
// start of a longer stretch goes to low.
int Clamp(int start, int size, int low, int room) { return std::max(std::min(start, low + room - size), low); }

}  // namespace

PixelRect PlaceToolWindow(ToolSpot spot, const PixelRect& mainFrame, int width, int height, const PixelRect& available)
{
    int x = 0;
    int y = 0;
    switch (spot) {
    case ToolSpot::RightOfMain:
        x = mainFrame.x + mainFrame.width;
        y = 0;
        break;
    case ToolSpot::BelowMainMiddle:
        x = 0;
        y = (mainFrame.y + mainFrame.height) / 2;
        break;
    case ToolSpot::CentredOnMain:
        x = mainFrame.x + (mainFrame.width - width) / 2;
        y = mainFrame.y + (mainFrame.height - height) / 2;
        break;
    }
    return {Clamp(x, width, available.x, available.width), Clamp(y, height, available.y, available.height), width,
            height};
}

PlanesWindowLayout::PlanesWindowLayout(int firstListWidth, int firstListHeight)
    : FirstListWidth(firstListWidth), FirstListHeight(firstListHeight)
{
}

std::optional<PlanesWindowLayout::Placement> PlanesWindowLayout::Update(bool maximized, bool minimized, int frameWidth,
                                                                        int frameHeight)
{
    if (maximized) {
        Current = Mode::Maximized;
        return Placement{{ListLeft, ListTop, frameWidth - MaximizedWidthLess, frameHeight - MaximizedHeightLess},
                         OkLeft,
                         frameHeight - MaximizedOkHeightLess};
    }
    if (minimized || Current == Mode::Template) return std::nullopt;
    Current = Mode::Restored;
    return Placement{{ListLeft, ListTop, FirstListWidth, FirstListHeight}, OkLeft, frameHeight - RestoredOkHeightLess};
}
