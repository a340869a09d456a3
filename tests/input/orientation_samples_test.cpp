// The orientation controller's sample handling, against a character that records his calls.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "input/orientation.h"
#include "motion_fake.h"
#include "platform/headless/headless_platform.h"

namespace dz {
namespace {

constexpr double DEG = M_PI / 180;
constexpr double SAMPLE_MS = 20;  // 50 samples per second
const double NaN = std::numeric_limits<double>::quiet_NaN();
const double INF = std::numeric_limits<double>::infinity();

// The instant part defaults to zero, so cases about gravity alone carry no flick.
AccelSample sampleOf(double gx, double gy, double gz, double ix = 0, double iy = 0, double iz = 0) {
    AccelSample s;
    s.xGravity = gx, s.yGravity = gy, s.zGravity = gz;
    s.xInstant = ix, s.yInstant = iy, s.zInstant = iz;
    return s;
}

// Gravity of the upright phone turned in the screen plane by `degrees`, clockwise as the player
// sees it.
AccelSample rolled(double degrees) {
    // At 0 degrees this is (0, -1), at 30 about (0.5, -0.87), and at 90 about (1, 0), which is the
    // vector of landscapeRight. Negative degrees lean toward landscapeLeft.
    return sampleOf(std::sin(degrees * DEG), -std::cos(degrees * DEG), 0);
}

// Drives one controller with hand-made samples on the headless clock. The controller is bound to
// the `character` member, so tests that loop over cases assign `{}` to it in place and the binding
// stays valid. `dir` comes before `machine`, which needs its path, and `machine` before
// `controller`.
class OrientationSamplesTest : public ::testing::Test {
  protected:
    OrientationSamplesTest() {
        bind();
        controller.setLog([this](const std::string& text) { logs.push_back(text); });
    }

    void bind() {
        // The first callback is the one for the vine swing and the second the one for the kendama.
        // Both merely count, so a test can tell that a trick was started without running it.
        controller.setCharacter(character, {[this] { ++tarzanCalls; }, [this] { ++kendamaCalls; }});
    }

    void feed(const AccelSample& s) { controller.accelerometer(s); }
    // Samples at 50 per second for `ms`, as the runner's `hold` sends them.
    void hold(const AccelSample& s, double ms) {
        // The sample is sent before the wait, so none falls on the end of the span. `hold(s, 580)`
        // sends 29 samples, the last at 560 ms, and leaves the clock at 580. Tests that need a
        // sample right on a limit feed it separately.
        for (double t = 0; t < ms; t += SAMPLE_MS) {
            feed(s);
            machine.wait(SAMPLE_MS);
        }
    }
    void waitUntil(double t) { machine.wait(t - machine.engine.now()); }
    // Lying on the glass or hanging from it in `orientation`, with the hold-off passed.
    void enter(const OrientationRecord& orientation, bool fallen) {
        // Puts the state in place directly, without samples, so `calls` stays empty and whatever a
        // test finds there came from its own samples. The target of 1000 is an absolute time: a
        // loop that is already past it has to let the hold-off run by itself.
        controller.current = &orientation;
        character.fallOnScreen = fallen;
        character.hangFromScreen = !fallen;
        waitUntil(1000);
    }
    const OrientationRecord* recordNamed(const std::string& name) const {
        for (const OrientationRecord* r :
             {&controller.portrait, &controller.portraitUpsideDown, &controller.landscapeLeft,
              &controller.landscapeRight, &controller.faceUp, &controller.faceDown})
            if (r->o == name)
                return r;
        // Null means no such name. The results point into the controller, so they can be compared
        // by address with what `calcOrientation` returns and assigned to `current`.
        return nullptr;
    }

