// Where the tool windows open, and how the planes window lays out its list and OK button when
// its size or state changes. Window rectangles are in screen pixels and cover the whole frame,
// title bar and borders included.
#pragma once

#include <optional>

#include "DialogUnits.h"

// Where a tool window is wanted, from the main window's frame.
enum class ToolSpot {
    RightOfMain,      // vertex table: x = the main window's right edge, y = 0
    BelowMainMiddle,  // planes table: x = 0, y = the main window's bottom edge / 2
    CentredOnMain,    // text viewers
};

// The frame of a tool window of frame size width x height: at its spot, moved just enough
// that the whole frame lies on the available screen area. A frame larger than the area keeps
// its top-left corner on it, so that its title bar can still be read and dragged.
PixelRect PlaceToolWindow(ToolSpot spot, const PixelRect& mainFrame, int width, int height, const PixelRect& available);

// The planes window's list and OK button. At first both keep their template places, whatever
// the window's size. Maximised, the list stretches from the window's top and OK sits 60 pixels
// above the window's bottom edge. Restored from there, the list takes its first size again and
// OK sits 50 pixels above the bottom edge, at that size and at every later one, so it stays in
// view. A window reports its new state and its new size in either order, and the first report
// may come while the other still has its old value: each report gives the layout of what the
// window is now, so the last one leaves it right.
class PlanesWindowLayout {
public:
    // Client coordinates.
    struct Placement {
        PixelRect List;
        int OkX = 0;
        int OkY = 0;
        bool operator==(const Placement&) const = default;
    };

    // The list's size at its template place.
    PlanesWindowLayout(int firstListWidth, int firstListHeight);

    // After a change of the window's state or size: where the list and OK go now, or nothing
    // to move (the first layout, or a minimised window).
    std::optional<Placement> Update(bool maximized, bool minimized, int frameWidth, int frameHeight);
    bool Maximized() const { return Current == Mode::Maximized; }

private:
    enum class Mode { Template, Maximized, Restored };

    int FirstListWidth;
    int FirstListHeight;
    Mode Current = Mode::Template;
};
