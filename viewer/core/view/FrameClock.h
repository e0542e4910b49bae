// The view's frame ticks: at most one frame a display refresh, each tick as soon as the events
// at hand are handled.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <optional>

// The refresh period in whole milliseconds, rounded up, for a screen's rate in Hz; a screen
// that gives no usable rate counts as 60 Hz.
inline int FramePeriodMsFor(double refreshRateHz)
{
    constexpr double DefaultRefreshRate = 60.0;
    const double rate = refreshRateHz > 1.0 ? refreshRateHz : DefaultRefreshRate;
    return int(std::ceil(1000.0 / rate));
}

// The delay before the next tick when the last frame was drawn sinceFrameNs ago: what is left
// of the period, from none (a period or more has passed) to a whole period.
inline int NextTickDelayMs(std::int64_t sinceFrameNs, int periodMs)
{
    return int(std::clamp<std::int64_t>(periodMs - sinceFrameNs / 1000000, 0, periodMs));
}

// Now on the steady clock, in nanoseconds: the time base of the ticks and of FrameTiming.
inline std::int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}

// When the view's window ticks. Events arm a tick when none is armed, so an untouched window
// never wakes, and the tick draws a frame only when it differs from the one shown. The period
// counts from the last frame drawn, not from the last tick: the tick that the facet line's and
// status texts' repaint arms after a frame finds nothing to draw, and must not hold back the
// move that comes after it.
class FrameClock {
public:
    explicit FrameClock(int periodMs) : PeriodMs(periodMs) {}

    int Period() const { return PeriodMs; }
    // The delay of the tick an event arms at nowNs: none before the first frame.
    int TickDelayMs(std::int64_t nowNs) const
    {
        return LastFrameNs ? NextTickDelayMs(nowNs - *LastFrameNs, PeriodMs) : 0;
    }
    // The armed tick comes at nowNs.
    void Tick(std::int64_t nowNs) { LastTickNs = nowNs; }
    // When the last tick came: when the frame it draws was asked for.
    std::int64_t TickNs() const { return LastTickNs; }
    // A frame asked for at startNs is on screen.
    void FrameDrawn(std::int64_t startNs) { LastFrameNs = startNs; }

private:
    int PeriodMs;
    std::int64_t LastTickNs = 0;
    // None until the first frame, which comes at once.
    std::optional<std::int64_t> LastFrameNs;
};