    test::TempDir dir;
    headless::HeadlessPlatform machine{dir.path(), dir.path()};
    test::FakeMotionCharacter character;
    OrientationController controller{machine.platform(), nullptr};
    std::vector<std::string> logs;
    int tarzanCalls = 0, kendamaCalls = 0;
};

// Each case starts from portrait and needs a single sample. Quarter turns make him tumble,
// mirrored for -90, and the half turn makes him fall down.
TEST_F(OrientationSamplesTest, AnUprightTurnTurnsTheWorldAndHeTumblesOrFalls) {
    struct Case {
        AccelSample gravity;
        const char* orientation;
        double angle;
        const char* call;
    };
    const Case cases[] = {
        {sampleOf(-1, 0, 0), "landscapeLeft", 90, "tumble"},
        {sampleOf(1, 0, 0), "landscapeRight", -90, "tumble mirrored"},
        {sampleOf(0, 1, 0), "portraitUpsideDown", 180, "fallDown"},
    };
    for (bool reacting : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.orientation) + (reacting ? ", reacting" : ""));
            character = {};
            character.reacting = reacting;
            controller.current = &controller.portrait;
            // Sets the last change exactly one hold-off back. Reaching the limit is enough, so the
            // very next sample may turn the world without any waiting.
            controller.lastChangeTime = machine.engine.now() - ORIENTATION_CHANGE_MIN_TIME_DELTA;
            logs.clear();
            feed(c.gravity);
            EXPECT_EQ(controller.current->o, c.orientation);
            EXPECT_EQ(character.turns, (std::vector<double>{c.angle}));
            // While he reacts the world still turns, but he neither tumbles nor falls.
            EXPECT_EQ(character.calls,
                      reacting ? std::vector<std::string>{} : std::vector<std::string>{c.call});
            // The angle goes through int because `std::to_string` of a double would print
            // 90.000000.
            EXPECT_EQ(logs, (std::vector<std::string>{
                                std::string("change orientation from portrait to ") + c.orientation,
                                "world rotation " + std::to_string(static_cast<int>(c.angle)) +
                                    " degrees"}));
            EXPECT_DOUBLE_EQ(controller.lastChangeTime, machine.engine.now());
        }
    }
}

// `lastChangeTime` decides both refusals: a sample at 780 is too early and one at 800 turns the
// world, and from that turn on the next one is possible at 1600.
TEST_F(OrientationSamplesTest, NoTurnWithinTheHoldOffAfterTheLastChange) {
    // The hold-off counts from the start too.
    waitUntil(780);
    feed(sampleOf(-1, 0, 0));
    EXPECT_TRUE(controller.isPortrait());
    waitUntil(800);
    feed(sampleOf(-1, 0, 0));
    EXPECT_TRUE(controller.isLandscapeLeft());
    // Turned back within 800 ms: nothing until the first sample 800 ms after the turn.
    waitUntil(1200);
    // Sends samples from 1200 to 1560, all less than 800 ms after the turn at 800.
    hold(sampleOf(0, -1, 0), 380);
    EXPECT_TRUE(controller.isLandscapeLeft());
    waitUntil(1600);
    feed(sampleOf(0, -1, 0));
    EXPECT_TRUE(controller.isPortrait());
    EXPECT_EQ(character.turns, (std::vector<double>{90, -90}));
    EXPECT_EQ(character.calls, (std::vector<std::string>{"tumble", "tumble mirrored"}));
}

// Asks for the recognition alone, without feeding a sample, so `current` and the hold-off play no
// part. The limit for the minor axis lies between 0.391 and 0.407. The same gap shows from the
// landscape side, where y is -0.407 at 66 degrees and -0.391 at 67.
TEST_F(OrientationSamplesTest, GravityIsRecognisedWithinTheBoxesOfTheOrientations) {
    struct Case {
        AccelSample gravity;
        const char* name;  // empty: none
    };
    const Case cases[] = {
        {rolled(0), "portrait"},
        {rolled(23), "portrait"},  // x 0.391
        {rolled(24), ""},          // x 0.407: neither portrait nor landscape
        {rolled(66), ""},
        {rolled(67), "landscapeRight"},
        {rolled(-67), "landscapeLeft"},
        {rolled(180), "portraitUpsideDown"},
        {sampleOf(0, 0, -1), "faceUp"},
        {sampleOf(0, 0, -0.31), "faceUp"},
        {sampleOf(0.3, 0.3, 0.5), "faceDown"},
        {sampleOf(0, 0, 0), ""},
    };
    for (const Case& c : cases) {
        const AccelSample& g = c.gravity;
        SCOPED_TRACE(std::to_string(g.xGravity) + " " + std::to_string(g.yGravity) + " " +
                     std::to_string(g.zGravity));
        const OrientationRecord* o = controller.calcOrientation(g.xGravity, g.yGravity, g.zGravity);
        // An empty name stands for null: gravity between the boxes belongs to no record. Otherwise
        // the very same record is expected, not an equal copy.
        EXPECT_EQ(o, *c.name ? recordNamed(c.name) : nullptr);
    }
}

