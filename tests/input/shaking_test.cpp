// The shake detector, against a character that records his calls.
#include "input/shaking.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "motion_fake.h"
#include "platform/headless/headless_platform.h"

namespace dz {
namespace {

// Time between two samples; 20 ms gives the 50 per second that hold() feeds in.
constexpr double SAMPLE_MS = 20;

// Sets the x axis only and leaves the other fields at their defaults, so g alone decides how
// strong the sample is; the log shows jolt(2) as a=2.00.
AccelSample jolt(double g) {
    AccelSample s;
    s.xInstant = g;
    return s;
}
// Three strengths for three roles: STRONG opens a shake and prolongs it, GENTLE keeps an open
// shake from being judged, and STILL lets it be judged.
const AccelSample STRONG = jolt(2);
const AccelSample GENTLE = jolt(0.5);
const AccelSample STILL = jolt(0.05);

class ShakeTest : public ::testing::Test {
  protected:
    // The clock is moved on first, then read: start is the time of the first sample that a test's
    // first hold() sends.
    ShakeTest() {
        machine.wait(1000);
        start = machine.engine.now();
    }

    // Samples at 50 per second for `ms`.
    void hold(const AccelSample& s, double ms) {
        // Each sample goes in before its wait, so hold(STRONG, 1000) sends 50 samples at 0, 20,
        // ... 980 ms, and the next hold() carries on at 1000 without a gap.
        for (double t = 0; t < ms; t += SAMPLE_MS) {
            detector.accelerometer(s);
            machine.wait(SAMPLE_MS);
        }
    }
    std::vector<std::string> lines() const { return machine.console.lines; }
    int callsOf(const std::string& name) const {
        return static_cast<int>(std::count(character.calls.begin(), character.calls.end(), name));
    }

