// The stacking order, window sizes, places and states read from the X server, and what another
// client asks of the server or the window manager.
#include "ServerWindows.h"

#include <X11/Xatom.h>
#include <X11/Xlib.h>
#include <X11/Xutil.h>

namespace {

// Errors for a window gone in the meantime come back as failed calls, not as an exit.
int IgnoreError(Display*, XErrorEvent*) { return 0; }

// A connection of its own to the server of $DISPLAY for one call, which it waits for.
class Server {
public:
    Server() : Connection(XOpenDisplay(nullptr)), Previous(XSetErrorHandler(IgnoreError)) {}
    ~Server()
    {
        if (Connection != nullptr) {
            // XSync makes the server handle every request queued on this connection, such as a
            // resize, a property change or a client message, before the call returns, and it does
            // so while IgnoreError is still in place, so an error for a vanished window is dropped
            // instead of ending the test.
            XSync(Connection, False);
            XCloseDisplay(Connection);
        }
        // The previous handler comes back on every path, even when the connection could not be
        // opened, because the constructor installed IgnoreError in either case.
        XSetErrorHandler(Previous);
    }
    Server(const Server&) = delete;
    Server& operator=(const Server&) = delete;

    // Each public call checks this first and returns its empty result (nothing, zeros, false) when
    // $DISPLAY could not be opened.
    explicit operator bool() const { return Connection != nullptr; }
    // Lets the Server be passed straight to Xlib calls that take a Display*.
    operator Display*() const { return Connection; }
    // With only_if_exists False the server creates an atom it lacks, so a name no client has used
    // yet still yields an atom to compare with.
    Atom Intern(const char* name) const { return XInternAtom(Connection, name, False); }

    // A property of 32-bit items of one type; empty where the window has none.
    std::vector<unsigned long> Property(Window window, const char* name, Atom type) const
    {
        std::vector<unsigned long> items;
        Atom actual = None;
        int format = 0;
        unsigned long count = 0, after = 0;
        unsigned char* data = nullptr;
        // Reads from offset 0 up to 4096 32-bit items without deleting the property; items past
        // the first 4096 are left unread. A property of another type or format, or none at all,
        // gives an empty vector.
        if (XGetWindowProperty(Connection, window, Intern(name), 0, 4096, False, type, &actual, &format, &count, &after,
                               &data) == Success &&
            actual == type && format == 32) {
            // Xlib hands 32-bit items over as longs.
            const auto* values = reinterpret_cast<const unsigned long*>(data);
            items.assign(values, values + count);
        }
        // Freed on every path on which Xlib handed back a buffer, including a type mismatch.
        if (data != nullptr) XFree(data);
        return items;
    }

    // A window's place in its parent and its size, with its border or without; all 0 for an
    // unknown window.
    ServerRect Geometry(Window window, bool withBorder) const
    {
        Window root = 0;
        int x = 0, y = 0;
        unsigned width = 0, height = 0, border = 0, depth = 0;
        // XGetGeometry fails for an unknown window, and the error is dropped, so the result is all
        // zeros. x and y are the origin in the parent. With a border, width 100 and border 2 give
        // 104.
        if (!XGetGeometry(Connection, window, &root, &x, &y, &width, &height, &border, &depth)) return {};
        const unsigned edges = withBorder ? 2 * border : 0;
        return {x, y, int(width + edges), int(height + edges)};
    }

private:
    Display* Connection;
    XErrorHandler Previous;
};

bool Holds(const std::vector<unsigned long>& items, unsigned long item)
{
    for (unsigned long i : items)
        if (i == item) return true;
    return false;
}

// Depth first from window: the window itself is checked before its children, and the search stops
// at the first viewable window whose WM_NAME equals name. Subtrees are searched even when their
// root has no matching name.
unsigned long FindShownWindow(const Server& server, Window window, const std::string& name)
{
    XWindowAttributes attributes;
    char* title = nullptr;
    // Only a viewable window has its name fetched; the fetched title is freed before any return.
    if (XGetWindowAttributes(server, window, &attributes) && attributes.map_state == IsViewable &&
        XFetchName(server, window, &title) && title != nullptr) {
        const bool found = name == title;
        XFree(title);
        if (found) return window;
    }
    Window root = 0, parent = 0;
    Window* children = nullptr;
    unsigned count = 0;
    unsigned long found = 0;
    // XQueryTree lists children bottom to top, so among siblings the lowest match is returned.
    if (XQueryTree(server, window, &root, &parent, &children, &count)) {
        for (unsigned i = 0; i < count && found == 0; ++i) found = FindShownWindow(server, children[i], name);
        if (children != nullptr) XFree(children);
    }
    return found;
}

}  // namespace

std::vector<unsigned long> StackingOrder()
{
    const Server server;
    if (!server) return {};
    return server.Property(DefaultRootWindow(static_cast<Display*>(server)), "_NET_CLIENT_LIST_STACKING", XA_WINDOW);
}

