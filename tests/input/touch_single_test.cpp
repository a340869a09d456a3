/*
 * Plays gestures of one finger to the detector and checks what they make of the character: his
 * animation, his place and the detector's state. The machine's clock stamps the touches, so the
 * waits between them are part of each gesture. Many tests freeze the animation first, because the
 * points they touch are worked out from layers that would otherwise move. Where only the call
 * matters, a new detector is made with counting steps in place of the character's own. Loops over
 * cases often end with a pause, so that the last tap of one case does not pair with the first of
 * the next.
 */
#include <cmath>
#include <functional>

#include "scenery/background.h"
#include "touch_rig.h"

namespace dz {
namespace {

using test::TouchTest;

// A point beside the character, for taps that should not land on him.
constexpr Point PLAIN_BACKGROUND{20, 60};

TEST_F(TouchTest, TapLimits) {
    struct Case {
        double ms;
        double path;
        bool tap;
    };
    // Both limits are inclusive: 180 ms and 20 points are still a tap, one more of either is not.
    const Case cases[] = {{180, 0, true}, {181, 0, false}, {50, 20, true}, {50, 21, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ms << " ms, " << c.path << " points");
        // Only an accepted tap moves this time on, which tells a tap from a touch that was too
        // long or strayed too far.
        double before = detector->lastTapTime();
        Point p = PLAIN_BACKGROUND;
        down(p.x, p.y);
        // The finger goes out by half the path and the lift at p brings it back: 10 + 10 = 20
        // points, although it ends where it began.
        if (c.path > 0)
            move(p.x + c.path / 2, p.y);
        wait(c.ms);
        up(p.x, p.y);
        EXPECT_EQ(detector->lastTapTime() > before, c.tap);
        wait(1000);
    }
}

class DoubleTapTest : public TouchTest {
  protected:
    // apartMs runs from lift to lift. Each tap lasts 50 ms, so the pause is 50 shorter: for 300 it
    // is 250, and 250 + 50 gives 300 again. It must be at least 50.
    void twoTaps(Point p, double apartMs) {
        tap(p);
        wait(apartMs - 50);
        tap(p);
    }
};

TEST_F(DoubleTapTest, TwoTapsOnTheFaceWithinHalfASecondPunch) {
    freeze();
    Point face = centreOf("layer_head");
    // One millisecond too late, the second tap is no partner of the first but a new first tap, so
    // the state stays at STATE_TAP.
    twoTaps(face, DOUBLE_TAP_MAX_TIME_DELTA + 1);
    EXPECT_EQ(current(), BREATHE_FRONT);
    EXPECT_EQ(detector->state(), STATE_TAP);
    // Lets that open tap run out; otherwise the next one could pair with it.
    wait(1000);
    twoTaps(face, DOUBLE_TAP_MAX_TIME_DELTA);
    EXPECT_EQ(current(), PUNCH_FACE_FRONT);
    EXPECT_EQ(detector->state(), STATE_IDLE);
}

TEST_F(DoubleTapTest, ADoubleTapOnALegOverlappingTheShirtKicks) {
    freeze();
    struct Case {
        const char* leg;
        double mirror;
    };
    for (const Case& c : {Case{"layer_leg_l", 1}, Case{"layer_leg_r", -1}}) {
        SCOPED_TRACE(c.leg);
        // The kick of the previous case has replaced the breathing, and the layer rectangles below
        // are read from the breathing animation, held still.
        dezevod->stopAndPlayBreathing();
        freeze();
        Rect leg = layerRect(c.leg);
        Rect shirt = layerRect("layer_tshirt");
        // Just above the leg's own rectangle, within its 5-point border.
        Point p{leg.left + leg.width / 2, leg.top - 2};
        // The point must lie in both layers, or the test would not show that the leg wins over the
        // shirt.
        ASSERT_TRUE(shirt.contains(p)) << "the leg does not reach into the shirt";
        twoTaps(p, 300);
        EXPECT_EQ(current(), KICK_FOOT_FRONT);
        // One kick animation serves both legs; for layer_leg_r it is mirrored.
        EXPECT_EQ(timeline().group->xScale, c.mirror);
        wait(1000);
    }
}

TEST_F(DoubleTapTest, ASingleTapEndsALoopState) {
    dezevod->stopAndPlayMakeThin();
    ASSERT_TRUE(waitFor(MAKE_THIN_LOOP_FRONT, 10000));
    // One tap is enough here, and it is used up: the state is idle afterwards, not waiting for a
    // second tap.
    tap(centreOf("layer_head"));
    EXPECT_EQ(current(), MAKE_THIN_END_FRONT);
    EXPECT_EQ(detector->state(), STATE_IDLE);
}

class DanceTest : public TouchTest {
  protected:
    // The base class has already made a detector with the default steps; steps are bound when a
    // detector is made, so counting needs a new one.
    DanceTest() { renewDetector(dancing()); }
    TouchGestureDetector::CharacterSteps dancing() {
        TouchGestureDetector::CharacterSteps steps;
        steps.stopAndPlayDanceFast = [this] { ++fast; };
        steps.stopAndPlayDanceSlow = [this] { ++slow; };
        return steps;
    }
    int fast = 0, slow = 0;
};

TEST_F(DanceTest, TheFourthTapInRhythmStartsADance) {
    struct Case {
        double interval;
        int fast, slow;
    };
    // The interval picks the dance: 400 ms is fast, 1000 is slow. 550 and 551 belong to neither,
    // and 150 is too quick for both.
    const Case cases[] = {{400, 1, 0}, {1000, 0, 1}, {550, 0, 0}, {551, 0, 0}, {150, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.interval);
        fast = slow = 0;
        renewDetector(dancing());  // a new rhythm
        for (int i = 0; i < 3; ++i) {
            tap(PLAIN_BACKGROUND);
            // The tap itself takes 50 ms, so the lifts come exactly one interval apart.
            wait(c.interval - 50);
        }
        EXPECT_EQ(fast + slow, 0);  // not before the fourth
        tap(PLAIN_BACKGROUND);
        EXPECT_EQ(fast, c.fast);
        EXPECT_EQ(slow, c.slow);
        EXPECT_EQ(detector->state(), STATE_IDLE);
        if (c.fast + c.slow == 0) {
            // Zero stands for no rhythm under way, so the next tap counts as a first one.
            EXPECT_EQ(detector->dance().lastTapTime, 0);  // the rhythm starts over
        }
        wait(3000);
    }
}

TEST_F(DanceTest, AnIntervalOutOfStepStartsTheRhythmOver) {
    // The first two intervals agree and the third does not: the lifts come at 0, 400, 800 and 1700
    // ms, so the fourth tap starts no dance.
    for (double gap : {400.0, 400.0, 900.0}) {
        tap(PLAIN_BACKGROUND);
        wait(gap - 50);
    }
    tap(PLAIN_BACKGROUND);
    EXPECT_EQ(fast, 0);
    EXPECT_EQ(detector->dance().lastTapTime, 0);
}

class CircleTest : public TouchTest {
  protected:
    CircleTest() {
        TouchGestureDetector::CharacterSteps steps;
        // Each detected circle adds one entry, so the size counts the detections and the value
        // gives the direction.
        steps.stopAndPlayCircle = [this](bool clockwise) { calls.push_back(clockwise); };
        renewDetector(std::move(steps));
    }
    // A finger that goes `turns` of a circle round (cx, cy), one point a frame; `bulge` moves
    // the point halfway round to that factor of the radius.
    void circle(double radius, double turns, bool clockwise, double bulge = 1) {
        const Point c{100, 110};
        const int steps = 60;
        // Gives the finger's place at step i. The screen's y grows downwards, so the sine is
        // subtracted: going counter-clockwise with radius 45, step 15 of a full turn is at (100,
        // 65), above the centre.
        auto at = [&](int i) {
            double a = 2 * M_PI * turns * i / steps * (clockwise ? -1 : 1);
            // Only step 30 of the 60 is moved in or out; its neighbours stay on the circle.
            double r = i == steps / 2 ? radius * bulge : radius;
            return Point{c.x + r * std::cos(a), c.y - r * std::sin(a)};
        };
        down(at(0).x, at(0).y);
        for (int i = 1; i <= steps; ++i) {
            wait(FRAME_PERIOD_MS);
            move(at(i).x, at(i).y);
        }
        up(at(steps).x, at(steps).y);
    }
    std::vector<bool> calls;
};

TEST_F(CircleTest, CirclesAroundTheCentre) {
    freeze();
    struct Case {
        const char* what;
        double radius, turns;
        bool clockwise;
        double bulge;
        bool detected;
    };
    // The bulge cases enclose the nearest distance allowed to a point, between 0.44 and 0.46 of
    // the radius. Three quarters of a circle of radius 60 is as long as a full one of 45 (about
    // 283 points), so it is refused for its open shape and not for a short path.
    const Case cases[] = {
        {"counter-clockwise", 45, 1, false, 1, true},
        {"clockwise", 45, 1, true, 1, true},
        {"reference radius 39", 39, 1, false, 1, false},
        {"a point at 0.44 R", 45, 1, false, 0.44, false},
        {"a point at 0.46 R", 45, 1, false, 0.46, true},
        {"three quarters", 60, 0.75, false, 1, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        calls.clear();
        circle(c.radius, c.turns, c.clockwise, c.bulge);
        ASSERT_EQ(calls.size(), c.detected ? 1u : 0u);
        if (c.detected) {
            EXPECT_EQ(calls.front(), c.clockwise);
        }
        EXPECT_EQ(detector->state(), STATE_IDLE);  // the lift ends the circle state
        wait(1000);
    }
}

TEST_F(TouchTest, StrokingTheShirtScratchesTheBellyUntilShortlyAfterTheLift) {
    freeze();
    Point shirt = strokeShirt();
    EXPECT_EQ(detector->state(), STATE_STROKE_BELLY);
    // The stroking may have him still in the transition or already scratching; either is right.
    EXPECT_TRUE(current() == TRANSITION_SCRATCH_BELLY_FRONT || current() == SCRATCH_BELLY_FRONT)
        << current();
    up(shirt.x, shirt.y);
    EXPECT_EQ(detector->state(), STATE_IDLE);
    // The delay counts from the lift. One frame before its end he still scratches, and the next
    // frame brings the breathing back.
    wait(STOP_STROKE_BELLY_DELAY - FRAME_PERIOD_MS);
    EXPECT_NE(current(), BREATHE_FRONT);
    wait(FRAME_PERIOD_MS);
    EXPECT_EQ(current(), BREATHE_FRONT);
}

TEST_F(TouchTest, SwipingUpFromTheHeadDragsByTheHairAndASlowReleaseDropsHim) {
    Point top = holdByTheHair(150, 10);
    ASSERT_EQ(detector->state(), STATE_DRAG_FROM_HAIR);
    EXPECT_EQ(current(), DRAG_FROM_HAIR_LOOP_FRONT);
    // He hangs at a fixed offset from the finger, so his place follows from the finger's alone.
    EXPECT_DOUBLE_EQ(timeline().x, top.x + DRAG_FROM_HAIR_LEFT_OFFSET);
    EXPECT_DOUBLE_EQ(timeline().y, top.y + DRAG_FROM_HAIR_TOP_OFFSET);
    // Six moves of one point, 100 ms apart, push the quick upward swipe out of the five newest
    // samples. What is left is 4 points in 400 ms, or 10 a second, which is no throw.
    for (int i = 1; i <= 6; ++i) {
        wait(100);
        move(top.x + i, top.y);
    }
    EXPECT_DOUBLE_EQ(timeline().x, top.x + 6 + DRAG_FROM_HAIR_LEFT_OFFSET);
    up(top.x + 6, top.y);
    EXPECT_EQ(current(), DRAG_FROM_HAIR_END_FRONT);
    EXPECT_EQ(detector->state(), STATE_IDLE);
}

TEST_F(TouchTest, AFastReleaseThrowsHimOut) {
    Point top = holdByTheHair(120, 8);
    ASSERT_EQ(detector->state(), STATE_DRAG_FROM_HAIR);
    for (int i = 1; i <= 5; ++i) {
        wait(FRAME_PERIOD_MS);
        move(top.x + 40 * i, top.y);  // 2400 points a second
    }
    // Marked before the lift, so that the switches made by the release are all counted.
    std::size_t from = mark();
    up(top.x + 200, top.y);
    // After a fast release he stays in the hanging loop instead of going to its end animation, and
    // flies off in it.
    EXPECT_EQ(current(), DRAG_FROM_HAIR_LOOP_FRONT);
    double x = timeline().x;
    // Stops at the first frame in which he moves, so the difference below is exactly one step of
    // the flight; ten frames at most keep it from running on if he never moves.
    for (int i = 0; i < 10 && timeline().x == x; ++i)
        wait(FRAME_PERIOD_MS);
    EXPECT_NEAR(timeline().x - x, 90, 1e-9);  // the newest move, scaled to the shortest throw
    ASSERT_TRUE(waitFor(THROW_OUT_MOVING_FRONT, 5000));
    ASSERT_TRUE(waitFor(WALK_SIDE, 10000));
    auto ids = switchesSince(from);
    EXPECT_EQ(ids.front(), DRAG_FROM_HAIR_LOOP_FRONT);
}

TEST_F(TouchTest, ShirtDragTowardsTheWorldsRightHoldsTheRightShoulder) {
    freeze();
    Point shirt = centreOf("layer_tshirt");
    // Mostly upwards, as a drag must be, but 60 points to the right; that sideways part chooses
    // the shoulder he is held by.
    Point to{shirt.x + 60, shirt.y - 130};
    swipe(shirt, to, 10, false);
    ASSERT_EQ(detector->state(), STATE_DRAG_FROM_SHIRT);
    EXPECT_EQ(current(), DRAG_FROM_SHIRT_LOOP_FRONT);
    EXPECT_EQ(timeline().group->xScale, 1);
    EXPECT_DOUBLE_EQ(timeline().x, to.x + DRAG_FROM_SHIRT_LEFT_OFFSET_RIGHT_SHOULDER);
    EXPECT_DOUBLE_EQ(timeline().y, to.y + DRAG_FROM_SHIRT_TOP_OFFSET_RIGHT_SHOULDER);
}

TEST_F(TouchTest, ASidewaysSwipeFromTheHeadIsNoDrag) {
    freeze();
    Point head = centreOf("layer_head");
    // The finger stays down, so the state is read without a lift having reset it.
    swipe(head, {head.x + 150, head.y}, 10, false);
    EXPECT_EQ(detector->state(), STATE_IDLE);
    EXPECT_EQ(current(), BREATHE_FRONT);
}

TEST_F(TouchTest, TheFatCharacterFollowsAHoldingFingerAndRisesAfterTheLift) {
    dezevod->stopAndPlayMakeFat();
    ASSERT_TRUE(waitFor(MAKE_FAT_LOOP_FRONT, 10000));
    Point body = centreOf("layer_tshirt");
    down(body.x, body.y);
    // The touch alone does not take hold of him; this first small move is enough to.
    move(body.x, body.y + 5);
    EXPECT_EQ(detector->state(), STATE_DRAG_MAKE_FAT);
    EXPECT_TRUE(dezevod->isDisableMakeFatRaising());
    // A single jump of the finger: he is put at the finger plus the offsets at once, not moved
    // there gradually.
    move(150, 250);
    EXPECT_DOUBLE_EQ(timeline().x, 150 + DRAG_MAKE_FAT_LEFT_OFFSET);
    EXPECT_DOUBLE_EQ(timeline().y, 250 + DRAG_MAKE_FAT_TOP_OFFSET);
    wait(500);
    EXPECT_DOUBLE_EQ(timeline().y, 250 + DRAG_MAKE_FAT_TOP_OFFSET);  // held: no rising
    up(150, 250);
    // Back to the fat state rather than idle, since he is still fat and only the holding has
    // ended.
    EXPECT_EQ(detector->state(), STATE_MAKE_FAT);
    EXPECT_FALSE(dezevod->isDisableMakeFatRaising());
    wait(500);
    // A smaller y is higher on the screen, so he has begun to rise again.
    EXPECT_LT(timeline().y, 250 + DRAG_MAKE_FAT_TOP_OFFSET);
}

TEST_F(TouchTest, ASidewaysSwipeFromHimForcesAWalkThatWay) {
    struct Case {
        double dx;
        double mirror;  // of the turn: 1 towards the world's left
    };
    for (const Case& c : {Case{-100, 1}, Case{100, -1}}) {
        SCOPED_TRACE(c.dx);
        // The turn of the previous case is still playing, so he is put back to standing before his
        // head is looked up.
        dezevod->stopAndPlayBreathing();
        freeze();
        Point head = centreOf("layer_head");
        swipe(head, {head.x + c.dx, head.y}, 10);
        EXPECT_EQ(current(), WALK_TURN_ROUND);
        EXPECT_EQ(timeline().group->xScale, c.mirror);
        EXPECT_EQ(detector->state(), STATE_IDLE);  // the lift ends the forced-walk state
    }
}

TEST_F(TouchTest, ASwipeTheWayHeWalksStartsTheMoonWalk) {
    int moonDances = 0;
    TouchGestureDetector::CharacterSteps steps;
    steps.stopAndPlayMoonDance = [&] { ++moonDances; };
    renewDetector(std::move(steps));
    dezevod->stopAndPlayWalk(true);
    ASSERT_TRUE(waitFor(WALK_SIDE, 5000));
    ASSERT_TRUE(dezevod->isWalking().second);  // facing the world's left
    swipe({250, 60}, {150, 60}, 10);
    EXPECT_EQ(moonDances, 1);
    // Against his walk, the same swipe leaves the count alone. The bound step only counts, so the
    // first swipe has not changed his walk.
    swipe({150, 60}, {250, 60}, 10);
    EXPECT_EQ(moonDances, 1);
}

TEST_F(TouchTest, DoubleTapsWhileHeEatsSleepsOrHangs) {
    int calls = 0;
    TouchGestureDetector::CharacterSteps steps;
    // One counter serves the three steps; each case compares how many calls were made.
    steps.stopAndPlayEatBurp = [&] { ++calls; };
    steps.stopAndPlaySleepNightSnore = [&] { ++calls; };
    steps.stopAndPlayTouchHangFromScreen = [&] { ++calls; };
    renewDetector(std::move(steps));
    // As the clock starts them: the walk to the table or the bed, then the mark.
    auto lunch = [this] {
        dezevod->stopAndPlayEat();
        dezevod->setEating();
        // False if the animation has not come in time, which ends the test at the ASSERT on
        // enter().
        return waitFor(EAT_PART2_FRONT);
    };
    auto night = [this] {
        dezevod->stopAndPlaySleepNight();
        dezevod->setSleeping();
        return waitFor(SLEEP_NIGHT_LOOP_FRONT);
    };
    auto hang = [this] {
        // Only the mark is set and the animation stays, so he is still in the breathing pose when
        // he is tapped.
        DezevodProbe::setHangFromScreen(*dezevod, true);
        return true;
    };
    auto middleOfHim = [this] {
        return Point{timeline().x + timeline().width / 2, timeline().y + timeline().height / 2};
    };
    auto onHead = [this] { return centreOf("layer_head"); };
    auto plainBackground = [] { return PLAIN_BACKGROUND; };
    auto lowOnHisShirt = [this] {
        Rect body = layerRect("layer_tshirt");
        // Two points above the lower edge of the shirt: still on him, but well away from the head,
        // where a double tap would count.
        return Point{body.left + body.width / 2, body.top + body.height - 2};
    };
    struct Case {
        const char* name;
        std::function<bool()> enter;
        // A function and not a point, because his layers have their places only once enter() has
        // brought him into the state.
        std::function<Point()> at;
        bool onHim;
        int calls;
    };
    const Case cases[] = {
        {"eating, on him", lunch, middleOfHim, true, 1},
        {"eating, beside him", lunch, plainBackground, false, 0},
        {"sleeping, on him", night, middleOfHim, true, 1},
        {"hanging, on his head", hang, onHead, true, 1},
        {"hanging, on his shirt", hang, lowOnHisShirt, true, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        calls = 0;
        dezevod->stopAndPlayBreathing();
        freeze();
        ASSERT_TRUE(c.enter());
        // The freeze before enter() stopped the breathing only; a new animation needs its own.
        freeze();
        const std::string before = current();
        const Point p = c.at();
        // Makes sure the tap lands on or beside him as the case says, since a count of 0 could
        // otherwise come from a missed point.
        ASSERT_EQ(dezevod->containsPoint(p.x, p.y), c.onHim);
        tap(p);
        // With the 50 ms of the second tap the lifts are 150 ms apart, well within a double tap.
        wait(100);
        tap(p);
        EXPECT_EQ(calls, c.calls);
        EXPECT_EQ(detector->state(), STATE_IDLE);
        EXPECT_EQ(current(), before);  // no punch
        // Set by hand for one case, so it is taken back by hand before the next.
        DezevodProbe::setHangFromScreen(*dezevod, false);
        wait(1000);
    }
}

class LampTest : public TouchTest {
  protected:
    LampTest() {
        background->play();
        TouchGestureDetector::CharacterSteps steps;
        steps.stopAndPlayTurnOffLight = [this] { ++lightOffs; };
        renewDetector(std::move(steps), background.get());
    }
    // The centre of the lamp: a layer's position is relative to its timeline, so the timeline's
    // own place is added, then half the size.
    Point lamp() const {
        const Timeline& main = *background->mainTimeline;
        Layer* light = main.getLayer("layer_light");
        EXPECT_NE(light, nullptr);
        Point at = *light->getPosition();
        Size size = *light->getDimension();
        return {main.x + at.x + size.width / 2, main.y + at.y + size.height / 2};
    }
    // Declared before the background, which is built on this group.
    std::shared_ptr<Group> scenery = newGroup(machine.engine.stage());
    std::unique_ptr<Background> background =
        newBackground(machine.platform(), *scenery, configuration);
    int lightOffs = 0;
};

TEST_F(LampTest, ADoubleTapOnTheLampTurnsTheLightOffUnlessHeReacts) {
    freeze();
    Point p = lamp();
    // Off the character, so that the taps can only mean the lamp.
    ASSERT_FALSE(dezevod->containsPoint(p.x, p.y));
    tap(p);
    EXPECT_EQ(detector->state(), STATE_TAP);  // a tap on the lamp is no dance step
    EXPECT_EQ(detector->dance().tapCount, 0);
    wait(100);
    tap(p);
    EXPECT_EQ(lightOffs, 1);
    // Lets the first pair run out, so that the taps below form a pair of their own.
    wait(1000);
    dezevod->stopAndPlayStartPressFlat(false);  // he reacts
    ASSERT_TRUE(dezevod->isPlayReactionAnim());
    tap(p);
    wait(100);
    tap(p);
    // The same double tap as before, but the count stays at 1 while he reacts.
    EXPECT_EQ(lightOffs, 1);
}

}  // namespace
}  // namespace dz
