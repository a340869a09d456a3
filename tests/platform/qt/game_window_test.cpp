#include <gtest/gtest.h>

#include <QElapsedTimer>
#include <QTest>
#include <QThread>
#include <algorithm>
#include <limits>
#include <vector>

#include "platform/qt/game_window.h"
#include "test_machine.h"

namespace dz::qt {
namespace {

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.empty() ? 0 : v[v.size() / 2];
}

// The real window over a test machine, on a wall clock of its own, with a frame listener that has
// nothing to do: it is called on every frame, in a burst on each wake, and so counts the wakes.
struct LoopRig {
    test::TestMachine test;
    GameWindow window{test.machine, nullptr};
    Engine& engine = test.machine.engine;
    QElapsedTimer wall;
    std::vector<double> frameCalls;
    Subscription idle = engine.onFrame([this](double) { frameCalls.push_back(wallMs()); },
                                       [] { return std::numeric_limits<double>::infinity(); });

    double wallMs() const { return wall.nsecsElapsed() / 1e6; }
    // Starts both clocks and shows the window.
    bool start() {
        wall.start();
        window.startClock();
        window.show();
        return QTest::qWaitForWindowExposed(&window);
    }
    // Waits `ms` and tells how many times a second the window woke meanwhile.
    double wakesPerSecondOver(int ms) {
        const double from = wallMs();
        QTest::qWait(ms);
        const double to = wallMs();
        int wakes = 0;
        for (std::size_t i = 0; i < frameCalls.size(); ++i)
            if (frameCalls[i] >= from && frameCalls[i] < to &&
                (i == 0 || frameCalls[i] - frameCalls[i - 1] > 2))
                ++wakes;
        return wakes / ((to - from) / 1000);
    }
};

// The window's loop sleeps until something is due instead of waking on every frame; what is due
// still runs on time, and input reaches the game at the time it comes, drawn with the next frame.
TEST(WindowLoop, SleepsUntilSomethingIsDueRunsItOnTimeAndTakesInputWhenItComes) {
    LoopRig rig;
    GameWindow& window = rig.window;
    Engine& engine = rig.engine;
    const std::vector<double>& frameCalls = rig.frameCalls;
    auto wallMs = [&rig] { return rig.wallMs(); };

    // An animation's pace: a step every 250 ms, which says when it is due.
    double lastStep = 0;
    std::vector<double> stepLags;
    Subscription steps = engine.onFrame(
        [&](double t) {
            if (t - lastStep >= 250) {
                lastStep = t;
                stepLags.push_back(wallMs() - t);
            }
        },
        [&] { return lastStep + 250; });
    std::vector<double> touchClockLags;
    Subscription touches = engine.onTouch([&](const TouchEvent&) {
        touchClockLags.push_back(wallMs() - engine.now());
        return true;
    });

    ASSERT_TRUE(rig.start());
    EXPECT_LT(rig.wakesPerSecondOver(1500), 30) << "wakes a second (the frames: 60)";
    ASSERT_GE(stepLags.size(), 5u);
    // Not the up to 100 ms to the next wake that nothing else would bring sooner.
    EXPECT_LT(median(stepLags), 20) << "ms from a step's frame to its running";

    std::vector<double> drawnAfter;
    const int taps = 10;
    for (int i = 0; i < taps; ++i) {
        QTest::qWait(37);
        TouchEvent e;
        e.id = 1;
        e.phase = i % 2 ? TouchPhase::Ended : TouchPhase::Began;
        std::size_t calls = frameCalls.size();
        double at = wallMs();
        window.injectTouch(e);
        ASSERT_TRUE(QTest::qWaitFor([&] { return frameCalls.size() > calls; }, 1000));
        drawnAfter.push_back(frameCalls[calls] - at);
    }
    ASSERT_EQ(touchClockLags.size(), std::size_t(taps));
    for (double lag : touchClockLags)
        EXPECT_LT(lag, 10) << "the engine's clock behind a touch by";
    EXPECT_LT(*std::max_element(drawnAfter.begin(), drawnAfter.end()), 50)
        << "ms from a touch to the next frame";

    double deliveredLag = -1;
    window.deliver([&] { deliveredLag = wallMs() - engine.now(); });
    EXPECT_GE(deliveredLag, 0);
    EXPECT_LT(deliveredLag, 10);
}

// A phone lying still reads the same on every sample: the window sleeps through them and takes
// them on its next wake, each at its own time. Once the player moves the phone, what it read
// before comes first, and it is read on time while it moves.
TEST(WindowLoop, TakesTheSamplesOfAPhoneLyingStillLateEachAtItsTimeAndOnTimeOnceItMoves) {
    LoopRig rig;
    Engine& engine = rig.engine;
    engine.setAccelerometerInterval(50);
    auto wallMs = [&rig] { return rig.wallMs(); };
    struct Taken {
        double at, lag, xGravity;
    };
    std::vector<Taken> samples;
    Subscription motion = engine.onAccelerometer([&](const AccelSample& s) {
        samples.push_back({engine.now(), wallMs() - engine.now(), s.xGravity});
    });

    ASSERT_TRUE(rig.start());
    EXPECT_LT(rig.wakesPerSecondOver(1000), 15) << "wakes a second (the samples: 50)";
    const double waited = wallMs();
    ASSERT_GE(samples.size(), 40u);
    for (std::size_t i = 1; i < samples.size(); ++i)
        ASSERT_NEAR(samples[i].at - samples[i - 1].at, 20, 1e-6) << "sample " << i;
    EXPECT_LT(samples.back().at, waited);

    // Held away from the loop for a while, so that samples are due when the phone turns.
    QThread::msleep(60);
    const std::size_t still = samples.size();
    const double turnedAt = wallMs();
    rig.window.motion().turnQuarter(1);
    ASSERT_GE(samples.size(), still + 2) << "the samples due by the turn are taken before it";
    const double lying = samples.front().xGravity;
    for (const Taken& t : samples)
        EXPECT_EQ(t.xGravity, lying) << "at " << t.at;
    const std::size_t before = samples.size();
    QTest::qWait(300);  // a quarter turn takes 167 ms
    ASSERT_GE(samples.size(), before + 10);
    std::vector<double> lags;
    for (std::size_t i = before; i < samples.size(); ++i) {
        EXPECT_GT(samples[i].at, turnedAt - 20);
        lags.push_back(samples[i].lag);
    }
    EXPECT_NE(samples.back().xGravity, lying);
    // Not the up to 100 ms of a sleep through samples of a still phone.
    EXPECT_LT(median(lags), 20) << "ms from a sample's time to its taking while the phone turns";
}

}  // namespace
}  // namespace dz::qt