// The sign is opposite to the roll: 30 degrees clockwise reads -30. Only the part of gravity in
// the screen plane counts, so (0.5, -0.5, 0.94) reads 45 degrees despite its large z. The values
// just past 1 are here because the arc cosine of such a number is not a number.
TEST_F(OrientationSamplesTest, TheTiltIsSignedAndNeverNotANumber) {
    struct Case {
        AccelSample gravity;
        double angle;
    };
    const Case cases[] = {
        {rolled(30), -30},
        {rolled(-30), 30},
        {sampleOf(0.5, -0.5, 0.94), -45},  // still measured below 0.95
        {sampleOf(0.3, 0, 0.95), 0},       // lying: not measured
        {sampleOf(0, 0, 0), 0},            // free fall: no direction
        {sampleOf(0, 0, 0.5), 0},          // gravity only along z
        {sampleOf(0, -1.0000001, 0), 0},   // a cosine rounded past 1
        {sampleOf(0, 1.0000001, 0), 180},
    };
    for (const Case& c : cases) {
        const AccelSample& g = c.gravity;
        SCOPED_TRACE(std::to_string(g.xGravity) + " " + std::to_string(g.yGravity) + " " +
                     std::to_string(g.zGravity));
        controller.current = &controller.portrait;
        // Starts the hold-off anew, so `current` stays portrait and each angle is measured against
        // the same upright, even for the phone held upside down.
        controller.lastChangeTime = machine.engine.now();  // nothing turns
        feed(g);
        // Size and sign are checked apart: a negative zero passes as 0, while -180 in place of 180
        // would fail.
        EXPECT_NEAR(std::abs(controller.angleToGravity()), std::abs(c.angle), 1e-6);
        EXPECT_EQ(controller.angleToGravity() < 0, c.angle < 0);
        EXPECT_FALSE(std::isnan(controller.angleToGravity()));
    }
}

// The 600 ms run from the moment the phone left the upright position at 1000. A face-down sample
// at 1599 does nothing and the one at 1600 makes him fall.
TEST_F(OrientationSamplesTest, HeFallsOntoTheGlassAfterSixHundredMillisecondsFaceDown) {
    feed(rolled(0));  // upright at 0
    waitUntil(1000);
    feed(rolled(0));  // the last upright sample
    hold(sampleOf(0, 0, 1), 580);
    waitUntil(1599);
    feed(sampleOf(0, 0, 1));
    EXPECT_TRUE(character.calls.empty());
    waitUntil(1600);
    feed(sampleOf(0, 0, 1));
    EXPECT_EQ(character.calls, (std::vector<std::string>{"fallOnScreen"}));
    EXPECT_TRUE(character.fallOnScreen);
    EXPECT_FALSE(character.hangFromScreen);
    EXPECT_DOUBLE_EQ(controller.lastChangeTime, 1600);
    // Two clocks are kept apart: the detection time stays where the phone left upright, while
    // `lastChangeTime` moves to the fall and starts a new hold-off.
    EXPECT_DOUBLE_EQ(controller.detectChangeTime(), 1000);
}

TEST_F(OrientationSamplesTest, NoFallOrHangWhileHeReactsOrSulks) {
    struct Case {
        const char* name;
        bool test::FakeMotionCharacter::*flag;
    };
    // Pointers to members let one loop raise a different flag for each case on an otherwise fresh
    // character.
    const Case cases[] = {{"reacting", &test::FakeMotionCharacter::reacting},
                          {"about to sulk", &test::FakeMotionCharacter::aboutToOffended},
                          {"sulking", &test::FakeMotionCharacter::offended}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        character = {};
        character.*c.flag = true;
        // The 2000 ms each way outlast the hold-off counted from here, the 600 ms for a fall and
        // the 1200 ms for a hang, so the raised flag is what keeps him in place.
        controller.lastChangeTime = machine.engine.now();
        hold(sampleOf(0, 0, 1), 2000);
        hold(sampleOf(0, 0, -1), 2000);
        EXPECT_TRUE(character.calls.empty());
        EXPECT_FALSE(character.fallOnScreen);
        EXPECT_FALSE(character.hangFromScreen);
    }
}

