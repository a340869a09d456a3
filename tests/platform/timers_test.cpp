#include <gtest/gtest.h>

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
    e.advanceTo(99.9);
    EXPECT_EQ(order, (std::vector<int>{0}));
    e.advanceTo(100);
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2, 3}));
}

TEST(Timers, RepeatingTimersKeepStartOrderAndIterationCounts) {
    Engine e;
    std::vector<std::string> order;
    Subscription a = e.every(
        100, [&] { order.push_back("a" + std::to_string(static_cast<int>(e.now()))); }, 3);
    Subscription b = e.every(
        50, [&] { order.push_back("b" + std::to_string(static_cast<int>(e.now()))); }, 0);
    e.advanceTo(400);
    EXPECT_EQ(order, (std::vector<std::string>{"b50", "a100", "b100", "b150", "a200", "b200",
                                               "b250", "a300", "b300", "b350", "b400"}));
    EXPECT_FALSE(a.active());
    EXPECT_TRUE(b.active());
}

TEST(Timers, CancelInsideOwnCallbackAndAfterFiring) {
    Engine e;
    int repeats = 0;
    Subscription r;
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
    ASSERT_EQ(times.size(), 60u);
    EXPECT_EQ(times[2], 50.0);
    EXPECT_EQ(times.back(), 1000.0);
    e.advanceTo(1010);
    EXPECT_EQ(times.size(), 60u);
    EXPECT_EQ(e.now(), 1010);
}

TEST(Frames, SkipFramesBeforeDropsAStall) {
    Engine e;
    int frames = 0;
    Subscription f = e.onFrame([&](double) { ++frames; });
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
    second = e.onFrame([&](double) { calls.push_back(2); });
    e.advanceTo(40);
    EXPECT_EQ(calls, (std::vector<int>{1, 1}));
}

}  // namespace
}  // namespace dz
