/*
 * Feeds scripted touch-downs, moves and lifts to a gesture detector and checks what comes of them:
 * fingerprints, trails, the character's animation and the detector's own state and finger counts.
 * The tests take detector, character and clock from the fixture and let time pass through wait, so
 * limits can be probed one millisecond or one frame to either side. Several tests run a table of
 * cases on one fixture, so each pass has to leave or restore a known start. The last test builds
 * its own world, because it needs an asset folder without the fingerprint picture.
 */
#include <algorithm>

#include "touch_rig.h"

namespace dz {
namespace {

using test::TouchTest;

// A hold here counts as background: the table below expects a print after 1000 ms, against 1700 ms
// on the character.
constexpr Point PLAIN_BACKGROUND{20, 60};

TEST_F(TouchTest, FingerprintsNeedAStillFingerLongEnough) {
    freeze();
    Rect head = layerRect("layer_head");
    Point onHead{head.left + head.width / 2, head.top + 3};
    ASSERT_TRUE(dezevod->containsPoint(onHead.x, onHead.y));
    // A hold on the shirt starts a fart instead of leaving a print, so the point has to miss that
    // layer or the 1700 ms row would meet the wrong gesture.
    ASSERT_FALSE(dezevod->containsPointAt(onHead.x, onHead.y, "layer_tshirt", 15));
    struct Case {
        const char* what;
        Point at;
        double holdMs;
        double path;  // moved to the right and back by half of it
        std::size_t prints;
    };
    const Case cases[] = {
        {"background, 999 ms", PLAIN_BACKGROUND, 999, 0, 0},
        {"background, 1000 ms", PLAIN_BACKGROUND, 1000, 0, 1},
        {"on him, 1699 ms", onHead, 1699, 0, 0},
        {"on him, 1700 ms", onHead, 1700, 0, 1},
        {"background, 20-point path", PLAIN_BACKGROUND, 1000, 20, 1},
        {"background, 21-point path", PLAIN_BACKGROUND, 1000, 21, 0},
        {"control panel strip", {20, WORLD_HEIGHT}, 3000, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The expected counts are absolute, so each row needs a character without the prints of
        // earlier rows.
        renewCharacter();  // fewer than three prints: he never cleans here
        freeze();
        down(c.at.x, c.at.y);
        // A path of 21 goes 10.5 points out and 10.5 back. The finger ends where it began, so that
        // row gets no print only if the travelled length counts, not the distance from the start.
        if (c.path > 0) {
            move(c.at.x + c.path / 2, c.at.y);
            move(c.at.x, c.at.y);
        }
        wait(c.holdMs);
        // Counted before the lift, so that a print which comes only with or after the lift fails
        // the first check.
        std::size_t held = dezevod->fingerprintImages().size();
        up(c.at.x, c.at.y);
        wait(2000);
        EXPECT_EQ(held, c.prints);
        EXPECT_EQ(dezevod->fingerprintImages().size(), c.prints);  // none after the lift
    }
}

TEST_F(TouchTest, AFingerprintIsCentredOnTheTouchDownPoint) {
    down(PLAIN_BACKGROUND.x, PLAIN_BACKGROUND.y);
    // The drift of 8 points stays within the 20 that still leave a print, and it separates the two
    // candidate centres: x has to be 20, not 28.
    move(PLAIN_BACKGROUND.x + 8, PLAIN_BACKGROUND.y);
    wait(LEAVE_FINGERPRINT_ON_BACKGROUND_MIN_TIME_DELTA);
    ASSERT_EQ(dezevod->fingerprintImages().size(), 1u);
    const DisplayObject& print = *dezevod->fingerprintImages().front();
    EXPECT_DOUBLE_EQ(print.x, PLAIN_BACKGROUND.x);
    EXPECT_DOUBLE_EQ(print.y, PLAIN_BACKGROUND.y);
    EXPECT_GE(print.rotation, 0);
    EXPECT_LE(print.rotation, 360);
    EXPECT_EQ(print.parent(), prints.get());
}

TEST_F(TouchTest, AHoldOnTheShirtFartsInsteadOfLeavingAPrint) {
    freeze();
    Point shirt = centreOf("layer_tshirt");
    down(shirt.x, shirt.y);
    // One millisecond short of the limit he still breathes, and the next one starts the fart, so
    // the limit itself counts as long enough.
    wait(TRIGGER_FART_TIME_DELTA - 1);
    EXPECT_EQ(current(), BREATHE_FRONT);
    wait(1);
    EXPECT_EQ(detector->state(), STATE_FART);
    EXPECT_EQ(current(), FART_PART1_FRONT);
    move(shirt.x + 40, shirt.y);  // ignored while the fart is held
    EXPECT_EQ(detector->state(), STATE_FART);
    // These 3000 ms take the hold well past the 1700 ms that leave a print elsewhere on him, which
    // gives the check for no prints its weight.
    wait(3000);
    up(shirt.x + 40, shirt.y);
    EXPECT_EQ(current(), FART_PART2_FRONT);
    EXPECT_EQ(detector->state(), STATE_IDLE);
    EXPECT_TRUE(dezevod->fingerprintImages().empty());
    EXPECT_TRUE(waitFor(BREATHE_FRONT, 10000));
}

TEST_F(TouchTest, AFingerInTheControlPanelAreaResetsTheDetector) {
    struct Case {
        double y;
        std::size_t fingersLeft;
    };
    // The boundary belongs to the panel: one point above it the finger stays recorded, exactly on
    // it the move empties the detector.
    for (const Case& c : {Case{TOUCH_AREA_MAX_Y - 1, 1}, Case{TOUCH_AREA_MAX_Y, 0}}) {
        SCOPED_TRACE(c.y);
        down(20, 300);
        move(20, c.y);
        EXPECT_EQ(detector->fingerCount(), c.fingersLeft);
        // After the reset the finger's events belong to no finger: they reset again.
        move(20, 300);
        // In the first row this is an ordinary lift, in the second an event of an unknown finger.
        // Both have to end with nothing recorded.
        up(20, 300);
        EXPECT_EQ(detector->fingerCount(), 0u);
        EXPECT_EQ(detector->gestureFingerCount(), 0);
        EXPECT_EQ(detector->state(), STATE_IDLE);
    }
}

TEST_F(TouchTest, IllegalEventsResetEverything) {
    down(20, 60, 1);
    down(40, 60, 2);
    ASSERT_EQ(detector->fingerCount(), 2u);
    down(20, 60, 1);  // a second touch-down for a finger that is down
    // The reset takes finger 2 along although only finger 1 broke the sequence, which makes the
    // move of finger 2 below illegal as well.
    EXPECT_EQ(detector->fingerCount(), 0u);
    EXPECT_EQ(detector->gestureFingerCount(), 0);
    move(25, 60, 2);  // a finger that is no longer recorded
    EXPECT_EQ(detector->fingerCount(), 0u);
    // The two fingers held still long enough, but their fingerprint timers went with the reset.
    wait(LEAVE_FINGERPRINT_ON_BACKGROUND_MIN_TIME_DELTA);
    EXPECT_TRUE(dezevod->fingerprintImages().empty());
}

TEST_F(TouchTest, StaleFingersAreDroppedAfterASecondWithoutEvents) {
    struct Case {
        double quietMs;
        std::size_t fingers;
    };
    // After exactly the allowed quiet time finger 1 still counts and the second touch makes two.
    // One millisecond more and finger 1 is dropped, leaving only the new one.
    for (const Case& c :
         {Case{TOUCH_MAX_INACTIVE_TIME_DELTA, 2}, Case{TOUCH_MAX_INACTIVE_TIME_DELTA + 1, 1}}) {
        SCOPED_TRACE(c.quietMs);
        // No finger is lifted in this loop. Without the reset the second pass would press finger 1
        // while it is still down, an illegal event that clears the detector.
        detector->reset();
        down(20, 60, 1);
        wait(c.quietMs);
        down(60, 60, 2);
        EXPECT_EQ(detector->fingerCount(), c.fingers);
        EXPECT_EQ(detector->gestureFingerCount(), static_cast<int>(c.fingers));
    }
}

TEST_F(TouchTest, DisabledDetectorDropsEventsUntouched) {
    detector->disable();
    EXPECT_FALSE(detector->isEnabled());
    EXPECT_FALSE(detector->touch({1, 20, 60, TouchPhase::Began, 20, 60, 0}));
    EXPECT_EQ(detector->fingerCount(), 0u);
    EXPECT_EQ(detector->lastTouchEventTime(), 0);
    detector->enable();
    // Moves the clock to 100, so the time of an accepted event differs from the 0 that the dropped
    // one left.
    wait(100);
    EXPECT_TRUE(detector->touch({1, 20, 60, TouchPhase::Began, 20, 60, 0}));
    EXPECT_EQ(detector->lastTouchEventTime(), 100);
}

TEST_F(TouchTest, MovesKeepAtMostThreeHundredAndOnePoints) {
    down(20, 60);
    // The target alternates between x 20 and 21. The last pass has i = 399, which is odd, so the
    // finger ends at 21.
    for (int i = 0; i < 400; ++i)
        move(20 + (i % 2), 60);
    const TouchFinger* f = detector->finger(1);
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(f->points.size(), FINGER_MAX_POINTS + 1);
    EXPECT_DOUBLE_EQ(f->points.back().x, 21);  // the last point follows the finger
}

TEST_F(TouchTest, TheTrailFadesAndGoes) {
    down(20, 60);
    move(60, 60);
    std::size_t drawn = layer->numChildren();
    // The trail is the newest child of the layer and therefore the last one. The reference is not
    // used after the final wait, when the layer has let the trail go.
    auto& trail = static_cast<LineShape&>(layer->child(drawn - 1));
    EXPECT_DOUBLE_EQ(trail.stroke.width, 10);
    wait(HIGHLIGHT_TOUCH_FADE_OUT_TIME_DELTA / 2);
    EXPECT_GT(trail.stroke.width, 0);
    EXPECT_LT(trail.stroke.width, 10);
    EXPECT_GT(trail.alpha, 0);
    EXPECT_LT(trail.alpha, 1);
    wait(HIGHLIGHT_TOUCH_FADE_OUT_TIME_DELTA / 2 + 2 * FRAME_PERIOD_MS);
    EXPECT_EQ(layer->numChildren(), drawn - 1);
}

TEST_F(TouchTest, LiftingAFingerEndsWhatTheFingersWereDoing) {
    struct Case {
        GestureState state;
        const char* animation;  // what the lift plays
        bool reversed;
    };
    // A lift during a start phase plays that same animation backwards, while a lift from the loop
    // plays the loop animation forwards.
    const Case cases[] = {
        {STATE_PRESS_FLAT_START, PRESS_FLAT_START_FRONT, true},
        {STATE_STRETCH_START, STRETCH_START_FRONT, true},
        {STATE_STRETCH_LOOP, STRETCH_LOOP_FRONT, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.animation);
        dezevod->stopAndPlayBreathing();
        down(20, 60, 1);
        down(60, 60, 2);
        // The probe puts the detector into the state directly, so the two fingers need not perform
        // the real gesture.
        TouchGestureDetectorProbe::enter(*detector, c.state);  // the multi-finger gesture
        up(60, 60, 2);
        EXPECT_EQ(current(), c.animation);
        EXPECT_EQ(timeline().isPlayReverse, c.reversed);
        EXPECT_EQ(detector->state(), STATE_IDLE);
        EXPECT_EQ(detector->gestureFingerCount(), 2);  // it drops only with the last finger
        up(20, 60, 1);
        EXPECT_EQ(detector->gestureFingerCount(), 0);
        wait(3000);
    }
}

TEST_F(TouchTest, AResetLeavesThePendingEndOfStrokingAlone) {
    freeze();
    strokeShirt();
    ASSERT_EQ(detector->state(), STATE_STROKE_BELLY);
    down(20, 60, 2);  // a touch-down ends the stroke: breathing 800 ms later
    EXPECT_EQ(detector->state(), STATE_STROKE_BELLY);
    detector->reset();
    EXPECT_EQ(detector->state(), STATE_IDLE);
    // One frame before the delay is over he still scratches, and with that frame he breathes. If
    // the reset cancelled the pending end, he would go on scratching.
    wait(STOP_STROKE_BELLY_DELAY - FRAME_PERIOD_MS);
    EXPECT_EQ(current(), SCRATCH_BELLY_FRONT);
    wait(FRAME_PERIOD_MS);
    EXPECT_EQ(current(), BREATHE_FRONT);
}

TEST(FingerprintPicture, AMissingOneIsLoggedAndLeavesNoPrint) {
    test::TempDir assets, documents;  // an asset set without the picture
    headless::HeadlessPlatform machine{assets.path(), documents.path()};
    Configuration configuration{machine.files, machine.console};
    test::CharacterWorld world{machine, configuration};
    std::unique_ptr<Dezevod> dezevod = world.newCharacter();
    dezevod->stopAndPlayBreathing();
    auto prints = newGroup(machine.engine.stage());
    // Declared last and so destroyed first, before the group and the character it was given.
    auto detector = newTouchGestureDetector(machine.platform(), *world.layer, *prints, *dezevod,
                                            nullptr, world.orientation);
    detector->touch({1, 20, 60, TouchPhase::Began, 20, 60, 0});
    machine.wait(LEAVE_FINGERPRINT_ON_BACKGROUND_MIN_TIME_DELTA);
    EXPECT_TRUE(dezevod->fingerprintImages().empty());
    EXPECT_EQ(prints->numChildren(), 0u);
    const std::string expected =
        "[touch gesture detector] ERROR fingerprint picture missing: " +
        machine.files.assetPath(std::string(UI_PIC_DIR) + "fingerprint.png");
    const auto& lines = machine.console.lines;
    // The complaint has to appear exactly once for this hold and name the full asset path.
    EXPECT_EQ(std::count(lines.begin(), lines.end(), expected), 1);
}

}  // namespace
}  // namespace dz
