/*
 * Drives an engine's simulated clock by hand and checks what fires, when and in which order.
 * Callbacks are registered for a delay, an interval or the frame grid, and advanceTo then runs
 * whatever falls due up to and including the given time, with now() reading the due time inside
 * each callback. No real time passes, so exact times can be compared. The last two tests cover
 * nextWakeTime, which tells how far the clock may jump without missing anything.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <optional>
#include <string>
#include <vector>

#include "platform/engine.h"

namespace dz {
namespace {

TEST(Timers, TimersDueTogetherFireInStartOrder) {
    Engine e;
    std::vector<int> order;
    Subscription a = e.after(100, [&] { order.push_back(1); });
    Subscription b = e.after(50, [&] { order.push_back(0); });
    Subscription c = e.after(100, [&] { order.push_back(2); });
    Subscription d = e.after(100, [&] { order.push_back(3); });
    // Just short of 100, so only the 50 ms timer fires, although it was started second.
    e.advanceTo(99.9);
    EXPECT_EQ(order, (std::vector<int>{0}));
    e.advanceTo(100);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST(Timers, RepeatingTimersKeepStartOrderAndIterationCounts) {
    Engine e;
    std::vector<std::string> order;
    // The last argument is the number of firings: 3 ends this timer after 300 ms, while the 0 of
    // the next one means no limit.
    Subscription a = e.every(
        100, [&] { order.push_back("a" + std::to_string(static_cast<int>(e.now()))); }, 3);
    Subscription b = e.every(
        50, [&] { order.push_back("b" + std::to_string(static_cast<int>(e.now()))); }, 0);
    e.advanceTo(400);
    // At 100, 200 and 300 ms both are due, and a comes first because it was started first, even
    // though b has fired more recently.
    EXPECT_EQ(order, (std::vector<std::string>{"b50", "a100", "b100", "b150", "a200", "b200",
                                               "b250", "a300", "b300", "b350", "b400"}));
    EXPECT_FALSE(a.active());
    EXPECT_TRUE(b.active());
}

TEST(Timers, CancelInsideOwnCallbackAndAfterFiring) {
    Engine e;
    int repeats = 0;
    Subscription r;
    // Assigned after its declaration so that the callback can capture the subscription and cancel
    // it from within. The second firing, at 20 ms, is then the last of the ten that would fit.
    r = e.every(10, [&] {
        if (++repeats == 2)
            r.cancel();
    });
    int once = 0;
    Subscription o = e.after(5, [&] { ++once; });
    e.advanceTo(100);
    EXPECT_EQ(repeats, 2);
    EXPECT_EQ(once, 1);
    EXPECT_FALSE(o.active());
    o.cancel();  // harmless after firing
    // Neither the cancelled repeat nor the spent one-shot leaves an entry behind.
    EXPECT_EQ(e.pendingTimers(), 0u);
}

TEST(Timers, CancelledTimerNeverFires) {
    Engine e;
    int fired = 0;
    Subscription t = e.after(10, [&] { ++fired; });
    t.cancel();
    e.advanceTo(50);
    EXPECT_EQ(fired, 0);
}

TEST(Timers, TimerStartedInACallbackCountsFromThatTime) {
    Engine e;
    std::vector<double> at;
    Subscription inner;
    Subscription outer = e.after(30, [&] {
        at.push_back(e.now());
        inner = e.after(20, [&] { at.push_back(e.now()); });
    });
    // One jump past both timers. The inner one still counts from 30 and not from 1000, so it fires
    // at 50.
    e.advanceTo(1000);
    EXPECT_EQ(at, (std::vector<double>{30, 50}));
}

TEST(Frames, FramesRunOnTheSixtyHertzGridAndTimersDueOnAFrameFireFirst) {
    Engine e;
    std::vector<std::string> events;
    Subscription f = e.onFrame(
        [&](double t) { events.push_back("frame" + std::to_string(static_cast<int>(t * 3))); });
    Subscription t = e.after(50, [&] { events.push_back("timer"); });
    e.advanceTo(50);
    // Frames at 16.67, 33.33 and 50 ms (times three: 50, 100, 150).
    EXPECT_EQ(events, (std::vector<std::string>{"frame50", "frame100", "timer", "frame150"}));
    EXPECT_DOUBLE_EQ(e.now(), 50);
}

TEST(Frames, FrameTimesAreExactAndClockStopsAtTheTarget) {
    Engine e;
    std::vector<double> times;
    Subscription f = e.onFrame([&](double t) { times.push_back(t); });
    e.advanceTo(1000);
    // Frame n falls at n * 1000 / 60 ms, so the frame at 1000 is the sixtieth and there is none at
    // 0.
    ASSERT_EQ(times.size(), 60u);
    // Compared exactly: adding up rounded frame lengths could drift away from 50.
    EXPECT_EQ(times[2], 50.0);
    EXPECT_EQ(times.back(), 1000.0);
    // The next frame is due at about 1016.67, so the clock moves on without one.
    e.advanceTo(1010);
    EXPECT_EQ(times.size(), 60u);
    EXPECT_EQ(e.now(), 1010);
}

TEST(Frames, SkipFramesBeforeDropsAStall) {
    Engine e;
    int frames = 0;
    Subscription f = e.onFrame([&](double) { ++frames; });
    // Without this the advance would run 600 frames, one for each step of the grid in ten seconds.
    e.skipFramesBefore(10000);
    e.advanceTo(10000);
    EXPECT_EQ(frames, 1);  // only the frame at exactly 10 s
}

TEST(Frames, FrameListenerRemovingAnotherDuringTheFrame) {
    Engine e;
    std::vector<int> calls;
    Subscription second;
    Subscription first = e.onFrame([&](double) {
        calls.push_back(1);
        second.cancel();
    });
    // Registered second, so the first listener cancels it before its turn in the very first frame.
    // The frames at 16.67 and 33.33 ms therefore record only 1.
    second = e.onFrame([&](double) { calls.push_back(2); });
    e.advanceTo(40);
    EXPECT_EQ(calls, (std::vector<int>{1, 1}));
}

TEST(Frames, TheNextWakeIsTheEarliestTimerTweenOrFrameOnWhichAListenerActs) {
    constexpr double inf = std::numeric_limits<double>::infinity();
    // Written in the grid's own order of operations, since the wake times are compared for exact
    // equality.
    const double frame3 = 3 * 1000.0 / FRAMES_PER_SECOND;  // 50 ms, as the grid computes it
    struct Case {
        const char* name;
        double timer;                 // a one-shot's delay, inf: none
        std::optional<double> due;    // a frame listener's next due; nullopt: none
        bool everyFrame;              // a frame listener without a due
        std::optional<double> delay;  // a tween's delay; nullopt: none
        double wake;
    };
    // Timers wake at their own time, but listeners and tweens only on a frame: a due of 40 lies
    // between the frames at 33.33 and 50, so the wake is 50. A due just 1e-9 past a frame counts
    // as that frame, otherwise rounding would cost a whole frame.
    const Case cases[] = {
        {"nothing waits", inf, std::nullopt, false, std::nullopt, inf},
        {"a timer", 70, std::nullopt, false, std::nullopt, 70},
        {"a listener on every frame", inf, std::nullopt, true, std::nullopt, 1000.0 / 60},
        {"a due between frames: the frame after", inf, 40.0, false, std::nullopt, frame3},
        {"a due a rounding error after a frame: that frame", inf, frame3 + 1e-9, false,
         std::nullopt, frame3},
        {"a due in the past: the next frame", inf, -5.0, false, std::nullopt, 1000.0 / 60},
        {"a listener with nothing to do", 70, inf, false, std::nullopt, 70},
        {"a timer before the due", 20, 40.0, false, std::nullopt, 20},
        {"a tween waiting for its delay", inf, std::nullopt, false, 45.0, frame3},
        {"a tween stepping", inf, std::nullopt, false, 0.0, 1000.0 / 60},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Engine e;
        Subscription timer, listener, every, tween;
        if (c.timer < inf)
            timer = e.after(c.timer, [] {});
        // The second callback tells when the listener next has something to do. A listener
        // registered without it counts as wanting every frame.
        if (c.due)
            listener = e.onFrame([](double) {}, [d = *c.due] { return d; });
        if (c.everyFrame)
            every = e.onFrame([](double) {});
        if (c.delay) {
            TweenSpec spec;
            spec.delay = *c.delay;
            spec.alpha = 0;
            tween = e.tween(newGroup(), spec);
        }
        EXPECT_EQ(e.nextWakeTime(), c.wake);
    }
}

TEST(Frames, AListenerActsOnlyOnTheFramesTheWakeTimesName) {
    // An animation's pace: a step whenever 1/24 s has passed since the last.
    Engine e;
    // A step needs 41.67 ms. From 0, the frames at 16.67 and 33.33 are too early and the one at 50
    // steps; the next due is then 91.67, met by the frame at 100.
    double last = 0;
    std::vector<double> steps, wakes;
    Subscription f = e.onFrame(
        [&](double t) {
            if (t - last >= 1000.0 / 24) {
                last = t;
                steps.push_back(t);
            }
        },
        [&] { return last + 1000.0 / 24; });
    // While active this would make every frame a wake. Cancelled, it must no longer count.
    Subscription cancelled = e.onFrame([](double) {});
    cancelled.cancel();
    // Adds wakes off the frame grid, such as 130, on which the listener has nothing to do. Such
    // wakes are allowed; a step without a wake is not.
    Subscription timer = e.every(130, [] {});
    while (e.now() < 1000) {
        double wake = e.nextWakeTime();
        std::size_t before = steps.size();
        // Stopping just short of the wake shows that no step was due earlier than announced.
        e.advanceTo(wake - 0.001);  // everything up to just before the wake changes nothing
        EXPECT_EQ(steps.size(), before) << "before the wake at " << wake;
        e.advanceTo(wake);
        wakes.push_back(wake);
    }
    // Exact equality works because a step's time and the wake that named it are the same value
    // from the frame grid.
    for (double t : steps)
        EXPECT_NE(std::find(wakes.begin(), wakes.end(), t), wakes.end()) << "a step at " << t;
    // One step every 50 ms up to and including 1000 makes 20.
    EXPECT_EQ(steps.size(), 20u);  // every third frame of the grid, after the first two
}

}  // namespace
}  // namespace dz
