// What the X server holds of the program's windows: the window manager's stacking order, as
// it publishes it on the root window (_NET_CLIENT_LIST_STACKING), a window's size, its place
// in another window or with its frame on the screen, its size hints, what the window manager
// has made of it (maximised, minimised, full screen); and what another client may do: resize or
// move a window past the program's limits, ask the window manager to change its state, write
// its state, size hints or frame extents, keep a panel on the screen. Each call talks to the server of
// $DISPLAY through a connection of its own. Kept apart from Qt's headers, which Xlib's macros
// would clash with.
#pragma once

#include <optional>
#include <string>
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

// Whether the window manager has maximised a window both ways (its _NET_WM_STATE).
bool MaximizedOnServer(unsigned long window);

// Whether the window manager has minimised a window (_NET_WM_STATE_HIDDEN in its _NET_WM_STATE).
bool MinimizedOnServer(unsigned long window);

// Asks the window manager to restore a maximised window, as a task bar or pager does.
void AskWindowManagerToRestore(unsigned long window);

// Asks the window manager to add states to a window's _NET_WM_STATE, or to remove them, as a
// task bar, a pager or the window manager's own keys do: "_NET_WM_STATE_MAXIMIZED_VERT",
// "_NET_WM_STATE_FULLSCREEN" ...; second may be null.
void AskWindowManagerForState(unsigned long window, bool add, const char* first, const char* second = nullptr);

// Whether a window's _NET_WM_STATE holds a state, by its name.
bool StateOnServer(unsigned long window, const char* state);

// Writes a window's _NET_WM_STATE as a window manager does, one state name an item.
void SetStatesOnServer(unsigned long window, const std::vector<std::string>& states);

// Takes a name out of the root window's _NET_SUPPORTED, the list of what the window manager
// says it does, so that clients take it for a window manager without it; whether the list
// holds a name.
void LeaveOutOfSupported(const char* name);
bool SupportedOnServer(const char* name);

// The server's atom of a name.
unsigned long AtomOnServer(const char* name);

// Moves a window as another client would, a pager among them (a plain XMoveWindow, which a
// window manager takes as the window's own request, read with the gravity of its size hints).
void MoveWindowOnServer(unsigned long window, int x, int y);

// What a window's size hints (WM_NORMAL_HINTS) say of its base size and its gravity: a field
// the hints leave out is nullopt.
struct ServerSizeHints {
    std::optional<ServerSize> BaseSize;
    std::optional<int> Gravity;  // X's values: NorthWestGravity 1 ... StaticGravity 10
};
ServerSizeHints SizeHintsOnServer(unsigned long window);

// Writes a window's smallest size into its size hints (WM_NORMAL_HINTS), as the program itself
// would, past the program's own idea of it; the window manager reads the hints again. Returns
// the smallest size the hints held before, (0, 0) for none.
ServerSize SetMinimumSizeHint(unsigned long window, int width, int height);

// Where the server shows a window with the frame the window manager put around it (the
// window's ancestor that is a child of the root window), in root coordinates; the window itself
// without a window manager; all 0 for an unknown window.
ServerRect FrameRectOnServer(unsigned long window);

// A dock along the bottom of the screen that keeps height pixels of it from other windows
// (_NET_WM_STRUT_PARTIAL), as a task bar does; a window manager takes it off the screen's
// available area. It lasts as long as the object.
class ServerPanel {
public:
    explicit ServerPanel(int height);
    ~ServerPanel();
    ServerPanel(const ServerPanel&) = delete;
    ServerPanel& operator=(const ServerPanel&) = delete;

private:
    void* Connection = nullptr;
    unsigned long Window = 0;
};

// Writes a window's frame extents (_NET_FRAME_EXTENTS) as a window manager does when it changes
// the frame it puts around the window.
void SetFrameExtents(unsigned long window, int left, int right, int top, int bottom);

// A window's frame extents: left, right, top and bottom; empty where the window has none.
std::vector<unsigned long> FrameExtentsOnServer(unsigned long window);

// The first window shown on the server (mapped and viewable) whose name (WM_NAME) is name, as a
// window manager sees another program's window; 0 for none.
unsigned long ShownWindowNamed(const std::string& name);
