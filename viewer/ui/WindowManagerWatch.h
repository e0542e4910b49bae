// What the window manager has granted a top-level window on X11. Qt reports a window maximised
// as soon as the program asks for it, before the window manager answers and whether or not it
// grants it (a window manager may refuse, for one). The window manager alone writes a mapped
// window's _NET_WM_STATE, so that property says what was granted. The watch reads it, and calls
// back whenever the window manager changes it or the window's frame (_NET_FRAME_EXTENTS). It also
// asks the window manager, before the window is first shown, what frame it will give it, and
// asks it for the window's size and place with the frame's corner as the place.
#pragma once

#include <QAbstractNativeEventFilter>
#include <QPoint>
#include <QRect>
#include <QSize>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class QWidget;

class WindowManagerWatch : public QAbstractNativeEventFilter {
public:
    // changed runs once the event that changed the state or the frame has reached Qt too.
    WindowManagerWatch(QWidget& window, std::function<void()> changed);
    ~WindowManagerWatch() override;
    WindowManagerWatch(const WindowManagerWatch&) = delete;
    WindowManagerWatch& operator=(const WindowManagerWatch&) = delete;

    // Whether the window manager has maximised the window (both ways) or made it full screen;
    // nullopt on a platform other than X11, where Qt's own state holds.
    std::optional<bool> Maximized();

    // The frame the window manager puts around a window, in the window's pixels, asked of it
    // before the window is shown (_NET_REQUEST_FRAME_EXTENTS) and waited for a moment; nullopt
    // without a window manager that answers, or off X11.
    std::optional<QSize> FrameEstimate();

    // The frame the window manager has put around the window, in the window's pixels
    // (_NET_FRAME_EXTENTS); nullopt before it has, or off X11.
    std::optional<QSize> Frame() const;

    // Where the server shows the window's frame now, from the client area's place and size and
    // the frame's extents, in the server's pixels; nullopt before the window exists on the server,
    // or off X11. Qt hears of a change of it only as its events come in.
    std::optional<QRect> FrameOnServer() const;

    // Whether the server shows the window maximised (both ways) or full screen now, read afresh:
    // Maximized() and Qt take a change in only with the window manager's notice of it, which can
    // come after the notices of the frame the window manager gave with it. False off X11, or
    // before the window exists on the server.
    bool MaximizedOnServer() const;

    // Asks for a new size of the window's client area, in the window's pixels, and for its
    // frame's corner at frameCorner on the screen; without a corner no place is sent and the
    // window manager keeps the frame where it is. The size hints keep the place as the frame's
    // corner, where Qt's own resize or move of a shown window would mark it as the client area's.
    // False off X11, or before the window exists on the server.
    bool RequestGeometry(const QSize& size, const std::optional<QPoint>& frameCorner = std::nullopt);

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Atoms;

    bool ReadMaximized() const;
    std::optional<QSize> FrameOf(uint32_t window) const;
    // Calls back once Qt's state of the window agrees with what was read, or passes have gone.
    void CallBackOnceQtHasIt(int passes);

    QWidget& Window;
    std::function<void()> Changed;
    void* Connection = nullptr;  // Qt's xcb connection; null off X11
    Atoms* Names = nullptr;
    std::optional<bool> Granted;  // read once, then again on every change of the property
    // Expires with the watch: a call back still queued then is dropped.
    std::shared_ptr<bool> Alive = std::make_shared<bool>(true);
};
