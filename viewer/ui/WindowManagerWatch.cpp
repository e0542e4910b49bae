// The window manager's answers about a window, read from the X server.
#include "WindowManagerWatch.h"

#include <QGuiApplication>
#include <QMetaObject>
#include <QWidget>
#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <thread>
#include <vector>
#include <xcb/xcb.h>

struct WindowManagerWatch::Atoms {
    xcb_atom_t State = XCB_ATOM_NONE;
    xcb_atom_t MaximizedVert = XCB_ATOM_NONE;
    xcb_atom_t MaximizedHorz = XCB_ATOM_NONE;
    xcb_atom_t FullScreen = XCB_ATOM_NONE;
    xcb_atom_t FrameExtents = XCB_ATOM_NONE;
    xcb_atom_t Supported = XCB_ATOM_NONE;
    xcb_atom_t RequestFrameExtents = XCB_ATOM_NONE;
};

namespace {

xcb_connection_t* X(void* connection) { return static_cast<xcb_connection_t*>(connection); }

// A property of 32-bit items; empty where the window has none of that type.
std::vector<uint32_t> Property(xcb_connection_t* connection, xcb_window_t window, xcb_atom_t name, xcb_atom_t type)
{
    std::vector<uint32_t> items;
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection, xcb_get_property(connection, 0, window, name, type, 0, 4096), nullptr);
    if (reply == nullptr) return items;
    if (reply->type == type && reply->format == 32) {
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        items.assign(values, values + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return items;
}

bool Holds(const std::vector<uint32_t>& items, uint32_t item)
{
    return std::find(items.begin(), items.end(), item) != items.end();
}

}  // namespace

WindowManagerWatch::WindowManagerWatch(QWidget& window, std::function<void()> changed)
    : Window(window), Changed(std::move(changed))
{
    auto* x11 = qApp->nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || x11->connection() == nullptr) return;
    Connection = x11->connection();
    Names = new Atoms;
    const std::pair<const char*, xcb_atom_t*> names[] = {
        {"_NET_WM_STATE", &Names->State},
        {"_NET_WM_STATE_MAXIMIZED_VERT", &Names->MaximizedVert},
        {"_NET_WM_STATE_MAXIMIZED_HORZ", &Names->MaximizedHorz},
        {"_NET_WM_STATE_FULLSCREEN", &Names->FullScreen},
        {"_NET_FRAME_EXTENTS", &Names->FrameExtents},
        {"_NET_SUPPORTED", &Names->Supported},
        {"_NET_REQUEST_FRAME_EXTENTS", &Names->RequestFrameExtents},
    };
    xcb_intern_atom_cookie_t cookies[std::size(names)];
    for (size_t i = 0; i < std::size(names); ++i)
        cookies[i] = xcb_intern_atom(X(Connection), 0, uint16_t(std::strlen(names[i].first)), names[i].first);
    for (size_t i = 0; i < std::size(names); ++i) {
        xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(X(Connection), cookies[i], nullptr);
        if (reply != nullptr) *names[i].second = reply->atom;
        std::free(reply);
    }
    qApp->installNativeEventFilter(this);
}

WindowManagerWatch::~WindowManagerWatch()
{
    if (Names == nullptr) return;
    qApp->removeNativeEventFilter(this);
    delete Names;
}

std::optional<bool> WindowManagerWatch::Maximized()
{
    if (Names == nullptr) return std::nullopt;
    // A window that does not exist on the server yet has been granted nothing; asking for its id
    // would make it exist before its place is set.
    if (!Window.internalWinId()) return false;
    if (!Granted) Granted = ReadMaximized();
    return Granted;
}

bool WindowManagerWatch::ReadMaximized() const
{
    const std::vector<uint32_t> states =
        Property(X(Connection), xcb_window_t(Window.internalWinId()), Names->State, XCB_ATOM_ATOM);
    return (Holds(states, Names->MaximizedVert) && Holds(states, Names->MaximizedHorz)) ||
           Holds(states, Names->FullScreen);
}

bool WindowManagerWatch::MaximizedOnServer() const
{
    return Names != nullptr && Window.internalWinId() && ReadMaximized();
}

