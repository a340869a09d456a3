#include <gtest/gtest.h>

#include <cmath>

#include "platform/qt/motion_simulator.h"

namespace dz::qt {
namespace {

constexpr double TICK = 0.1;  // the game's 10 Hz

AccelSample settle(MotionSimulator& m, double seconds = 2) {
    AccelSample s;
    for (double t = 0; t < seconds; t += TICK)
        s = m.sample(TICK);
    return s;
}

struct PoseCase {
    const char* name;
    Pose pose;
    Vector3 gravity;
    const char* label;
};

TEST(MotionSimulator, PosesReadGravityAsAPhoneDoes) {
    const PoseCase cases[] = {
        {"portrait", {0, 0}, {0, -1, 0}, "portrait"},
        {"turned right", {90, 0}, {1, 0, 0}, "landscape right"},
        {"turned left", {-90, 0}, {-1, 0, 0}, "landscape left"},
        {"upside down", {180, 0}, {0, 1, 0}, "upside down"},
        {"face up", {0, 90}, {0, 0, -1}, "face up"},
        {"face down", {0, -90}, {0, 0, 1}, "face down"},
        {"tilted", {30, 0}, {0.5, -std::sqrt(3) / 2, 0}, "portrait, tilted"},
        // Lying, the right-hand edge as the player sees it down: gravity leans toward it.
        {"face down, right edge down",
         {0, -90, 30},
         {0.5, 0, std::sqrt(3) / 2},
         "face down, tilted"},
        {"face up, left edge down", {0, 90, -30}, {-0.5, 0, -std::sqrt(3) / 2}, "face up, tilted"},
        {"face up in landscape right, its right edge down",
         {90, 90, 30},
         {0, 0.5, -std::sqrt(3) / 2},
         "face up, tilted"},
        {"upright, tipping does nothing", {0, 0, 30}, {0, -1, 0}, "portrait"},
    };
    for (const auto& c : cases) {
        Vector3 g = gravityOf(c.pose);
        EXPECT_NEAR(g.x, c.gravity.x, 1e-9) << c.name;
        EXPECT_NEAR(g.y, c.gravity.y, 1e-9) << c.name;
        EXPECT_NEAR(g.z, c.gravity.z, 1e-9) << c.name;
        EXPECT_EQ(poseName(c.pose), c.label) << c.name;
    }
}

TEST(MotionSimulator, TurnsSmoothlyAndTheShortWay) {
    MotionSimulator m;
    m.turnQuarter(1);
    AccelSample first = m.sample(TICK);
    EXPECT_GT(first.xGravity, 0.1);  // on its way
    EXPECT_LT(first.xGravity, 0.99);
    EXPECT_NEAR(std::hypot(first.xGravity, first.yGravity, first.zGravity), 1, 1e-9);
    AccelSample done = settle(m);
    EXPECT_NEAR(done.xGravity, 1, 1e-9);
    EXPECT_DOUBLE_EQ(done.deltaTime, TICK);

    // From landscape right to left is a half turn either way; from 90 to 270 is -180, not +180
    // through portrait twice: it ends where it should.
    m.turnQuarter(1);
    m.turnQuarter(1);
    EXPECT_NEAR(settle(m).xGravity, -1, 1e-9);
    m.turnQuarter(1);  // -90 + 90: back to portrait the short way
    AccelSample mid = m.sample(TICK);
    EXPECT_LT(mid.xGravity, 0);
    EXPECT_NEAR(settle(m).yGravity, -1, 1e-9);
}

TEST(MotionSimulator, AHalfTurnIsAFlipThatIsNeverReadInLandscape) {
    // Turned smoothly, the game would read landscape on the way and only ever turn by quarters:
    // the fall from the top could not be reached.
    MotionSimulator m;
    m.upsideDown();
    AccelSample flipped = m.sample(0.016);
    EXPECT_NEAR(flipped.xGravity, 0, 1e-9);
    EXPECT_NEAR(flipped.yGravity, 1, 1e-9);
    m.upright();
    AccelSample back = m.sample(0.016);
    EXPECT_NEAR(back.xGravity, 0, 1e-9);
    EXPECT_NEAR(back.yGravity, -1, 1e-9);
    // From landscape, upright is a quarter turn and stays smooth.
    m.turnQuarter(-1);
    settle(m);
    m.upright();
    EXPECT_LT(m.sample(0.016).xGravity, -0.5);
}

TEST(MotionSimulator, KeysAndTiltsSetTheTarget) {
    MotionSimulator m;
    m.tilt(12, 0);
    m.turnQuarter(1);  // from a tilted pose to the next whole quarter
    EXPECT_DOUBLE_EQ(m.target().roll, 90);
    m.upsideDown();
    EXPECT_DOUBLE_EQ(std::remainder(m.target().roll, 360), 180);
    m.faceUp();
    m.tilt(0, 30);  // the lean stops at lying flat
    EXPECT_DOUBLE_EQ(m.target().lean, 90);
    m.upright();
    EXPECT_NEAR(settle(m, 3).yGravity, -1, 1e-9);
}

TEST(MotionSimulator, LeftAndRightTipALyingPhoneSideways) {
    MotionSimulator m;
    m.faceDown();
    for (int i = 0; i < 4; ++i)
        m.tilt(5, 0);
    EXPECT_DOUBLE_EQ(m.target().side, 20);
    EXPECT_DOUBLE_EQ(m.target().roll, 0);
    AccelSample s = settle(m);
    EXPECT_NEAR(s.xGravity, std::sin(20 * M_PI / 180), 1e-9);
    EXPECT_NEAR(s.zGravity, std::cos(20 * M_PI / 180), 1e-9);
    // Held up again it is square: no tip is left over.
    m.upright();
    EXPECT_DOUBLE_EQ(m.target().side, 0);
    EXPECT_NEAR(settle(m).yGravity, -1, 1e-9);
}

TEST(MotionSimulator, AHeldShakeAlternatesJoltsOfTwoG) {
    MotionSimulator m;
    m.setShaking(true);
    AccelSample a = m.sample(TICK), b = m.sample(TICK);
    EXPECT_DOUBLE_EQ(std::abs(a.xInstant), MotionSimulator::SHAKE_JOLT);
    EXPECT_DOUBLE_EQ(a.xInstant, -b.xInstant);
    EXPECT_TRUE(a.isShake);
    m.setShaking(false);
    AccelSample still = m.sample(TICK);
    EXPECT_EQ(still.xInstant, 0);
    EXPECT_FALSE(still.isShake);
}

TEST(MotionSimulator, AFlickFromPortraitTurnsToLandscapeThenJolts) {
    MotionSimulator m;
    m.flick();
    EXPECT_DOUBLE_EQ(m.target().roll, 90);
    std::vector<AccelSample> jolts;
    std::vector<int> at;
    for (int i = 0; i < 40; ++i) {
        AccelSample s = m.sample(TICK);
        if (s.xInstant != 0) {
            jolts.push_back(s);
            at.push_back(i);
        }
    }
    ASSERT_EQ(jolts.size(), std::size_t(MotionSimulator::FLICK_SAMPLES));
    EXPECT_GE(at.front(), 9);  // after the turn has settled
    EXPECT_EQ(at.back() - at.front() + 1, MotionSimulator::FLICK_SAMPLES);  // in one run
    for (std::size_t i = 0; i < jolts.size(); ++i) {
        const AccelSample& s = jolts[i];
        EXPECT_GT(std::abs(s.xInstant), 0.35);
        EXPECT_LT(std::abs(s.xInstant), 0.75);
        EXPECT_LT(std::abs(s.yInstant), 0.3);
        EXPECT_GT(std::abs(s.zInstant), 0.05);
        EXPECT_GT(s.xGravity, 0.5);   // held in landscape
        EXPECT_LT(s.zGravity, -0.5);  // tipped back while flicking
        if (i > 0) {
            EXPECT_LT(s.xInstant * jolts[i - 1].xInstant, 0);
        }
    }
}

TEST(MotionSimulator, ASwingTiltsUprightFromSideToSide) {
    MotionSimulator m;
    m.swing();
    int sideChanges = 0;
    double lastSide = 0, largest = 0;
    while (m.swinging()) {
        AccelSample s = m.sample(TICK);
        double tilt = std::atan2(s.xGravity, -s.yGravity) * 180 / M_PI;
        largest = std::max(largest, std::abs(tilt));
        EXPECT_NEAR(s.zGravity, 0, 1e-9);
        if (std::abs(tilt) > 20) {
            if (lastSide * tilt < 0)
                ++sideChanges;
            lastSide = tilt;
        }
    }
    EXPECT_GE(sideChanges, 4);
    EXPECT_GT(largest, 40);
    EXPECT_LT(largest, 75);
    EXPECT_NEAR(settle(m).xGravity, 0, 1e-9);
}

}  // namespace
}  // namespace dz::qt
