// The character's side of turning, laying down, lifting and shaking the phone.
#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "../input/touch_rig.h"
#include "base/animation_ids.h"
#include "character/character_constants.h"
#include "character_rig.h"

namespace dz {
namespace {

using test::CharacterTest;
using test::TouchTest;

// How long one pass of an animation takes: its frames advance on the first frame event at least
// a frame period after the last.
double passMs(const Timeline& t) {
    // Rounds the refresh rate up to whole frame events, because a frame can change only on one of
    // them. With a frame period of 20 ms and a refresh rate of 50 ms, ceil(2.5) gives 3 events, so
    // 60 ms a step. The 1e-9 keeps an exact multiple from being pushed up by one through
    // floating-point error.
    return t.lastFrame * std::ceil(t.frameRefreshRate / FRAME_PERIOD_MS - 1e-9) * FRAME_PERIOD_MS;
}

// Fixture for the motions that the phone's position brings about. The tests call the character's
// methods directly, run frames, and compare the trace of animation switches from a remembered
// index on.
class MotionTest : public CharacterTest {
  protected:
    // Playing starts here, so the test bodies begin with a running character and can interrupt him
    // at once.
    MotionTest() { dezevod->play(); }

    // The world turned to `o`, and him breathing in it.
    void turnTo(const OrientationRecord& o) {
        // The world turns first, so the breathing is started with the new orientation already in
        // force.
        orientation.rotateToOrientation(o);
        dezevod->stopAndPlayBreathing();
    }
    // How far he moves along the world's left on every step of his animation, until `frames`
    // steps have come or `limitMs` has passed.
    std::vector<double> stepsTowardLeft(std::size_t frames, double limitMs = 5000) {
        // Projects his position on the user's left, which makes one signed number of it in
        // whatever orientation: positive steps go left, negative ones right. With left = (1, 0), a
        // move of x from 10 to 13 counts as 3.
        Vect left = orientation.getMoveLeftDirection();
        auto along = [&] { return timeline().x * left.x + timeline().y * left.y; };
        std::vector<double> steps;
        double last = along();
        // The time limit ends the loop for a character who stands still; the caller then gets a
        // shorter list, which fails its comparison instead of hanging.
        for (double t = 0; t < limitMs && steps.size() < frames; t += FRAME_PERIOD_MS) {
            machine.wait(FRAME_PERIOD_MS);
            // Frame events come more often than position changes may, so events without movement
            // are skipped and one animation step gives one entry.
            if (along() != last)
                steps.push_back(along() - last);
            last = along();
        }
        return steps;
    }
    // Brings him into the sulk.
    void sulk() {
        // Happiness at the threshold is not enough by itself: it is the breathing started next
        // that leads into the sulk. A failed ASSERT here leaves only this helper, and the calling
        // test runs on.
        dezevod->setHappiness(OFFENDED_THRESHOLD);
        dezevod->stopAndPlayBreathing();
        ASSERT_TRUE(waitFor(OFFENDED_LOOP));
    }
    // Pointers into the fixture's own orientation object, which belongs to the base part and so
    // exists before this list is built.
    const std::vector<const OrientationRecord*> uprights = {
        &orientation.portrait, &orientation.portraitUpsideDown, &orientation.landscapeLeft,
        &orientation.landscapeRight};
};

TEST_F(MotionTest, TurnedUpsideDownHeFallsFromTheTopEdgeAndGetsUpComplaining) {
    // The same fall in four orientations. The user's top edge is a different side of the fixed
    // world in each, so it sets y in the two portraits and x in the two landscapes.
    struct Case {
        const OrientationRecord* o;
        bool alongX;  // which coordinate of his origin the top edge sets
        double edge;
    };
    // In portrait the top edge is y = 0 and upside down it is y = WORLD_HEIGHT; turned to
    // landscape it becomes x = WORLD_WIDTH or x = 0.
    const Case cases[] = {{&orientation.portrait, false, 0},
                          {&orientation.portraitUpsideDown, false, WORLD_HEIGHT},
                          {&orientation.landscapeLeft, true, WORLD_WIDTH},
                          {&orientation.landscapeRight, true, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.o->o);
        // Set anew in each round, so that the happiness changes of earlier falls do not add up
        // over the four orientations.
        dezevod->setHappiness(90);
        turnTo(*c.o);
        machine.wait(100);
        Point standing = dezevod->getCurrentPosition();
        double before = dezevod->happiness();
        // Remembers the length of the trace, so the comparison below sees only the switches made
        // from the fall on.
        std::size_t from = machine.trace.lines.size();
        dezevod->stopAndPlayFallDown();
        EXPECT_EQ(current(), START_FALL_FRONT);
        EXPECT_TRUE(dezevod->isFallingDown());
        EXPECT_DOUBLE_EQ(dezevod->happiness(), before + HAPPINESS_CHANGE_FALL_DOWN);
        EXPECT_TRUE(timeline().group->isVisible);
        // Read before another frame runs: the jump to the edge has to come with the call itself,
        // not with the first step of the animation.
        Point at = dezevod->getCurrentPosition();
        EXPECT_EQ(c.alongX ? at.x : at.y, c.edge);
        // Along the ground line he stays where he stood.
        EXPECT_NEAR(c.alongX ? at.y : at.x, c.alongX ? standing.y : standing.x, 1e-9);
        ASSERT_TRUE(waitFor(BREATHE_FRONT));
        EXPECT_EQ(switchesSince(from),
                  (std::vector<std::string>{START_FALL_FRONT, FALL_FRONT, STAND_UP_FRONT,
                                            COMPLAIN_FRONT, COMPLAIN_SCREAM_FRONT, BREATHE_FRONT}));
    }
}

TEST_F(MotionTest, ASulkingCharacterNeitherFallsNorTumbles) {
    sulk();
    // Taken after the sulk has set in, since reaching it sets the happiness. The two refused calls
    // then have to leave both the animation and this value as they are.
    double before = dezevod->happiness();
    dezevod->stopAndPlayFallDown();
    dezevod->stopAndPlayTumble(true);
    EXPECT_EQ(current(), OFFENDED_LOOP);
    EXPECT_EQ(dezevod->happiness(), before);
}

TEST_F(MotionTest, AQuarterTurnTumblesHimOneWayOrTheOtherAndHeComplainsShortly) {
    // The flag chooses only the side he tumbles to, seen in the sign of xScale; the reaction and
    // the happiness change are the same for both.
    for (bool mirrored : {false, true}) {
        SCOPED_TRACE(mirrored);
        dezevod->stopAndPlayBreathing();
        machine.wait(FRAME_PERIOD_MS);  // his switch is traced
        double before = dezevod->happiness();
        // Taken after the wait above, so that the switch to breathing is already behind this index
        // and the count below comes to three.
        std::size_t from = machine.trace.lines.size();
        dezevod->stopAndPlayTumble(mirrored);
        EXPECT_EQ(current(), TUMBLE_90_DEGREE_FRONT);
        EXPECT_EQ(timeline().group->xScale, mirrored ? -1 : 1);
        EXPECT_DOUBLE_EQ(dezevod->happiness(), before + HAPPINESS_CHANGE_TUMBLE);
        ASSERT_TRUE(waitFor(BREATHE_FRONT));
        // Expected are the tumble, one angry reaction and the breathing. The middle one may be any
        // member of ANGRY_REACTION_ANIMS, so membership is checked and not a fixed id.
        std::vector<std::string> switches = switchesSince(from);
        ASSERT_EQ(switches.size(), 3u);
        EXPECT_NE(std::find(ANGRY_REACTION_ANIMS.begin(), ANGRY_REACTION_ANIMS.end(), switches[1]),
                  ANGRY_REACTION_ANIMS.end())
            << switches[1];
        // The trace line of the switch shows the mirroring he tumbles with.
        auto line = std::find_if(machine.trace.lines.begin() + static_cast<std::ptrdiff_t>(from),
                                 machine.trace.lines.end(), [](const std::string& l) {
                                     // The spaces on both sides make the whole id match, so a
                                     // longer id that begins with the same letters is passed over.
                                     return l.find(std::string(" anim ") + TUMBLE_90_DEGREE_FRONT +
                                                   " ") != std::string::npos;
                                 });
        // Has to stop the test on failure, because the next check dereferences the iterator.
        ASSERT_NE(line, machine.trace.lines.end());
        // The two texts cannot be confused: "mirror=1" does not occur in "mirror=-1", where a
        // minus follows the equals sign.
        EXPECT_NE(line->find(mirrored ? "mirror=-1" : "mirror=1"), std::string::npos) << *line;
    }
}

// Follows one whole stay on the glass: start, lying loop, slide, a still phase, lying again and
// leaving. He counts as moving through the slide and the still phase, and as reacting until he
// breathes again.
TEST_F(MotionTest, OnTheGlassHeLiesSlidesSevenPointsAFrameAndLiesStillAgain) {
    dezevod->stopAndPlayFallOnScreen();
    EXPECT_EQ(current(), FALL_ON_SCREEN_START_FRONT);
    EXPECT_TRUE(dezevod->isPlayReactionAnim());
    ASSERT_TRUE(waitFor(FALL_ON_SCREEN_LOOP_FRONT));
    machine.wait(3000);  // lying has no end of its own
    EXPECT_EQ(current(), FALL_ON_SCREEN_LOOP_FRONT);
    EXPECT_TRUE(dezevod->isPlayReactionAnim());

    // The place before the slide, against which the whole distance is measured once the slide has
    // ended.
    double x = timeline().x;
    dezevod->stopAndPlayFallOnScreenMoveRight();
    EXPECT_EQ(current(), FALL_ON_SCREEN_MOVE_FRONT);
    EXPECT_TRUE(dezevod->isFallOnScreenMoving());
    // The slide plays its animation twice. The count must be read now, while timeline() still
    // describes the moving animation; a lastFrame of 10 would give 20 steps.
    int frames = 2 * static_cast<int>(timeline().lastFrame);
    // A second slide does not start during this one.
    dezevod->stopAndPlayFallOnScreenMoveLeft();
    EXPECT_EQ(current(), FALL_ON_SCREEN_MOVE_FRONT);
    ASSERT_TRUE(waitFor(FALL_ON_SCREEN_STILL_FRONT));
    // Also shows that the refused call to the left had no effect: the distance is exactly that of
    // one slide to the right.
    EXPECT_DOUBLE_EQ(timeline().x - x, FALL_ON_SCREEN_STEP_SIZE * frames);
    EXPECT_TRUE(dezevod->isFallOnScreenMoving());
    // The still phase lasts ten passes. Its length is worked out here because timeline() describes
    // the still animation only until the next switch.
    double still = 10 * passMs(timeline());
    double start = machine.engine.now();
    ASSERT_TRUE(waitFor(FALL_ON_SCREEN_LOOP_FRONT));
    // The start and the end are both noticed on frame events, hence the tolerance of two refresh
    // periods.
    EXPECT_NEAR(machine.engine.now() - start, still, 2 * timeline().frameRefreshRate);
    EXPECT_FALSE(dezevod->isFallOnScreenMoving());

    std::size_t from = machine.trace.lines.size();
    dezevod->stopAndPlayLeaveAfterFallOnScreen();
    ASSERT_TRUE(waitFor(BREATHE_FRONT));
    EXPECT_EQ(switchesSince(from),
              (std::vector<std::string>{FALL_ON_SCREEN_END_FRONT, BREATHE_FRONT}));
    EXPECT_FALSE(dezevod->isPlayReactionAnim());
}

TEST_F(MotionTest, NoSlideStartsOutsideTheWorldOrOutsideLying) {
    dezevod->stopAndPlayFallOnScreenMoveLeft();  // breathing: not lying
    EXPECT_EQ(current(), BREATHE_FRONT);
    dezevod->stopAndPlayFallOnScreen();
    ASSERT_TRUE(waitFor(FALL_ON_SCREEN_LOOP_FRONT));
    // One point over the edge is enough to refuse a slide further out, while the slide to the
    // right, which leads back in, is still accepted.
    dezevod->moveTo(-1, timeline().y);  // partly outside on the left
    dezevod->stopAndPlayFallOnScreenMoveLeft();
    EXPECT_EQ(current(), FALL_ON_SCREEN_LOOP_FRONT);
    dezevod->stopAndPlayFallOnScreenMoveRight();
    EXPECT_EQ(current(), FALL_ON_SCREEN_MOVE_FRONT);
}

TEST_F(MotionTest, HeHangsFromTheCornerAtTheUsersTopLeft) {
    struct Case {
        const OrientationRecord* o;
        Point corner;
    };
    // The corner combines the user's top and left edges in world coordinates. Upside down both are
    // the far ones, which gives (WORLD_WIDTH, WORLD_HEIGHT).
    const Case cases[] = {{&orientation.portrait, {0, 0}},
                          {&orientation.landscapeLeft, {WORLD_WIDTH, 0}},
                          {&orientation.landscapeRight, {0, WORLD_HEIGHT}},
                          {&orientation.portraitUpsideDown, {WORLD_WIDTH, WORLD_HEIGHT}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.o->o);
        turnTo(*c.o);
        // The round before left him hanging, so the flag is cleared directly, without playing the
        // way back to the ground.
        DezevodProbe::setHangFromScreen(*dezevod, false);
        dezevod->stopAndPlayHangFromScreen();
        EXPECT_TRUE(dezevod->isHangFromScreen());
        EXPECT_TRUE(dezevod->isPlayReactionAnim());
        EXPECT_EQ(current(), HANG_DOWN_FALL);
        EXPECT_EQ(dezevod->getCurrentPosition().x, c.corner.x);
        EXPECT_EQ(dezevod->getCurrentPosition().y, c.corner.y);
        ASSERT_TRUE(waitFor(HANG_DOWN_FALL_LOOP));
        // Aligned: the loop keeps the place of the fall.
        EXPECT_EQ(dezevod->getCurrentPosition().x, c.corner.x);
        EXPECT_EQ(dezevod->getCurrentPosition().y, c.corner.y);
        // Three seconds show that the loop keeps running until something else ends it.
        machine.wait(3000);
        EXPECT_EQ(current(), HANG_DOWN_FALL_LOOP);
    }
}

// A move has two halves. The first call plays part 1 and holds its loop; a call the opposite way
// plays part 2 and returns to plain hanging. The direction of the first half decides the mirroring
// for the whole move.
TEST_F(MotionTest, HangingHeMovesHandOverHandTowardTheTilt) {
    dezevod->stopAndPlayHangFromScreen();
    ASSERT_TRUE(waitFor(HANG_DOWN_FALL_LOOP));
    std::size_t from = machine.trace.lines.size();
    dezevod->stopAndPlayHangFromScreenMoveLeft();
    EXPECT_EQ(current(), HANG_DOWN_WALK_PART1);
    EXPECT_EQ(timeline().group->xScale, 1);
    ASSERT_TRUE(waitFor(HANG_DOWN_WALK_PART1_LOOP));
    EXPECT_EQ(timeline().group->xScale, 1);
    dezevod->stopAndPlayHangFromScreenMoveLeft();  // the same way again: nothing
    EXPECT_EQ(current(), HANG_DOWN_WALK_PART1_LOOP);
    dezevod->stopAndPlayHangFromScreenMoveRight();
    EXPECT_EQ(current(), HANG_DOWN_WALK_PART2);
    // Still 1 although he now moves right: this is the second half of a move begun to the left,
    // not a new one to the right.
    EXPECT_EQ(timeline().group->xScale, 1);
    ASSERT_TRUE(waitFor(HANG_DOWN_FALL_LOOP));
    EXPECT_EQ(timeline().group->xScale, 1);
    EXPECT_EQ(switchesSince(from),
              (std::vector<std::string>{HANG_DOWN_WALK_PART1, HANG_DOWN_WALK_PART1_LOOP,
                                        HANG_DOWN_WALK_PART2, HANG_DOWN_FALL_LOOP}));
    // And the mirror image.
    dezevod->stopAndPlayHangFromScreenMoveRight();
    ASSERT_TRUE(waitFor(HANG_DOWN_WALK_PART1_LOOP));
    EXPECT_EQ(timeline().group->xScale, -1);
    dezevod->stopAndPlayHangFromScreenMoveLeft();
    ASSERT_TRUE(waitFor(HANG_DOWN_FALL_LOOP));
    // The mirroring of the move stays on in the hanging loop after it.
    EXPECT_EQ(timeline().group->xScale, -1);
    // Not while he falls to hanging.
    dezevod->stopAndPlayHangFromScreen();
    // Both calls are refused during the fall, so the fall's own animation is still current
    // afterwards.
    dezevod->stopAndPlayHangFromScreenMoveLeft();
    dezevod->stopAndPlayTouchHangFromScreen();
    EXPECT_EQ(current(), HANG_DOWN_FALL);
}

TEST_F(MotionTest, BackOnTheGroundHeStandsInTheMiddleOfTheWorld) {
    for (const OrientationRecord* o : uprights) {
        SCOPED_TRACE(o->o);
        turnTo(*o);
        dezevod->stopAndPlayHangFromScreen();
        ASSERT_TRUE(waitFor(HANG_DOWN_FALL_LOOP));
        dezevod->stopAndPlayLeaveAfterHangFromScreen();
        EXPECT_EQ(current(), BREATHE_FRONT);
        EXPECT_TRUE(timeline().group->isVisible);
        EXPECT_FALSE(dezevod->isPlayReactionAnim());
        // The bounds tell which world coordinate runs along the user's horizontal and at which end
        // of it the user's left lies. If left is 0, the coordinate grows to the right and half his
        // width is added; otherwise it is subtracted. With a width of 100, origins of 110 and 210
        // both give a middle of 160.
        const OrientationBounds& b = orientation.current->bounds;
        double origin = b.hAxis == 'x' ? timeline().x : timeline().y;
        // The origin is his side toward the user's left.
        double middle = b.left == 0 ? origin + timeline().width / 2 : origin - timeline().width / 2;
        EXPECT_DOUBLE_EQ(middle, WORLD_WIDTH / 2);
    }
}

TEST_F(MotionTest, ShakenHeSwaysFourFramesOneWayAndSixTheOther) {
    dezevod->stopAndPlayShaking();
    EXPECT_EQ(current(), DIZZY_FRONT);
    EXPECT_TRUE(dezevod->isShaking());
    EXPECT_TRUE(dezevod->isPlayReactionAnim());
    EXPECT_EQ(timeline().group->xScale, 1);
    const int frames = static_cast<int>(timeline().lastFrame);
    // The checks use up the first ten steps of one pass: one made by the switch and nine measured.
    // A shorter animation would turn its mirroring within them.
    ASSERT_GE(frames, 10);
    // The first step came with the switch; then three more to the left and six to the right.
    std::vector<double> steps = stepsTowardLeft(9);
    EXPECT_EQ(steps, (std::vector<double>{3, 3, 3, -3, -3, -3, -3, -3, -3}));
    // The next pass is mirrored and starts toward the right again, whatever the beat.
    stepsTowardLeft(frames - 10);
    // With a lastFrame of 24, the switch, the nine measured steps and the 14 discarded ones make
    // 24, so the step read here opens the second pass.
    EXPECT_EQ(stepsTowardLeft(1), (std::vector<double>{-3}));
    EXPECT_EQ(timeline().group->xScale, -1);
    // He sways without end.
    machine.wait(passMs(timeline()) * 3);
    EXPECT_EQ(current(), DIZZY_FRONT);
    EXPECT_TRUE(dezevod->isShaking());
}

TEST_F(MotionTest, ShakenWhileSulkingEatingOrSleepingHeDoesNotSway) {
    // The states are set through plain functions of the probe, so no meal or night has to be
    // played first. The answer is the animation that replaces the swaying.
    struct Case {
        const char* name;
        void (*set)(Dezevod&, bool);
        const char* answer;
    };
    // Eating he burps and sleeping he snores, at once, in whatever step of the routine.
    const Case cases[] = {{"eating", &DezevodProbe::setEating, EAT_BURP_FRONT},
                          {"sleeping", &DezevodProbe::setSleeping, SLEEP_NIGHT_SNORE_FRONT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        dezevod->stopAndPlayBreathing();
        c.set(*dezevod, true);
        double before = dezevod->happiness();
        dezevod->stopAndPlayShaking();
        EXPECT_EQ(current(), c.answer);
        EXPECT_FALSE(dezevod->isShaking());
        EXPECT_EQ(dezevod->happiness(), before);
        // Cleared by hand, so that the next case starts with its own flag alone.
        c.set(*dezevod, false);
    }

    // Comes last because the sulk would otherwise carry over into the cases above.
    sulk();
    dezevod->stopAndPlayShaking();
    EXPECT_EQ(current(), OFFENDED_COMPLAIN_FRONT);
    EXPECT_FALSE(dezevod->isShaking());
}

TEST_F(MotionTest, AShortShakeEndsInFivePlaysOfNauseaAndIsTheShakeDiscovery) {
    dezevod->stopAndPlayShaking();
    // The long shake below waits the same 500 ms: which ending he plays depends on the method
    // called, not on how long he swayed here.
    machine.wait(500);
    double before = dezevod->happiness();
    std::size_t from = machine.trace.lines.size();
    dezevod->stopAndPlayNausea();
    EXPECT_FALSE(dezevod->isShaking());
    EXPECT_TRUE(dezevod->isPlayReactionAnim());
    EXPECT_DOUBLE_EQ(dezevod->happiness(), before + HAPPINESS_CHANGE_SHORT_SHAKE);
    EXPECT_EQ(accountant.lastDiscoveredAnim, "anim_shaking_short_long");
    // Five plays of the one animation, turning about between them.
    std::vector<double> mirrors{timeline().group->xScale};
    // Records xScale only when it differs from the last entry, so five plays that turn about leave
    // five entries.
    while (current() == NAUSEA_FRONT) {
        machine.wait(FRAME_PERIOD_MS);
        // The animation is asked for again because the wait may just have ended the nausea, and
        // the mirroring of what follows does not count.
        if (current() == NAUSEA_FRONT && timeline().group->xScale != mirrors.back())
            mirrors.push_back(timeline().group->xScale);
    }
    EXPECT_EQ(mirrors, (std::vector<double>{1, -1, 1, -1, 1}));
    ASSERT_TRUE(waitFor(BREATHE_FRONT));
    // The nausea stands once in this list although it plays five times.
    EXPECT_EQ(switchesSince(from), (std::vector<std::string>{NAUSEA_FRONT, TRANSITION_NAUSEA_BREATH,
                                                             DIZZY_BREATH_FRONT, BREATHE_FRONT}));
}

TEST_F(MotionTest, ALongShakeEndsInDizzinessOfFourToSixLoops) {
    dezevod->stopAndPlayShaking();
    machine.wait(500);
    // Compared as a count, so this shake has to add exactly one discovery to those made before it.
    int discovered = accountant.getDiscoveredCount();
    double before = dezevod->happiness();
    std::size_t from = machine.trace.lines.size();
    dezevod->stopAndPlayDizzy();
    EXPECT_FALSE(dezevod->isShaking());
    EXPECT_TRUE(dezevod->isPlayReactionAnim());
    EXPECT_DOUBLE_EQ(dezevod->happiness(), before + HAPPINESS_CHANGE_LONG_SHAKE);
    EXPECT_EQ(accountant.getDiscoveredCount(), discovered + 1);
    // Read straight after the call, while timeline() still describes the looping animation whose
    // passes are counted.
    double loop = passMs(timeline());
    double start = machine.engine.now();
    ASSERT_TRUE(waitFor(DIZZY3_START_FRONT));
    // Turns the time until the next animation into a number of passes: 4000 ms at 800 ms a pass
    // would be 5. The margin of 0.1 covers a switch noticed slightly off the boundary.
    double loops = (machine.engine.now() - start) / loop;
    EXPECT_GE(loops, 4 - 0.1);
    EXPECT_LE(loops, 6 + 0.1);
    ASSERT_TRUE(waitFor(BREATHE_FRONT));
    EXPECT_EQ(switchesSince(from),
              (std::vector<std::string>{DIZZY3_LOOP_FRONT, DIZZY3_START_FRONT,
                                        DIZZY3_THROW_UP_FRONT, DIZZY3_END_FRONT, BREATHE_FRONT}));
}

// The one touch he answers while hanging: a double tap on his head, through the gesture
// detector's step bound to him as the game binds it.
TEST_F(TouchTest, ADoubleTapOnHisHeadWhileHeHangsSwingsHim) {
    // Just the one step needed here is bound; the detector takes the set over when it is renewed.
    TouchGestureDetector::CharacterSteps steps;
    steps.stopAndPlayTouchHangFromScreen = [this] { dezevod->stopAndPlayTouchHangFromScreen(); };
    renewDetector(std::move(steps));
    dezevod->stopAndPlayHangFromScreen();
    ASSERT_TRUE(waitFor(HANG_DOWN_FALL_LOOP));
    // Set by hand to the value that is not the default, so the check after the taps proves that
    // the swing keeps the mirroring it finds.
    timeline().group->xScale = -1;
    freeze();
    Point head = centreOf("layer_head");
    tap(head);
    // The short pause makes two separate taps that still count as one double tap.
    wait(100);
    tap(head);
    EXPECT_EQ(current(), HANG_DOWN_LOOP2);
    EXPECT_EQ(timeline().group->xScale, -1);
    EXPECT_TRUE(waitFor(HANG_DOWN_FALL_LOOP));
}

}  // namespace
}  // namespace dz
