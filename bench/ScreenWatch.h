// Changes of a window's pixels as the X server sees them (its DAMAGE extension), on a
// connection of its own: the moment a client's drawing has reached the screen. Kept apart
// from Qt's headers, which Xlib's macros would clash with.
#pragma once

#include <cstdint>

struct _XDisplay;

class ScreenWatch {
public:
    // Watches the window with this X id on the display of $DISPLAY.
    explicit ScreenWatch(unsigned long window);
    ~ScreenWatch();
    ScreenWatch(const ScreenWatch&) = delete;
    ScreenWatch& operator=(const ScreenWatch&) = delete;

    // The display is open and reports damage.
    bool Ok() const { return Connection != nullptr; }
    // Forgets every change the server has reported so far.
    void Forget();
    // Waits up to timeoutMs for the next change: when it was seen, in nanoseconds of the
    // steady clock, or 0 when none came.
    std::int64_t WaitForChange(int timeoutMs);

private:
    _XDisplay* Connection = nullptr;
    unsigned long Damage = 0;
    int DamageEventBase = 0;
};