ServerSize WindowSizeOnServer(unsigned long window)
{
    const Server server;
    if (!server) return {};
    const ServerRect rect = server.Geometry(window, false);
    return {rect.width, rect.height};
}

ServerRect WindowRectOnServer(unsigned long window, unsigned long relativeTo)
{
    const Server server;
    if (!server) return {};
    ServerRect rect = server.Geometry(window, false);
    Window child = 0;
    // Replaces the parent-relative origin from Geometry with the window's (0, 0) translated into
    // relativeTo. A zero width marks an unknown window; a failed translation also yields all
    // zeros.
    if (rect.width == 0 || !XTranslateCoordinates(server, window, relativeTo, 0, 0, &rect.x, &rect.y, &child)) return {};
    return rect;
}

void ResizeWindowOnServer(unsigned long window, int width, int height)
{
    const Server server;
    // Sent on a connection other than the program's, so the program's own size limits play no
    // part.
    if (server) XResizeWindow(server, window, unsigned(width), unsigned(height));
}

bool MaximizedOnServer(unsigned long window)
{
    const Server server;
    if (!server) return false;
    const std::vector<unsigned long> states = server.Property(window, "_NET_WM_STATE", XA_ATOM);
    // Only both states together count as maximised; vertical alone gives false.
    return Holds(states, server.Intern("_NET_WM_STATE_MAXIMIZED_VERT")) &&
           Holds(states, server.Intern("_NET_WM_STATE_MAXIMIZED_HORZ"));
}

bool MinimizedOnServer(unsigned long window) { return StateOnServer(window, "_NET_WM_STATE_HIDDEN"); }

void AskWindowManagerToRestore(unsigned long window)
{
    // Removes both maximised states in one message.
    AskWindowManagerForState(window, false, "_NET_WM_STATE_MAXIMIZED_VERT", "_NET_WM_STATE_MAXIMIZED_HORZ");
}

// An EWMH _NET_WM_STATE client message: l[0] 1 adds and 0 removes, l[1] and l[2] name the states,
// and l[3] gives the source. It goes to the root with the substructure masks, where a window
// manager listens; with none running nothing changes.
void AskWindowManagerForState(unsigned long window, bool add, const char* first, const char* second)
{
    const Server server;
    if (!server) return;
    XEvent event{};
    event.xclient.type = ClientMessage;
    event.xclient.window = window;
    event.xclient.message_type = server.Intern("_NET_WM_STATE");
    event.xclient.format = 32;
    event.xclient.data.l[0] = add ? 1 : 0;
    event.xclient.data.l[1] = long(server.Intern(first));
    // 0 in the second slot means there is no second state.
    event.xclient.data.l[2] = second != nullptr ? long(server.Intern(second)) : 0;
    event.xclient.data.l[3] = 2;  // from a pager or task bar
    XSendEvent(server, DefaultRootWindow(static_cast<Display*>(server)), False,
               SubstructureRedirectMask | SubstructureNotifyMask, &event);
}

bool StateOnServer(unsigned long window, const char* state)
{
    const Server server;
    return server && Holds(server.Property(window, "_NET_WM_STATE", XA_ATOM), server.Intern(state));
}

