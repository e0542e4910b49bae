// The X server's damage reports of one window.
#include "ScreenWatch.h"

#include <X11/Xlib.h>
#include <X11/extensions/Xdamage.h>
#include <poll.h>

#include "FrameClock.h"

ScreenWatch::ScreenWatch(unsigned long window)
{
    // Opens a display connection of its own, and Connection is set only at the very end, so every
    // early return leaves Ok() false and the destructor does nothing.
    Display* display = XOpenDisplay(nullptr);
    if (display == nullptr) return;
    int errorBase = 0;
    if (!XDamageQueryExtension(display, &DamageEventBase, &errorBase)) {
        XCloseDisplay(display);
        return;
    }
    // Raw rectangles: one report for every drawing, none to acknowledge.
    Damage = XDamageCreate(display, window, XDamageReportRawRectangles);
    // The sync makes the server create the damage object before any drawing is timed against it.
    XSync(display, False);
    Connection = display;
}

ScreenWatch::~ScreenWatch()
{
    if (Connection == nullptr) return;
    XDamageDestroy(Connection, Damage);
    XCloseDisplay(Connection);
}

void ScreenWatch::Forget()
{
    // Syncing first pulls in every report the server has already sent, so the drain leaves none
    // from before the call.
    XSync(Connection, False);
    XEvent event;
    while (XPending(Connection) > 0) XNextEvent(Connection, &event);
}

std::int64_t ScreenWatch::WaitForChange(int timeoutMs)
{
    const std::int64_t deadline = SteadyNs() + std::int64_t(timeoutMs) * 1000000;
    for (;;) {
        while (XPending(Connection) > 0) {
            XEvent event;
            XNextEvent(Connection, &event);
            if (event.type == DamageEventBase + XDamageNotify) return SteadyNs();
        }
        const std::int64_t left = deadline - SteadyNs();
        if (left <= 0) return 0;
        pollfd fd{ConnectionNumber(Connection), POLLIN, 0};
        // Whole milliseconds round down, so one is added to never poll for 0 ms: 0.4 ms left polls
        // for 1 ms.
        poll(&fd, 1, int(left / 1000000) + 1);
    }
}