    // Declaration order matters: the platform is built on the directory, and the detector on the
    // platform and the character, so each must exist before the member that takes it.
    test::TempDir dir;
    headless::HeadlessPlatform machine{dir.path(), dir.path()};
    test::FakeMotionCharacter character;
    ShakeDetector detector{machine.platform(), character};
    double start = 0;
};

// A shake is too short when the shaking never began, whatever t says: 1000 ms of strong samples
// end at 980, before any call, and are judged at 1680. Between short and long, t decides: 2980 +
// 700 = 3680 is still short, 3000 + 700 = 3700 is long.
TEST_F(ShakeTest, TheRestAfterTheShakeJudgesItsLength) {
    struct Case {
        double strongMs;
        std::vector<std::string> lines;
        std::vector<std::string> calls;
    };
    // The last strong sample comes 20 ms before the end of the shaking; the judgement 700 ms
    // after it, the quiet time included in the length.
    const Case cases[] = {
        {1000,
         {"[shake detector] start shake detection, a=2.00",
          "[shake detector] shake time too short, t=1680ms"},
         {}},
        {2000,
         {"[shake detector] start shake detection, a=2.00", "[shake detector] start shaking",
          "[shake detector] short shake detected, t=2680ms"},
         {"shaking", "nausea"}},
        {3000,
         {"[shake detector] start shake detection, a=2.00", "[shake detector] start shaking",
          "[shake detector] short shake detected, t=3680ms"},
         {"shaking", "nausea"}},
        {3020,
         {"[shake detector] start shake detection, a=2.00", "[shake detector] start shaking",
          "[shake detector] long shake detected, t=3700ms"},
         {"shaking", "dizzy"}},
        {3200,
         {"[shake detector] start shake detection, a=2.00", "[shake detector] start shaking",
          "[shake detector] long shake detected, t=3880ms"},
         {"shaking", "dizzy"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.strongMs);
        machine.console.lines.clear();
        // Assigned in place, because the detector was built on this very object; the recorded
        // calls and the flags return to their defaults.
        character = {};
        hold(STRONG, c.strongMs);
        hold(STILL, 1000);
        EXPECT_EQ(lines(), c.lines);
        EXPECT_EQ(character.calls, c.calls);
        // No shake may stay open, since the next case runs on the same detector.
        EXPECT_FALSE(detector.startShakeTime());
    }
}

// The limit itself does not count: 1520 ms of samples end with the one at 1500, which makes no
// call; the next, at 1520, does.
TEST_F(ShakeTest, HeStartsShakingAtTheFirstStrongSampleAfterASecondAndAHalf) {
    hold(STRONG, 1520);
    EXPECT_TRUE(character.calls.empty());
    hold(STRONG, 20);
    EXPECT_EQ(character.calls, (std::vector<std::string>{"shaking"}));
    EXPECT_DOUBLE_EQ(*detector.startShakeTime(), start);
    // Shaking on, the call is not made again.
    hold(STRONG, 500);
    EXPECT_EQ(callsOf("shaking"), 1);
}

TEST_F(ShakeTest, GentleMovesKeepAShakeOpenUntilTheFirstStillSample) {
    hold(STRONG, 2000);
    // The last strong sample lies 2000 ms back by the end of this, far beyond 700 ms, yet without
    // a still sample nothing is judged.
    hold(GENTLE, 2000);
    EXPECT_TRUE(detector.startShakeTime());
    EXPECT_EQ(character.calls, (std::vector<std::string>{"shaking"}));
    // Still, but within 700 ms of the last strong sample: it waits.
    hold(STRONG, 20);
    hold(STILL, 600);
    EXPECT_TRUE(detector.startShakeTime());
    // The last strong sample came at 4000 ms, so the still sample at 4700 brings the judgement,
    // and a length of 4700 ms makes him dizzy.
    hold(STILL, 200);
    EXPECT_EQ(character.calls, (std::vector<std::string>{"shaking", "dizzy"}));
}

TEST_F(ShakeTest, EatingOrSleepingHeIsAskedAgainWithEveryStrongSample) {
    for (bool eating : {true, false}) {
        SCOPED_TRACE(eating ? "eating" : "sleeping");
        character = {};
        character.reacting = true;  // the routine is a reaction, and he still listens
        character.eating = eating;
        character.sleeping = !eating;
        hold(STRONG, 2000);
        // Every strong sample after the first 1500 ms: 1520 to 1980.
        EXPECT_EQ(callsOf("shaking"), 24);
        hold(STILL, 1000);
        // The same t=2680ms is a short shake when the shaking has begun; here it never did, so
        // neither nausea nor dizziness follows.
        EXPECT_EQ(machine.console.lines.back(), "[shake detector] shake time too short, t=2680ms");
        EXPECT_EQ(character.calls.size(), 24u);
    }
}

TEST_F(ShakeTest, NoShakeIsWatchedWhileHeReactsLiesOnTheGlassOrHangs) {
    struct Case {
        const char* name;
        // A pointer to the member lets one loop body set and clear a different flag in each case.
        bool test::FakeMotionCharacter::*flag;
    };
    const Case cases[] = {{"reacting", &test::FakeMotionCharacter::reacting},
                          {"lying", &test::FakeMotionCharacter::fallOnScreen},
                          {"hanging", &test::FakeMotionCharacter::hangFromScreen}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        character = {};
        // Less than 1500 ms, so that a shake is open but no call has been made when the flag goes
        // up.
        hold(STRONG, 1000);
        ASSERT_TRUE(detector.startShakeTime());
        character.*c.flag = true;
        // One sample under the flag is enough to drop the open shake, without a judgement.
        hold(STRONG, 20);
        EXPECT_FALSE(detector.startShakeTime());
        EXPECT_EQ(detector.lastShakeTime(), 0);
        hold(STRONG, 2000);
        EXPECT_TRUE(character.calls.empty());
        character.*c.flag = false;
        hold(STILL, 1000);
    }
}

TEST_F(ShakeTest, ADisabledDetectorWatchesNoNewShakeButJudgesARunningSway) {
    detector.enabled = false;
    hold(STRONG, 2000);
    hold(STILL, 1000);
    EXPECT_TRUE(lines().empty());
    EXPECT_TRUE(character.calls.empty());

    detector.enabled = true;
    // The samples run to 1580 ms, past the 1520 that starts the shaking, so the detector is
    // switched off in the middle of it.
    hold(STRONG, 1600);
    ASSERT_EQ(character.calls, (std::vector<std::string>{"shaking"}));
    detector.enabled = false;  // a dialog opens
    // Strong samples still prolong the running shake: the last comes at 1980 ms, and 1980 + 700
    // gives the 2680 below.
    hold(STRONG, 400);
    hold(STILL, 1000);
    EXPECT_EQ(character.calls, (std::vector<std::string>{"shaking", "nausea"}));
    EXPECT_EQ(lines().back(), "[shake detector] short shake detected, t=2680ms");
}

TEST_F(ShakeTest, SamplesThatAreNotNumbersAreLeftOut) {
    hold(STRONG, 1000);
    const double nan = std::numeric_limits<double>::quiet_NaN();
    AccelSample broken = STILL;
    broken.yInstant = nan;
    // These run from 1000 to 1980 ms. Taken as still samples they would have closed the shake at
    // 1680; left out, they leave it open until the real still sample at 2100.
    hold(broken, 1000);
    broken.yInstant = std::numeric_limits<double>::infinity();
    hold(broken, 100);
    EXPECT_TRUE(detector.startShakeTime());
    EXPECT_EQ(lines().size(), 1u);
    hold(STILL, 20);
    EXPECT_EQ(lines().back(), "[shake detector] shake time too short, t=2100ms");
}

}  // namespace
}  // namespace dz