TEST_F(OrientationSamplesTest, HeHangsOnlyFromANearlyFlatPhoneFaceUp) {
    feed(rolled(0));
    waitUntil(1000);
    feed(rolled(0));
    // At -0.96 he does not hang, and the 1200 ms keep running.
    hold(sampleOf(0.28, 0, -0.96), 1400);
    EXPECT_TRUE(character.calls.empty());
    // The flatness limit lies between 0.96 and 0.98. By now 1400 ms have passed face up, so a
    // single flat enough sample is sufficient and no new wait begins.
    feed(sampleOf(0.2, 0, -0.98));
    EXPECT_EQ(character.calls, (std::vector<std::string>{"hangFromScreen"}));
    EXPECT_TRUE(character.hangFromScreen);
    EXPECT_FALSE(character.fallOnScreen);

    // Nearly flat from the start: 1200 ms.
    character = {};
    // Undoes the hold-off that the first hang began, so the second half depends on the 1200 ms
    // alone.
    controller.lastChangeTime = 0;
    waitUntil(5000);
    feed(rolled(0));
    // Samples run from 5000 to 6180, the last one 20 ms short of the limit. The sample after it
    // comes at 6200 and makes him hang.
    hold(sampleOf(0, 0, -0.98), 1200);
    EXPECT_TRUE(character.calls.empty());
    feed(sampleOf(0, 0, -0.98));
    EXPECT_EQ(character.calls, (std::vector<std::string>{"hangFromScreen"}));
}

// Lying or hanging ends when the phone is held in a way that contradicts it. The world turns by
// the angle from the old `current` to the new orientation, or not at all if they are the same. A
// turn made this way brings no tumble: the call list holds just the getting up or landing.
TEST_F(OrientationSamplesTest, HeldUpAgainHeGetsUpOrLandsAndTheWorldTurnsWhereItChanged) {
    struct Case {
        const char* state;
        bool fallen;
        const char* current;
        AccelSample gravity;
        std::vector<double> turns;
        std::vector<std::string> calls;
        const char* log;  // empty: still lying or hanging
    };
    const Case cases[] = {
        {"lying, portrait, face up",
         true,
         "portrait",
         sampleOf(0, 0, -1),
         {},
         {"leaveFallOnScreen"},
         "revert fall on screen"},
        {"lying, portrait, upright",
         true,
         "portrait",
         rolled(0),
         {},
         {"leaveFallOnScreen"},
         "revert fall on screen"},
        // From portrait, a landscape phone does not end the fall: he slides instead.
        {"lying, portrait, landscape",
         true,
         "portrait",
         sampleOf(-1, 0, 0),
         {},
         {"fallOnScreenMoveLeft"},
         ""},
        {"lying, landscape, portrait",
         true,
         "landscapeLeft",
         rolled(0),
         {-90},
         {"leaveFallOnScreen"},
         "revert fall on screen"},
        {"lying, landscape, upside down",
         true,
         "landscapeLeft",
         rolled(180),
         {90},
         {"leaveFallOnScreen"},
         "revert fall on screen"},
        {"hanging, face down",
         false,
         "portrait",
         sampleOf(0, 0, 1),
         {},
         {"leaveHang"},
         "revert hang from screen"},
        {"hanging, landscape",
         false,
         "portrait",
         sampleOf(1, 0, 0),
         {-90},
         {"leaveHang"},
         "revert hang from screen"},
        {"hanging, face up", false, "portrait", sampleOf(0, 0, -1), {}, {}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.state);
        character = {};
        logs.clear();
        controller.lastChangeTime = machine.engine.now();
        enter(*recordNamed(c.current), c.fallen);
        // `enter` waits for an absolute time that later cases have already passed. This wait lets
        // the 800 ms since `lastChangeTime` run out in each of them.
        machine.wait(1000);
        feed(c.gravity);
        EXPECT_EQ(character.turns, c.turns);
        EXPECT_EQ(character.calls, c.calls);
        // An empty log marks a case in which he stays where he is: nothing is logged and his flag
        // remains set.
        bool ended = *c.log != 0;
        EXPECT_EQ(logs, ended ? std::vector<std::string>{c.log} : std::vector<std::string>{});
        EXPECT_EQ(character.fallOnScreen, c.fallen && !ended);
        EXPECT_EQ(character.hangFromScreen, !c.fallen && !ended);
        if (ended) {
            EXPECT_DOUBLE_EQ(controller.lastChangeTime, machine.engine.now());
        }
    }
}

