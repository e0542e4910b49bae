// When the view's ticks come and which of them draw: the clock on its own, and driven as the
// view's window drives it through a drag.
#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <optional>
#include <vector>

#include "FrameClock.h"

namespace {

// Frames come once a display refresh at most: the period is rounded up to whole milliseconds,
// and the next tick waits what is left of it.
TEST(FrameClock, PeriodAndDelayOfTheNextTick)
{
    EXPECT_EQ(FramePeriodMsFor(60.0), 17);
    EXPECT_EQ(FramePeriodMsFor(144.0), 7);
    EXPECT_EQ(FramePeriodMsFor(0.0), 17);  // a screen that gives no rate counts as 60 Hz
    EXPECT_EQ(FramePeriodMsFor(-1.0), 17);

    struct Case {
        std::int64_t sinceFrameNs;
        int delayMs;
    };
    const Case cases[] = {
        {0, 17},           // a frame was just drawn: a whole period
        {5'900'000, 12},   // 5.9 ms ago counts as 5 whole ms
        {17'000'000, 0},   // a period has passed: at once
        {250'000'000, 0},  // long idle: at once, never negative
        {-3'000'000, 17},  // a clock step backwards waits no more than a period
    };
    for (const Case& c : cases) EXPECT_EQ(NextTickDelayMs(c.sinceFrameNs, 17), c.delayMs) << c.sinceFrameNs;
}

constexpr std::int64_t Ms = 1'000'000;
constexpr int PeriodMs = 17;
constexpr int DrawMs = 4;

struct Timeline {
    std::vector<int> Ticks;   // ms
    std::vector<int> Frames;  // ms
};

// The view's window on a simulated clock, as COpenGLWidget drives FrameClock: an event arms a
// tick when none is armed (the tick's own timer event does not); a tick that comes after
// events at the same moment draws a frame when a pointer move came since the last frame; when
// the facet under the pointer changes, the facet line's and status texts' repaint follows each
// frame DrawMs later, an event like any other. Stops when nothing is armed or due, or after
// ten simulated seconds.
Timeline Drag(const std::vector<int>& movesMs, bool facetChanges)
{
    FrameClock clock(PeriodMs);
    std::multimap<std::int64_t, bool> events;  // time, is a pointer move
    for (int m : movesMs) events.emplace(m * Ms, true);
    std::optional<std::int64_t> tickAt;
    bool moved = false;
    Timeline t;
    while (!events.empty() || tickAt) {
        const bool eventFirst = !events.empty() && (!tickAt || events.begin()->first <= *tickAt);
        const std::int64_t now = eventFirst ? events.begin()->first : *tickAt;
        if (now > 10'000 * Ms) break;
        if (eventFirst) {
            moved = moved || events.begin()->second;
            events.erase(events.begin());
            if (!tickAt) tickAt = now + clock.TickDelayMs(now) * Ms;
            continue;
        }
        tickAt.reset();
        clock.Tick(now);
        t.Ticks.push_back(int(now / Ms));
        if (!moved) continue;
        moved = false;
        clock.FrameDrawn(clock.TickNs());
        t.Frames.push_back(int(now / Ms));
        if (facetChanges) events.emplace(now + DrawMs * Ms, false);
    }
    return t;
}

std::vector<int> Every(int stepMs, int fromMs, int toMs)
{
    std::vector<int> times;
    for (int m = fromMs; m <= toMs; m += stepMs) times.push_back(m);
    return times;
}

// A move is drawn as soon as a display refresh has passed since the last frame, whatever ticks
// came in between that drew nothing; frames stay a refresh apart; without events no tick comes.
TEST(FrameClock, FramesARefreshApartCountedFromTheLastFrameDrawn)
{
    struct Case {
        const char* what;
        bool facetChanges;
        std::vector<int> moves;
        std::vector<int> frames;
        std::vector<int> ticks;
    };
    const Case cases[] = {
        {"no event: no tick", true, {}, {}, {}},
        {"the first move: at once", false, {1000}, {1000}, {1000}},
        {"off the stone, a refresh after the frame", false, {0, 20}, {0, 20}, {0, 20}},
        {"after the empty tick of the texts' repaint", true, {0, 20}, {0, 20}, {0, 17, 20, 37}},
        {"within the refresh: the repaint's tick", true, {0, 9}, {0, 17}, {0, 17, 34}},
        {"every 30 ms: each at once", true, Every(30, 0, 90), {0, 30, 60, 90}, {0, 17, 30, 47, 60, 77, 90, 107}},
        {"every millisecond: one a refresh", true, Every(1, 0, 60), {0, 17, 34, 51, 68}, {0, 17, 34, 51, 68, 85}},
    };
    for (const Case& c : cases) {
        const Timeline t = Drag(c.moves, c.facetChanges);
        EXPECT_EQ(t.Frames, c.frames) << c.what;
        EXPECT_EQ(t.Ticks, c.ticks) << c.what;
    }
}

}  // namespace
