// Tests of the auto-repeat arrow button: first step one delay after the press, one step per
// delay plus the time each step takes, the repeat number's limit, and early releases.
#include <gtest/gtest.h>

#include <vector>

#include "RepeatButton.h"

namespace {

// A simulated clock: the host's one-shot timer fires when the test advances time past it;
// each step takes stepCost milliseconds of the clock.
class SimulatedButton : public RepeatButtonHost, public RepeatStepTarget {
public:
    void StartTimer(int delayMs) override { due = now + delayMs; }
    void StopTimer() override { due = -1; }
    void ReleaseButton() override { releasedAt.push_back(now); }
    int OnRepeatStep(int controlId, int pass) override
    {
        steps.push_back({controlId, pass, now});
        now += stepCost;
        return 0;
    }

    // Runs the clock to t, firing the timer whenever it falls due.
    void RunUntil(RepeatButton& b, long t)
    {
        while (due >= 0 && due <= t) {
            now = due;
            due = -1;
            b.OnTimer();
        }
        if (now < t) now = t;
    }

    struct Step {
        int id;
        int pass;
        long at;
    };
    long now = 0;
    long due = -1;
    int stepCost = 0;
    std::vector<Step> steps;
    std::vector<long> releasedAt;
};

TEST(RepeatButton, StepsComeOneDelayPlusTheStepTimeApart)
{
    SimulatedButton sim;
    sim.stepCost = 5;
    RepeatButton up(1007, RepeatInitialDelayMs, sim, &sim);
    up.SetTarget(&sim, RepeatTargetDelayMs);
    up.OnLButtonDown(200);
    sim.RunUntil(up, 300);
    up.OnLButtonUp();
    sim.RunUntil(up, 1000);
    // Steps at 70, 145, 220, 295: each delay starts once the previous step has been handled.
    ASSERT_EQ(sim.steps.size(), 4u);
    for (size_t k = 0; k < sim.steps.size(); ++k) {
        EXPECT_EQ(sim.steps[k].id, 1007);
        EXPECT_EQ(sim.steps[k].pass, int(k) + 1);
        EXPECT_EQ(sim.steps[k].at, long(70 * (k + 1) + 5 * k));
    }
    EXPECT_TRUE(sim.releasedAt.empty());  // the user let go: no self-release
    EXPECT_FALSE(up.Running());
}

TEST(RepeatButton, RepeatNumberBoundsTheStepsOfOnePress)
{
    struct Case {
        int repeatNumber;
        int steps;
        long releasedAt;  // one more delay after the last step, still held
    };
    const Case cases[] = {{200, 200, 201 * 70}, {1, 1, 140}, {3, 3, 280}, {0, 0, 70}};
    for (const Case& c : cases) {
        SimulatedButton sim;
        RepeatButton down(1006, RepeatTargetDelayMs, sim, &sim);
        down.OnLButtonDown(c.repeatNumber);
        sim.RunUntil(down, 100000);  // held throughout
        EXPECT_EQ(int(sim.steps.size()), c.steps) << c.repeatNumber;
        ASSERT_EQ(sim.releasedAt.size(), 1u) << c.repeatNumber;
        EXPECT_EQ(sim.releasedAt[0], c.releasedAt) << c.repeatNumber;
        EXPECT_FALSE(down.Running());
        down.OnLButtonUp();  // the real release afterwards changes nothing
        EXPECT_EQ(sim.releasedAt.size(), 1u);
    }
}

TEST(RepeatButton, ReleaseWithinTheFirstDelaySendsNothing)
{
    for (long releaseAt : {0L, 1L, 69L}) {
        SimulatedButton sim;
        RepeatButton b(1007, RepeatTargetDelayMs, sim, &sim);
        b.OnLButtonDown(200);
        sim.RunUntil(b, releaseAt);
        b.OnLButtonUp();
        sim.RunUntil(b, 1000);
        EXPECT_TRUE(sim.steps.empty()) << releaseAt;
    }
}

TEST(RepeatButton, EachPressStartsCountingAfresh)
{
    SimulatedButton sim;
    RepeatButton b(1007, RepeatTargetDelayMs, sim, &sim);
    b.OnLButtonDown(2);
    sim.RunUntil(b, 1000);
    b.OnLButtonUp();
    b.OnLButtonDown(2);
    sim.RunUntil(b, 2000);
    ASSERT_EQ(sim.steps.size(), 4u);
    EXPECT_EQ(sim.steps[2].pass, 1);
}

// A step that lets the button go (a message box's own event loop delivering the release).
class ReleasingTarget : public RepeatStepTarget {
public:
    int OnRepeatStep(int, int) override
    {
        ++steps;
        button->OnLButtonUp();
        return 0;
    }
    RepeatButton* button = nullptr;
    int steps = 0;
};

TEST(RepeatButton, TargetAndParent)
{
    SimulatedButton sim;
    SimulatedButton parentSim;
    RepeatButton b(1006, RepeatInitialDelayMs, sim, &parentSim);
    EXPECT_EQ(b.Delay(), 100);
    b.OnLButtonDown(1);
    sim.RunUntil(b, 100);
    ASSERT_EQ(parentSim.steps.size(), 1u);  // no target: the parent gets the steps
    EXPECT_TRUE(sim.steps.empty());

    ReleasingTarget target;
    target.button = &b;
    b.SetTarget(&target, RepeatTargetDelayMs);
    b.OnLButtonDown(200);
    sim.RunUntil(b, 10000);
    EXPECT_EQ(target.steps, 1);
    EXPECT_FALSE(b.Running());
}

}  // namespace
