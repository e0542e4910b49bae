// What the X server holds of the program's windows: the window manager's stacking order, as
// it publishes it on the root window (_NET_CLIENT_LIST_STACKING), a window's size and its
// place in another window; and a resize asked of the server directly. Each call talks to the
// server of $DISPLAY through a connection of its own. Kept apart from Qt's headers, which
// Xlib's macros would clash with.
#pragma once

#include <vector>

// The managed windows, bottom to top; empty without a window manager that publishes the list.
std::vector<unsigned long> StackingOrder();

struct ServerSize {
    int width = 0;
    int height = 0;
};
// The size the server gives a window now (0 x 0 for an unknown window): the size a window
// manager has granted, whatever the program last asked for.
ServerSize WindowSizeOnServer(unsigned long window);

struct ServerRect {
    int x = 0;
    int y = 0;
    int width = 0;
    int height = 0;
};
// Where the server shows a window now, its origin taken in the coordinates of another window
// (a native child of a Qt window in that window's client area); all 0 for an unknown window.
ServerRect WindowRectOnServer(unsigned long window, unsigned long relativeTo);

// Asks the server to resize a window, as another client would, past the program's own size
// limits: with no window manager running the server grants it as asked.
void ResizeWindowOnServer(unsigned long window, int width, int height);