void SetStatesOnServer(unsigned long window, const std::vector<std::string>& states)
{
    const Server server;
    if (!server) return;
    std::vector<long> atoms;
    // Format 32 data is passed to Xlib as an array of long, one item per state.
    for (const std::string& state : states) atoms.push_back(long(server.Intern(state.c_str())));
    // Replaces the whole property; an empty list leaves an empty _NET_WM_STATE.
    XChangeProperty(server, window, server.Intern("_NET_WM_STATE"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(atoms.data()), int(atoms.size()));
}

// Read, filter and write back on the root. If _NET_SUPPORTED is missing, an empty list is written.
// A window manager may publish the list again afterwards.
void LeaveOutOfSupported(const char* name)
{
    const Server server;
    if (!server) return;
    const Window root = DefaultRootWindow(static_cast<Display*>(server));
    const Atom left = server.Intern(name);
    std::vector<long> kept;
    for (unsigned long atom : server.Property(root, "_NET_SUPPORTED", XA_ATOM))
        if (atom != left) kept.push_back(long(atom));
    XChangeProperty(server, root, server.Intern("_NET_SUPPORTED"), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(kept.data()), int(kept.size()));
}

bool SupportedOnServer(const char* name)
{
    const Server server;
    return server && Holds(server.Property(DefaultRootWindow(static_cast<Display*>(server)), "_NET_SUPPORTED", XA_ATOM),
                           server.Intern(name));
}

unsigned long AtomOnServer(const char* name)
{
    const Server server;
    // 0 (None) when there is no connection.
    return server ? server.Intern(name) : 0;
}

void MoveWindowOnServer(unsigned long window, int x, int y)
{
    const Server server;
    if (server) XMoveWindow(server, window, x, y);
}

ServerSizeHints SizeHintsOnServer(unsigned long window)
{
    const Server server;
    if (!server) return {};
    XSizeHints hints{};
    long supplied = 0;
    // Failure leaves both fields nullopt; otherwise each field is filled only when its flag is
    // set.
    if (!XGetWMNormalHints(server, window, &hints, &supplied)) return {};
    ServerSizeHints found;
    if (hints.flags & PBaseSize) found.BaseSize = ServerSize{hints.base_width, hints.base_height};
    if (hints.flags & PWinGravity) found.Gravity = hints.win_gravity;
    return found;
}

// Read, modify and write: the other hint fields stay as read. If the hints had min 200 x 100 and
// the call asks for 300 x 150, 300 x 150 is written and {200, 100} is returned.
ServerSize SetMinimumSizeHint(unsigned long window, int width, int height)
{
    const Server server;
    if (!server) return {};
    ServerSize before;
    XSizeHints hints{};
    long supplied = 0;
    if (XGetWMNormalHints(server, window, &hints, &supplied) && (hints.flags & PMinSize))
        before = {hints.min_width, hints.min_height};
    // If reading failed, hints is still zeroed, so only the minimum size is written.
    hints.flags |= PMinSize;
    hints.min_width = width;
    hints.min_height = height;
    XSetWMNormalHints(server, window, &hints);
    return before;
}

// Climbs from window toward the root until the parent is the root; a reparenting window manager's
// frame stops the climb. Being a child of the root, its x and y are root coordinates.
ServerRect FrameRectOnServer(unsigned long window)
{
    const Server server;
    if (!server) return {};
    Window frame = window;
    for (;;) {
        Window root = 0, parent = 0;
        Window* children = nullptr;
        unsigned count = 0;
        if (!XQueryTree(server, frame, &root, &parent, &children, &count)) return {};
        if (children != nullptr) XFree(children);
        // A parent of 0 also ends the climb, so the loop cannot run past the top.
        if (parent == root || parent == 0) break;
        frame = parent;
    }
    return server.Geometry(frame, true);
}

// Keeps its own connection open for the object's life, since the dock window lives only as long as
// the connection that made it.
ServerPanel::ServerPanel(int height)
{
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return;
    Connection = display;
    const int screenWidth = DisplayWidth(display, DefaultScreen(display));
    const int screenHeight = DisplayHeight(display, DefaultScreen(display));
    // As wide as the screen, on the bottom height rows.
    Window = XCreateSimpleWindow(display, DefaultRootWindow(display), 0, screenHeight - height, unsigned(screenWidth),
                                 unsigned(height), 0, 0, 0);
    const long dock = long(XInternAtom(display, "_NET_WM_WINDOW_TYPE_DOCK", False));
    XChangeProperty(display, Window, XInternAtom(display, "_NET_WM_WINDOW_TYPE", False), XA_ATOM, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(&dock), 1);
    // left, right, top, bottom, then where each strut lies along its edge
    const long strut[12] = {0, 0, 0, height, 0, 0, 0, 0, 0, 0, 0, screenWidth - 1};
    // Twelve values: the bottom strut is height, running from x 0 to screenWidth - 1. On a
    // 1024-wide screen with height 40 that is 40 rows across x 0 to 1023.
    XChangeProperty(display, Window, XInternAtom(display, "_NET_WM_STRUT_PARTIAL", False), XA_CARDINAL, 32,
                    PropModeReplace, reinterpret_cast<const unsigned char*>(strut), 12);
    // The first four values alone make up the older _NET_WM_STRUT, for window managers that read
    // only that property.
    XChangeProperty(display, Window, XInternAtom(display, "_NET_WM_STRUT", False), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(strut), 4);
    XMapWindow(display, Window);
    // Waits until the window is mapped and its properties are on the server before the constructor
    // returns.
    XSync(display, False);
}

ServerPanel::~ServerPanel()
{
    // Null when the display could not be opened; there is then no window to destroy.
    if (Connection == nullptr) return;
    auto* display = static_cast<Display*>(Connection);
    XDestroyWindow(display, Window);
    XCloseDisplay(display);
}

void SetFrameExtents(unsigned long window, int left, int right, int top, int bottom)
{
    const Server server;
    if (!server) return;
    const long extents[4] = {left, right, top, bottom};
    XChangeProperty(server, window, server.Intern("_NET_FRAME_EXTENTS"), XA_CARDINAL, 32, PropModeReplace,
                    reinterpret_cast<const unsigned char*>(extents), 4);
}

std::vector<unsigned long> FrameExtentsOnServer(unsigned long window)
{
    const Server server;
    if (!server) return {};
    std::vector<unsigned long> extents = server.Property(window, "_NET_FRAME_EXTENTS", XA_CARDINAL);
    // Anything other than exactly four items counts as no extents.
    if (extents.size() != 4) extents.clear();
    return extents;
}

unsigned long ShownWindowNamed(const std::string& name)
{
    const Server server;
    return server ? FindShownWindow(server, DefaultRootWindow(static_cast<Display*>(server)), name) : 0;
}
