/*
 * Checks the easing curves and the tweens that an Engine runs on its own frames. advanceTo moves
 * the engine's time forward, and each frame steps the running tweens and then calls the frame
 * listeners. A tween is followed through its Subscription, its callbacks and the fields of its
 * node.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/engine.h"

namespace dz {
namespace {

TEST(Easing, CurvesAtKeyPoints) {
    // InOutExpo at 0.25 is half of InExpo at 0.5: 0.03125 / 2 = 0.015625.
    struct Case {
        Easing curve;
        double p, expected;
    } cases[] = {
        {Easing::Linear, 0.25, 0.25},
        {Easing::InExpo, 0.5, std::pow(2.0, -5)},
        {Easing::OutExpo, 0.5, 1 - std::pow(2.0, -5)},
        {Easing::InOutExpo, 0.25, 0.5 * std::pow(2.0, -5)},
        {Easing::InOutExpo, 0.75, 1 - 0.5 * std::pow(2.0, -5)},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(ease(c.curve, c.p), c.expected, 1e-12);
    // The ends are compared exactly: the bare InExpo formula 2^(10(p - 1)) gives 2^-10 at 0, not
    // 0, and a node would jump as its tween starts.
    for (Easing curve : {Easing::Linear, Easing::InExpo, Easing::OutExpo, Easing::InOutExpo}) {
        EXPECT_EQ(ease(curve, 0), 0);
        EXPECT_EQ(ease(curve, 1), 1);
    }
}

TEST(Tweens, LinearTweenStepsOnFramesAndEndsExactly) {
    Engine e;
    auto r = std::make_shared<RectShape>(10, 10);
    std::vector<double> seen;
    Subscription watch = e.onFrame([&](double) { seen.push_back(r->alpha); });
    int completed = 0;
    Subscription t = e.tween(r, {.time = 100, .alpha = 0.0, .onComplete = [&] { ++completed; }});
    e.advanceTo(50);
    // Alpha runs from 1 to 0 in 100 ms, so the third frame, at 50 ms, sees 0.5; a listener called
    // before the step would still see the second frame's value.
    ASSERT_EQ(seen.size(), 3u);
    EXPECT_NEAR(seen[2], 0.5, 1e-9);  // tweens step before frame listeners
    e.advanceTo(200);
    EXPECT_EQ(r->alpha, 0.0);
    EXPECT_EQ(completed, 1);
    EXPECT_FALSE(t.active());
    EXPECT_EQ(e.activeTweens(), 0u);
}

TEST(Tweens, DelayStartAndCompleteCallbacksAndWidth) {
    Engine e;
    auto r = std::make_shared<RectShape>(100, 10);
    r->x = 10;
    std::vector<std::string> log;
    Subscription t =
        e.tween(r, {.time = 100,
                    .delay = 200,
                    .easing = Easing::OutExpo,
                    .x = 110.0,
                    .width = 0.0,
                    .onStart = [&] { log.push_back("start@" + std::to_string(int(e.now()))); },
                    .onComplete = [&] { log.push_back("done@" + std::to_string(int(e.now()))); }});
    e.advanceTo(199);
    EXPECT_EQ(r->x, 10);
    EXPECT_TRUE(log.empty());
    // The 100 ms count from the end of the delay, 200 + 100 = 300, not from the call.
    e.advanceTo(400);
    EXPECT_EQ(log, (std::vector<std::string>{"start@200", "done@300"}));
    EXPECT_EQ(r->x, 110);
    EXPECT_EQ(r->width, 0);
}

TEST(Tweens, CancelledTweenStopsWhereItIs) {
    Engine e;
    auto r = std::make_shared<RectShape>(10, 10);
    bool completed = false;
    Subscription t = e.tween(r, {.time = 100, .y = 100.0, .onComplete = [&] { completed = true; }});
    e.advanceTo(50);
    t.cancel();
    double y = r->y;
    e.advanceTo(300);
    EXPECT_EQ(r->y, y);
    EXPECT_FALSE(completed);
}

TEST(Tweens, TweenOfAFreedNodeEndsQuietly) {
    Engine e;
    bool completed = false;
    // Declared outside the block so that the node goes away while the tween's handle stays. Had
    // the tween kept the node alive, it would run to its end and call onComplete.
    Subscription t;
    {
        auto r = std::make_shared<RectShape>(10, 10);
        t = e.tween(r, {.time = 100, .alpha = 0.0, .onComplete = [&] { completed = true; }});
        e.advanceTo(20);
    }
    e.advanceTo(300);
    EXPECT_FALSE(completed);
    EXPECT_EQ(e.activeTweens(), 0u);
}

TEST(Tweens, TweenStartedInOnCompleteRuns) {
    Engine e;
    auto r = std::make_shared<RectShape>(10, 10);
    // Filled by the callback while the engine is ending the first tween. If the second did not
    // run, x would stay at 50.
    Subscription second;
    Subscription first = e.tween(r, {.time = 50, .x = 50.0, .onComplete = [&] {
                                         second = e.tween(r, {.time = 50, .x = 0.0});
                                     }});
    e.advanceTo(500);
    EXPECT_EQ(r->x, 0);
}

}  // namespace
}  // namespace dz