std::optional<QSize> WindowManagerWatch::FrameEstimate()
{
    if (Names == nullptr) return std::nullopt;
    xcb_connection_t* connection = X(Connection);
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    if (!Holds(Property(connection, root, Names->Supported, XCB_ATOM_ATOM), Names->RequestFrameExtents))
        return std::nullopt;
    // Asked for a window of the program's own that is never shown: the window itself does not
    // exist yet, and once it does, Qt takes its position for that of the client area.
    const xcb_window_t probe = xcb_generate_id(connection);
    xcb_create_window(connection, XCB_COPY_FROM_PARENT, probe, root, 0, 0, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_OUTPUT,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
    xcb_client_message_event_t request{};
    request.response_type = XCB_CLIENT_MESSAGE;
    request.format = 32;
    request.window = probe;
    request.type = Names->RequestFrameExtents;
    xcb_send_event(connection, 0, root, XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY | XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT,
                   reinterpret_cast<const char*>(&request));
    xcb_flush(connection);
    // The answer is the window's frame extents.
    // Window managers answer within milliseconds; some that list the request answer never.
    std::optional<QSize> frame;
    for (int tries = 0; tries < 50 && !(frame = FrameOf(probe)); ++tries)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    xcb_destroy_window(connection, probe);
    xcb_flush(connection);
    return frame;
}

std::optional<QSize> WindowManagerWatch::Frame() const
{
    if (Names == nullptr || !Window.internalWinId()) return std::nullopt;
    return FrameOf(xcb_window_t(Window.internalWinId()));
}

std::optional<QRect> WindowManagerWatch::FrameOnServer() const
{
    if (Names == nullptr || !Window.internalWinId()) return std::nullopt;
    xcb_connection_t* connection = X(Connection);
    const auto window = xcb_window_t(Window.internalWinId());
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const xcb_translate_coordinates_cookie_t place = xcb_translate_coordinates(connection, window, root, 0, 0);
    const xcb_get_geometry_cookie_t size = xcb_get_geometry(connection, window);
    xcb_translate_coordinates_reply_t* at = xcb_translate_coordinates_reply(connection, place, nullptr);
    xcb_get_geometry_reply_t* geometry = xcb_get_geometry_reply(connection, size, nullptr);
    std::optional<QRect> frame;
    if (at != nullptr && geometry != nullptr) {
        const std::vector<uint32_t> e = Property(connection, window, Names->FrameExtents, XCB_ATOM_CARDINAL);
        const int left = e.size() == 4 ? int(e[0]) : 0, right = e.size() == 4 ? int(e[1]) : 0;
        const int top = e.size() == 4 ? int(e[2]) : 0, bottom = e.size() == 4 ? int(e[3]) : 0;
        frame = QRect(at->dst_x - left, at->dst_y - top, geometry->width + left + right, geometry->height + top + bottom);
    }
    std::free(at);
    std::free(geometry);
    return frame;
}

bool WindowManagerWatch::RequestGeometry(const QSize& size, const std::optional<QPoint>& frameCorner)
{
    if (Names == nullptr || !Window.internalWinId()) return false;
    xcb_connection_t* connection = X(Connection);
    const auto window = xcb_window_t(Window.internalWinId());
    // In the server's pixels, rounded as Qt rounds a size it sends.
    const double ratio = Window.devicePixelRatioF();
    const QSize native = size * ratio;
    const uint32_t width = uint32_t(std::max(1, native.width())), height = uint32_t(std::max(1, native.height()));
    if (!frameCorner) {
        const uint32_t values[] = {width, height};
        xcb_configure_window(connection, window, XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT, values);
    } else {
        // With the size hints' NorthWestGravity the window manager puts the frame's corner where
        // the request says; with StaticGravity, which Qt's own move of a shown window leaves
        // there, the client area's, inside the frame by its extents. The place is absolute, not a
        // shift from where the frame is: a request made again before the window manager has
        // granted the first asks for the same place.
        const std::vector<uint32_t> extents = Property(connection, window, Names->FrameExtents, XCB_ATOM_CARDINAL);
        const int left = extents.size() == 4 ? int(extents[0]) : 0, top = extents.size() == 4 ? int(extents[2]) : 0;
        const std::vector<uint32_t> hints =
            Property(connection, window, XCB_ATOM_WM_NORMAL_HINTS, XCB_ATOM_WM_SIZE_HINTS);
        constexpr uint32_t GravityGiven = 1u << 9, StaticGravity = 10;
        const bool clientPlace = hints.size() >= 18 && (hints[0] & GravityGiven) && hints[17] == StaticGravity;
        const int x = int(std::lround(frameCorner->x() * ratio)) + (clientPlace ? left : 0);
        const int y = int(std::lround(frameCorner->y() * ratio)) + (clientPlace ? top : 0);
        const uint32_t values[] = {uint32_t(x), uint32_t(y), width, height};
        xcb_configure_window(connection, window,
                             XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y | XCB_CONFIG_WINDOW_WIDTH | XCB_CONFIG_WINDOW_HEIGHT,
                             values);
    }
    xcb_flush(connection);
    return true;
}

std::optional<QSize> WindowManagerWatch::FrameOf(uint32_t window) const
{
    // Left, right, top and bottom, in the server's pixels; the window's are rounded up.
    const std::vector<uint32_t> extents = Property(X(Connection), window, Names->FrameExtents, XCB_ATOM_CARDINAL);
    if (extents.size() != 4) return std::nullopt;
    const double ratio = Window.devicePixelRatioF();
    return QSize(int(std::ceil((extents[0] + extents[1]) / ratio)), int(std::ceil((extents[2] + extents[3]) / ratio)));
}

bool WindowManagerWatch::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t") return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & 0x7F) != XCB_PROPERTY_NOTIFY) return false;
    const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
    if (!Window.internalWinId() || notify->window != xcb_window_t(Window.internalWinId())) return false;
    if (notify->atom != Names->State && notify->atom != Names->FrameExtents) return false;
    // Read on a change of the state, and on a change of the frame that comes before the state
    // was ever read (fluxbox changes the frame first): the call back has a state to wait for.
    if (notify->atom == Names->State || !Granted) Granted = ReadMaximized();
    // Qt takes the event after this filter: the call back waits until it has.
    CallBackOnceQtHasIt(10);
    return false;
}

void WindowManagerWatch::CallBackOnceQtHasIt(int passes)
{
    // Qt hands a new state to the window by an event of its own, which the event loop can
    // deliver after a call queued here: the call goes round the loop again, a few times at most,
    // until Qt's state agrees with the window manager's.
    QMetaObject::invokeMethod(
        &Window,
        [this, passes, alive = std::weak_ptr<bool>(Alive)] {
            if (alive.expired()) return;
            const bool qt = (Window.windowState() & (Qt::WindowMaximized | Qt::WindowFullScreen)) != 0;
            if (Granted && *Granted != qt && passes > 0)
                CallBackOnceQtHasIt(passes - 1);
            else
                Changed();
        },
        Qt::QueuedConnection);
}
