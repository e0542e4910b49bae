// The view's frame ticks: at most one a display refresh, each as soon as the events at hand
// are handled.
#pragma once

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>

// The refresh period in whole milliseconds, rounded up, for a screen's rate in Hz; a screen
// that gives no usable rate counts as 60 Hz.
inline int FramePeriodMsFor(double refreshRateHz)
{
    constexpr double DefaultRefreshRate = 60.0;
    const double rate = refreshRateHz > 1.0 ? refreshRateHz : DefaultRefreshRate;
    return int(std::ceil(1000.0 / rate));
}

// The delay before the next tick when the previous one came sinceTickNs ago: what is left of
// the period, from none (a period or more has passed) to a whole period.
inline int NextTickDelayMs(std::int64_t sinceTickNs, int periodMs)
{
    return int(std::clamp<std::int64_t>(periodMs - sinceTickNs / 1000000, 0, periodMs));
}

// Now on the steady clock, in nanoseconds: the time base of the ticks and of FrameTiming.
inline std::int64_t SteadyNs()
{
    return std::chrono::duration_cast<std::chrono::nanoseconds>(std::chrono::steady_clock::now().time_since_epoch())
        .count();
}
