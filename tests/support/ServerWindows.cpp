// The stacking order, window sizes and places read from the X server, and resizes asked of it.
#include "ServerWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>

namespace {

// Errors for a window gone in the meantime come back as failed calls, not as an exit.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

}  // namespace

std::vector<unsigned long> StackingOrder()
{
    std::vector<unsigned long> windows;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return windows;
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    const Atom list = XInternAtom(display, "_NET_CLIENT_LIST_STACKING", False);
    if (XGetWindowProperty(display, DefaultRootWindow(display), list, 0, 4096, False, XA_WINDOW, &type, &format, &count,
                           &after, &data) == Success &&
        type == XA_WINDOW && format == 32) {
        // Xlib hands 32-bit items over as longs.
        const auto* items = reinterpret_cast<const unsigned long*>(data);
        windows.assign(items, items + count);
    }
    if (data != nullptr) XFree(data);
    XCloseDisplay(display);
    return windows;
}

ServerSize WindowSizeOnServer(unsigned long window)
{
    ServerSize size;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return size;
    const auto previous = XSetErrorHandler(IgnoreError);
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth))
        size = {int(width), int(height)};
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return size;
}

ServerRect WindowRectOnServer(unsigned long window, unsigned long relativeTo)
{
    ServerRect rect;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return rect;
    const auto previous = XSetErrorHandler(IgnoreError);
    Window root = 0, child = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (XGetGeometry(display, window, &root, &x, &y, &width, &height, &border, &depth) &&
        XTranslateCoordinates(display, window, relativeTo, 0, 0, &x, &y, &child))
        rect = {x, y, int(width), int(height)};
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return rect;
}

void ResizeWindowOnServer(unsigned long window, int width, int height)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return;
    const auto previous = XSetErrorHandler(IgnoreError);
    XResizeWindow(display, window, unsigned(width), unsigned(height));
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
}
