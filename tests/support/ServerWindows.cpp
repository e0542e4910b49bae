// The stacking order, window sizes and places read from the X server, and resizes asked of it.
#include "ServerWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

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

bool MaximizedOnServer(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return false;
    const auto previous = XSetErrorHandler(IgnoreError);
    const Atom vert = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False);
    const Atom horz = XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False);
    Atom type = None;
    int format = 0;
    unsigned long count = 0, after = 0;
    unsigned char* data = nullptr;
    bool isVert = false, isHorz = false;
    if (XGetWindowProperty(display, window, XInternAtom(display, "_NET_WM_STATE", False), 0, 1024, False, XA_ATOM,
                           &type, &format, &count, &after, &data) == Success &&
        type == XA_ATOM && format == 32) {
        const auto* states = reinterpret_cast<const Atom*>(data);
        for (unsigned long i = 0; i < count; ++i) {
            isVert = isVert || states[i] == vert;
            isHorz = isHorz || states[i] == horz;
        }
    }
    if (data != nullptr) XFree(data);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return isVert && isHorz;
}

void AskWindowManagerToRestore(unsigned long window)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = XInternAtom(display, "_NET_WM_STATE", False);
    event.xclient.format = 32;
    event.xclient.data.l[0] = 0;  // remove
    event.xclient.data.l[1] = long(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_VERT", False));
    event.xclient.data.l[2] = long(XInternAtom(display, "_NET_WM_STATE_MAXIMIZED_HORZ", False));
    event.xclient.data.l[3] = 2;  // from a pager or task bar
    XSendEvent(display, DefaultRootWindow(display), False, SubstructureRedirectMask | SubstructureNotifyMask, &event);
    XSync(display, False);
    XCloseDisplay(display);
}

ServerSize SetMinimumSizeHint(unsigned long window, int width, int height)
{
    ServerSize before;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return before;
    const auto previous = XSetErrorHandler(IgnoreError);
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(display, window, &hints, &supplied) && (hints.flags & PMinSize))
        before = {hints.min_width, hints.min_height};
    hints.flags |= PMinSize;
    hints.min_width = width;
    hints.min_height = height;
    XSetWMNormalHints(display, window, &hints);
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return before;
}

ServerRect FrameRectOnServer(unsigned long window)
{
    ServerRect rect;
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return rect;
    const auto previous = XSetErrorHandler(IgnoreError);
    Window frame = window;
    for (;;) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(display, frame, &root, &parent, &children, &count)) {
            frame = 0;
            break;
        }
        if (children != nullptr) XFree(children);
        if (parent == root || parent == 0) break;
        frame = parent;
    }
    Window root = 0;
    int x = 0, y = 0;
    unsigned width = 0, height = 0, border = 0, depth = 0;
    if (frame != 0 && XGetGeometry(display, frame, &root, &x, &y, &width, &height, &border, &depth))
        rect = {x, y, int(width + 2 * border), int(height + 2 * border)};
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return rect;
}

ServerPanel::ServerPanel(int height)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return;
    Connection = display;
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));
    Window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, screenHeight - height, unsigned(screenWidth),
                                 unsigned(height), 0, 0, 0);
    const Atom type = XInternAtom(display, "_NET_WM_WINDOW_TYPE", False);
    const Atom dock = XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False);
    XChangeProperty(display, Window, type, XA_ATOM, 32, PropModeReplace, reinterpret_cast<const unsigned char*>(&dock),
                    1);
    // left, right, top, bottom, then where each strut lies along its edge
    const long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, screenWidth - 1};
    XChangeProperty(display, Window, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
    XChangeProperty(display, Window, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(strut), 4);
    XMapWindow(display, Window);
    XSync(display, False);
}

ServerPanel::~ServerPanel()
{
    if (Connection == nullptr) return;
    auto* display = static_cast<Display*>(Connection);
    XDestroyWindow(display, Window);
    XCloseDisplay(display);
}

void SetFrameExtents(unsigned long window, int left, int right, int top, int bottom)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return;
    const auto previous = XSetErrorHandler(IgnoreError);
    const long extents[4] = {left, right, top, bottom};
    XChangeProperty(display, window, XInternAtom(display, "_NET_FRAME_EXTENTS", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(extents), 4);
    XSync(display, False);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
}

namespace {

unsigned long FindShownWindow(Display* display, Window window, const std::string& name)
{
    XWindowAttributes attributes;
    char* title = nullptr;
    if (XGetWindowAttributes(display, window, &attributes) && attributes.map_state == IsViewable &&
        XFetchName(display, window, &title) && title != nullptr) {
        const bool found = name == title;
        XFree(title);
        if (found) return window;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    unsigned long found = 0;
    if (XQueryTree(display, window, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && found == 0; ++i) found = FindShownWindow(display, children[i], name);
        if (children != nullptr) XFree(children);
    }
    return found;
}

}  // namespace

unsigned long ShownWindowNamed(const std::string& name)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return 0;
    const auto previous = XSetErrorHandler(IgnoreError);
    const unsigned long found = FindShownWindow(display, DefaultRootWindow(display), name);
    XSetErrorHandler(previous);
    XCloseDisplay(display);
    return found;
}