// The change is set at 1000. The first hold sends its last sample at 1760 and he stays down; the
// second sends one at 1780 and one at 1800, and the latter, 800 ms after the change, gets him up.
TEST_F(OrientationSamplesTest, GettingUpWaitsForTheHoldOff) {
    enter(controller.portrait, true);
    controller.lastChangeTime = machine.engine.now();
    hold(rolled(0), 780);
    EXPECT_TRUE(character.fallOnScreen);
    hold(rolled(0), 40);
    EXPECT_FALSE(character.fallOnScreen);
    EXPECT_EQ(character.calls, (std::vector<std::string>{"leaveFallOnScreen"}));
}

TEST_F(OrientationSamplesTest, TheTiltedGlassMovesHimTowardTheLowerSide) {
    // Gravity of length 1 for a phone tilted by `degrees` from lying flat. Face down at 20 degrees
    // gives a side part of 0.342 and a z of 0.940; negative degrees lower the opposite edge.
    // `alongY` puts the side part on y, which runs from left to right when the phone is in
    // landscape.
    auto tiltedFlat = [](double degrees, bool faceDown, bool alongY) {
        double side = std::sin(degrees * DEG), flat = std::cos(degrees * DEG);
        double z = faceDown ? flat : -flat;
        return alongY ? sampleOf(0, side, z) : sampleOf(side, 0, z);
    };
    struct Case {
        const char* name;
        bool fallen;
        const char* current;
        AccelSample gravity;
        std::vector<std::string> calls;
    };
    // Lying, he slides at 20 degrees but not at 10; hanging, he holds on at 25 and moves at 35.
    // Left and right are his own: the same lowered edge that sends him right in portrait sends him
    // left in portraitUpsideDown.
    const Case cases[] = {
        {"lying, 10 degrees", true, "portrait", tiltedFlat(10, true, false), {}},
        {"lying, 20 degrees right edge down",
         true,
         "portrait",
         tiltedFlat(20, true, false),
         {"fallOnScreenMoveRight"}},
        {"lying, 20 degrees left edge down",
         true,
         "portrait",
         tiltedFlat(-20, true, false),
         {"fallOnScreenMoveLeft"}},
        {"lying upside down",
         true,
         "portraitUpsideDown",
         tiltedFlat(20, true, false),
         {"fallOnScreenMoveLeft"}},
        {"lying in landscape left",
         true,
         "landscapeLeft",
         tiltedFlat(20, true, true),
         {"fallOnScreenMoveLeft"}},
        {"lying in landscape right",
         true,
         "landscapeRight",
         tiltedFlat(20, true, true),
         {"fallOnScreenMoveRight"}},
        {"hanging, 25 degrees", false, "portrait", tiltedFlat(25, false, false), {}},
        {"hanging, 35 degrees right edge down",
         false,
         "portrait",
         tiltedFlat(35, false, false),
         {"hangMoveRight"}},
        {"hanging, 35 degrees left edge down",
         false,
         "portrait",
         tiltedFlat(-35, false, false),
         {"hangMoveLeft"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        character = {};
        enter(*recordNamed(c.current), c.fallen);
        feed(c.gravity);
        EXPECT_EQ(character.calls, c.calls);
        EXPECT_TRUE(character.turns.empty());
    }
    // No second slide is asked for while he slides.
    character = {};
    enter(controller.portrait, true);
    // The fake does not raise this flag when a slide is requested, so the test does. At 40 degrees
    // the tilt alone would be enough for a slide.
    character.fallOnScreenMoving = true;
    feed(tiltedFlat(40, true, false));
    EXPECT_TRUE(character.calls.empty());
}

TEST_F(OrientationSamplesTest, ALockedControllerIgnoresSamplesButTheGamesOwnSimulationGoesThrough) {
    waitUntil(1000);
    controller.orientationLocked = true;
    // One second upside down is longer than the hold-off, so the lock is what holds the world.
    hold(rolled(180), 1000);
    EXPECT_TRUE(controller.isPortrait());
    EXPECT_TRUE(character.turns.empty());
    controller.orientationLocked = false;
    // The vine swing's own lock holds the world the same way.
    controller.swingLocked = true;
    // Enough time has passed for a turn, which the same sample proves once `swingLocked` is
    // cleared.
    feed(rolled(180));
    EXPECT_TRUE(controller.isPortrait());
    controller.swingLocked = false;
    feed(rolled(180));
    EXPECT_TRUE(controller.isPortraitUpsideDown());

    // Lying on the glass in landscape under a lock: the current orientation gets him up in
    // place, then portrait turns the world, hold-off or not.
    character = {};
    enter(controller.landscapeLeft, true);
    controller.lastChangeTime = machine.engine.now();
    controller.orientationLocked = true;
    // A sample would be stopped twice here, by the lock and by the fresh hold-off; `simulate`
    // passes both. Two calls are needed to reach portrait: the first ends the fall and the second
    // turns the world by -90.
    controller.simulate(*controller.current);
    EXPECT_EQ(character.calls, (std::vector<std::string>{"leaveFallOnScreen"}));
    EXPECT_FALSE(character.fallOnScreen);
    controller.simulate(controller.portrait);
    EXPECT_TRUE(controller.isPortrait());
    EXPECT_EQ(character.turns, (std::vector<double>{-90}));
    // A simulated orientation also replaces the stored gravity with the vector of its record, here
    // the y of portrait.
    EXPECT_EQ(controller.gravityVect().y, -1);
}

// One bad value among the six discards the whole sample, even a bad instant value beside good
// gravity. The valid sample at 1000 supplies the state that has to survive: stored gravity, tilt
// and detection time.
TEST_F(OrientationSamplesTest, SamplesThatAreNotNumbersChangeNothingAndAreNotStored) {
    waitUntil(1000);
    feed(rolled(30));
    const double detected = controller.detectChangeTime();
    const double angle = controller.angleToGravity();
    // Well past the hold-off, so a sample taken by mistake would show at once as a turn to
    // portraitUpsideDown.
    waitUntil(2000);
    for (int field = 0; field < 6; ++field) {
        for (double bad : {NaN, INF, -INF}) {
            SCOPED_TRACE(std::to_string(field) + " " + std::to_string(bad));
            double v[6] = {0, 1, 0, 0, 0, 0};  // upside down: a turn if it were taken
            v[field] = bad;
            feed(sampleOf(v[0], v[1], v[2], v[3], v[4], v[5]));
            EXPECT_TRUE(controller.isPortrait());
            // Exact comparison works because the stored value comes from the same expression in
            // `rolled` and is kept unchanged.
            EXPECT_EQ(controller.gravityVect().x, std::sin(30 * DEG));
            EXPECT_EQ(controller.angleToGravity(), angle);
            EXPECT_EQ(controller.detectChangeTime(), detected);
        }
    }
    EXPECT_TRUE(character.calls.empty());
    // A free-falling phone reads nothing at all: recognised as no orientation, no tilt.
    feed(sampleOf(0, 0, 0));
    EXPECT_TRUE(controller.isPortrait());
    EXPECT_EQ(controller.angleToGravity(), 0);
    EXPECT_TRUE(character.calls.empty());
}

// A leaning phone counts once for each change of side, however long it stays there: 25 samples at
// 40 degrees add 1. At 40 degrees x is 0.643 and y is -0.766, too far over for portrait and not
// far enough for landscape, so the world does not turn meanwhile.
TEST_F(OrientationSamplesTest, FourSideChangesOfTheSwingStartTheVineSwing) {
    waitUntil(1000);
    hold(rolled(40), 500);
    EXPECT_EQ(controller.tarzan().rotCount, 1);
    hold(rolled(-40), 500);
    hold(rolled(40), 500);
    EXPECT_EQ(controller.tarzan().rotCount, 3);
    EXPECT_EQ(tarzanCalls, 0);
    feed(rolled(-40));
    EXPECT_EQ(controller.tarzan().rotCount, 4);
    EXPECT_EQ(tarzanCalls, 1);
    // Starting the swing counts as a change and begins a new hold-off.
    EXPECT_DOUBLE_EQ(controller.lastChangeTime, machine.engine.now());
    // The swing's steps belong to the tricks: the character itself is not called.
    EXPECT_TRUE(character.calls.empty());
}

TEST_F(OrientationSamplesTest, TheSwingCountStartsAgainAfterAQuickChangeOrAPause) {
    // Waits, sends one sample and returns the count after it. A wait of 0 sends a second sample at
    // the same time, which shows that the one before it cleared the count without being counted.
    auto swingAfter = [&](double ms, double degrees) {
        machine.wait(ms);
        feed(rolled(degrees));
        return controller.tarzan().rotCount;
    };
    waitUntil(1000);
    EXPECT_EQ(swingAfter(0, 40), 1);
    EXPECT_EQ(swingAfter(300, -40), 2);
    // A change of side within 200 ms of the last counted one clears the count; the next tilt
    // starts it again.
    EXPECT_EQ(swingAfter(200, 40), 0);
    EXPECT_EQ(swingAfter(0, 40), 1);
    // 201 ms after the last counted change, just past the 200 ms that cleared the count above.
    EXPECT_EQ(swingAfter(201, -40), 2);
    // The upright phone in between changes nothing, nor does a tilt on the same side.
    EXPECT_EQ(swingAfter(100, 10), 2);
    // At -60 degrees he leans further to the same side, but y is still -0.5, so this is not
    // landscape yet and the world stays.
    EXPECT_EQ(swingAfter(100, -60), 2);
    // A pause of 3000 ms since the last counted change clears it.
    EXPECT_EQ(swingAfter(2799, 40), 3);
    // The change before this came 100 + 100 + 2799 = 2999 ms after the last counted one and still
    // added to the count. Here the full 3000 have passed.
    EXPECT_EQ(swingAfter(3000, -40), 0);
    // So does a reaction, and a turn of the world.
    EXPECT_EQ(swingAfter(0, -40), 1);
    // The count stands at 1, and a change of side after 300 ms would make it 2; the reaction
    // clears it instead.
    character.reacting = true;
    EXPECT_EQ(swingAfter(300, 40), 0);
    character.reacting = false;
    EXPECT_EQ(swingAfter(0, 40), 1);
    // Gravity now lies fully along x, so the sample turns the world, and the count goes back to 0
    // rather than up.
    feed(rolled(-90));
    EXPECT_TRUE(controller.isLandscapeLeft());
    EXPECT_EQ(controller.tarzan().rotCount, 0);
    EXPECT_EQ(tarzanCalls, 0);
}

TEST_F(OrientationSamplesTest, FiveFlicksInLandscapeStartTheKendama) {
    // Landscape left, tipped back as a cup-and-ball toy is held.
    const AccelSample tippedBack = sampleOf(-0.643, 0, -0.766);
    // A flick is the tipped-back gravity with a short push along x. The sign of `x` gives its
    // side, and the small z is the same in each flick.
    auto flick = [&](double x) {
        AccelSample s = tippedBack;
        s.xInstant = x;
        s.zInstant = 0.1;
        return s;
    };
    // In portrait flicks are not counted.
    waitUntil(1000);
    // The push is as strong as those counted later; the portrait orientation is what refuses it.
    feed(sampleOf(0, -0.643, -0.766, 0.55, 0, 0.1));
    EXPECT_EQ(controller.kendama().rotCount, 0);
    feed(sampleOf(-1, 0, 0));
    ASSERT_TRUE(controller.isLandscapeLeft());
    // Drops the tumble that the turn into landscape left in `calls`.
    character = {};
    character.playingKendama = true;  // from a game of kendama before
    // Pushes alternate +0.55, -0.55, +0.55, -0.55, with a sample at rest after each. They come 320
    // ms apart, which is well within the 2200 ms a count lasts.
    for (int k = 0; k < 4; ++k) {
        feed(flick(k % 2 ? -0.55 : 0.55));
        machine.wait(SAMPLE_MS);
        feed(tippedBack);
        machine.wait(300);
    }
    EXPECT_EQ(controller.kendama().rotCount, 4);
    // Four flicks, but one call: the mark of an earlier game is cleared a single time in the
    // series.
    EXPECT_EQ(character.calls, (std::vector<std::string>{"clearPlayingKendama"}));
    EXPECT_FALSE(character.playingKendama);
    // Too strong or too weak a flick, or one on the same side, changes nothing.
    feed(flick(0.8));
    feed(flick(0.3));
    // The strength would do, but the fourth flick also went to the negative side.
    feed(flick(-0.5));
    EXPECT_EQ(controller.kendama().rotCount, 4);
    feed(flick(0.55));
    EXPECT_EQ(kendamaCalls, 1);
    // The fifth flick starts the game and empties the count in the same step, whereas the swing's
    // count still reads 4 right after its start.
    EXPECT_EQ(controller.kendama().rotCount, 0);
    EXPECT_DOUBLE_EQ(controller.lastChangeTime, machine.engine.now());

    // A flick count runs out after 2200 ms.
    feed(flick(0.55));
    machine.wait(2220);
    feed(flick(-0.55));
    // The late flick finds the first one expired. It clears the count and is not counted itself,
    // so the result is 0 and not 1.
    EXPECT_EQ(controller.kendama().rotCount, 0);
}

}  // namespace
}  // namespace dz
