// The main window's client area around the 3-D view. The view is a native window that lies
// above the window's own controls, so a control under it cannot be seen. The status bar runs
// along the bottom edge; the window asks never to be shorter than the view's place with the
// bar below it, nor narrower than the view's place.
#pragma once

#include "DialogUnits.h"

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// The status bar of a client area: the whole width, barHeight high, along the bottom edge.
PixelRect StatusBarRect(int clientWidth, int clientHeight, int barHeight);

// The smallest client area: the view's place whole, and the status bar below it.
PixelSize MainWindowMinimumSize(const PixelRect& viewPlace, int barHeight);
