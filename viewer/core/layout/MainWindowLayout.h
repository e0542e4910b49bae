// The main window's client area: the controls of its template, the 3-D view over the place
// of static 1000, and the status bar along the bottom edge. The window asks never to be so
// small that a control would lie under the bar or outside the window, unless the screen
// itself is smaller: the window always fits the screen it is on, follows its available area
// when a panel takes part of it, and the controls then scroll in the area above the bar.
#pragma once

#include "DialogTemplate.h"

struct PixelSize {
    int width = 0;
    int height = 0;
    bool operator==(const PixelSize&) const = default;
};

// The status bar of a client area: the whole width, barHeight high, along the bottom edge.
PixelRect StatusBarRect(int clientWidth, int clientHeight, int barHeight);

// Where the controls and the view lie in a client area, and how small their scrolled content
// may become: the area above the status bar, the content the controls' extent (a smaller area
// scrolls). In full-screen mode the bar is hidden and the view fills the window: the area is the
// whole client area, with no least content, so nothing scrolls.
struct ControlsArea {
    PixelRect Area;
    PixelSize LeastContent;
    bool operator==(const ControlsArea&) const = default;
};
ControlsArea MainWindowControlsArea(const DialogTemplate& dialog, const DialogBaseUnits& units, PixelSize client,
                                   int barHeight, bool fullScreen);

// The status bar's height: the strip the template leaves below its lowest control, or
// leastHeight (what shows a line of the bar's text) where that strip is lower.
int StatusBarHeight(const DialogTemplate& dialog, const DialogBaseUnits& units, int leastHeight);

// The smallest client area: every control of the template whole, the status bar below the
// lowest of them; on either side smaller than room, what the screen offers the client area
// (its available area less the window's frame), so that a window manager can always fit the
// window to the screen or maximise it. Smaller, not as large: some window managers take a
// window as large as the screen's available area for one to maximise.
PixelSize MainWindowMinimumSize(const DialogTemplate& dialog, const DialogBaseUnits& units, int barHeight,
                                PixelSize room);

// The client area the window opens with: the template's size, on either side smaller than
// room. Where that leaves the controls overflowing one way only, the window is larger the other
// way by the scroll bar's extent (scrollBar, in pixels), where room allows, so that a single
// scroll bar shows, not two.
PixelSize MainWindowOpeningSize(const DialogTemplate& dialog, const DialogBaseUnits& units, int barHeight,
                                int scrollBar, PixelSize room);

// Where the window goes, frame and all, when the screen's available area changes to area: where
// it lies whole in the area, where it is; else moved into the area the shortest way, and on a
// side longer than the area's made a pixel shorter than the area (some window managers take a
// window as large as the available area for one to maximise).
PixelRect FrameWithinArea(const PixelRect& frame, const PixelRect& area);
