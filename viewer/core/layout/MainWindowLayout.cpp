// The main window's status bar, its controls' area and its smallest size.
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

PixelSize MainWindowOpeningSize(const DialogTemplate& dialog, const DialogBaseUnits& units, PixelSize room)
{
    const PixelRect client = DialogRectToPixels({0, 0, dialog.Width, dialog.Height}, units);
    return Within({client.width, client.height}, room);
}
