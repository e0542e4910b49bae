// The main window's status bar, its controls' area, its smallest and opening sizes, and its
// place in the screen's available area.
#include "MainWindowLayout.h"

#include <algorithm>

namespace {

// The right and bottom edges of the template's controls, in pixels.
PixelSize ControlsExtent(const DialogTemplate& dialog, const DialogBaseUnits& units)
{
    PixelSize extent;
    for (const ControlTemplate& control : dialog.Controls) {
        const PixelRect r = DialogRectToPixels(control.Rect, units);
        extent.width = std::max(extent.width, r.x + r.width);
        extent.height = std::max(extent.height, r.y + r.height);
    }
    return extent;
}

// A size smaller than room on either side, by a pixel at least: some window managers maximise
// a window that opens as large as the screen's available area. A room of no pixels counts as
// two.
PixelSize Within(PixelSize size, PixelSize room)
{
    return {std::min(size.width, std::max(room.width, 2) - 1), std::min(size.height, std::max(room.height, 2) - 1)};
}

}  // namespace

PixelRect StatusBarRect(int clientWidth, int clientHeight, int barHeight)
{
    return {0, clientHeight - barHeight, clientWidth, barHeight};
}

ControlsArea MainWindowControlsArea(const DialogTemplate& dialog, const DialogBaseUnits& units, PixelSize client,
                                   int barHeight, bool fullScreen)
{
    if (fullScreen) return {{0, 0, client.width, client.height}, {0, 0}};
    return {{0, 0, client.width, std::max(0, client.height - barHeight)}, ControlsExtent(dialog, units)};
}

int StatusBarHeight(const DialogTemplate& dialog, const DialogBaseUnits& units, int leastHeight)
{
    const int clientHeight = DialogRectToPixels({0, 0, dialog.Width, dialog.Height}, units).height;
    return std::max(leastHeight, clientHeight - ControlsExtent(dialog, units).height);
}

PixelSize MainWindowMinimumSize(const DialogTemplate& dialog, const DialogBaseUnits& units, int barHeight,
                                PixelSize room)
{
    const PixelSize extent = ControlsExtent(dialog, units);
    return Within({extent.width, extent.height + barHeight}, room);
}

PixelSize MainWindowOpeningSize(const DialogTemplate& dialog, const DialogBaseUnits& units, int barHeight,
                                int scrollBar, PixelSize room)
{
    const PixelRect client = DialogRectToPixels({0, 0, dialog.Width, dialog.Height}, units);
    PixelSize size = Within({client.width, client.height}, room);
    // Where the controls overflow one way only, the scroll bar that brings takes room from the
    // other way: the window is made larger by that bar, where the room allows, so that the
    // controls do not overflow that way too.
    const PixelSize extent = ControlsExtent(dialog, units);
    const PixelSize largest = Within({extent.width + scrollBar, extent.height + barHeight + scrollBar}, room);
    const bool across = extent.width > size.width;
    const bool down = extent.height > size.height - barHeight;
    if (across && !down && largest.height == extent.height + barHeight + scrollBar)
        size.height = std::max(size.height, largest.height);
    if (down && !across && largest.width == extent.width + scrollBar) size.width = std::max(size.width, largest.width);
    return size;
}

PixelRect FrameWithinArea(const PixelRect& frame, const PixelRect& area)
{
    // Each side keeps its length where the area holds it; a frame that lies whole in the area
    // stays as it is.
    const auto length = [](int side, int room) { return side <= room ? side : std::max(room, 2) - 1; };
    // Moved the least way into the area; for an area shorter than a pixel its near edge wins.
    const auto place = [](int at, int side, int start, int room) {
        return std::max(start, std::min(at, start + room - side));
    };
    const int width = length(frame.width, area.width);
    const int height = length(frame.height, area.height);
    return {place(frame.x, width, area.x, area.width), place(frame.y, height, area.y, area.height), width, height};
}
