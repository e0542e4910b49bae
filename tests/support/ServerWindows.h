// What the X server holds of the top-level windows: the window manager's stacking order, as
// it publishes it on the root window (_NET_CLIENT_LIST_STACKING), and a window's size; and a
// resize asked of the server directly. Each call talks to the server of $DISPLAY through a
// connection of its own. Kept apart from Qt's headers, which Xlib's macros would clash with.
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

// Asks the server to resize a window, as another client would, past the program's own size
// limits: with no window manager running the server grants it as asked.
void ResizeWindowOnServer(unsigned long window, int width, int height);
