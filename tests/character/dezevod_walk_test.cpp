/*
 * Checks how the character walks, where the world's borders stop him, how his animations follow a
 * turned world, and how fingerprints make him clean. The walking tests place him, start a walk,
 * and step time frame by frame until a callback runs or enough switches appear in the trace. Each
 * animation's timeline has its own x, so a position is read either from the current timeline or
 * from one asked for by id.
 */
#include "base/animation_ids.h"
#include "character/character_constants.h"
#include "character_rig.h"

namespace dz {
namespace {

using test::CharacterTest;

// Breathing, still, at (x, its ground y).
void standAt(Dezevod& dezevod, double x) {
    dezevod.play();
    Timeline& breathing = *dezevod.currentTimeline();
    breathing.stop();
    dezevod.moveTo(x, breathing.y);
}

TEST_F(CharacterTest, WalkFromTheLeftBorderTurnsBackAtOnce) {
    standAt(*dezevod, 0);
    machine.wait(0);  // the breathing's switch is written at the end of the present event
    // Taken after the breathing's switch is in the trace, so the first id found is the walk's own.
    std::size_t from = machine.trace.lines.size();
    dezevod->stopAndPlayWalk(true);
    for (int i = 0; i < 600 && switchesSince(from).size() < 3; ++i)
        machine.wait(FRAME_PERIOD_MS);
    auto ids = switchesSince(from);
    ASSERT_GE(ids.size(), 3u);
    EXPECT_EQ(ids[0], WALK_TURN_ROUND);
    EXPECT_EQ(ids[1], WALK_SIDE);
    EXPECT_EQ(ids[2], WALK_TURN_ROUND);  // reversed turn after the first frame
    // He stands at 0 and may not go further left: the side walk is shown but makes no step before
    // he turns again.
    EXPECT_DOUBLE_EQ(dezevod->getTimeline(WALK_SIDE).x, 0);
    EXPECT_TRUE(timeline().isPlayReverse);
    EXPECT_EQ(timeline().group->xScale, 1);
}

TEST_F(CharacterTest, WalkToTheTargetWithoutToleranceStepsOutAndBack) {
    standAt(*dezevod, 100);
    int arrivals = 0;
    double furthest = 100;
    // With no tolerance given, already standing on the target is not an arrival: he steps from 100
    // to 104 and back to 100, and only then does the callback run, once.
    dezevod->walkTo(100, [&] { ++arrivals; });
    EXPECT_EQ(current(), WALK_SIDE);
    EXPECT_EQ(timeline().group->xScale, -1);  // facing the user's right
    for (int i = 0; i < 120 && arrivals == 0; ++i) {
        furthest = std::max(furthest, timeline().x);
        machine.wait(FRAME_PERIOD_MS);
    }
    EXPECT_EQ(arrivals, 1);
    EXPECT_DOUBLE_EQ(furthest, 104);
    EXPECT_DOUBLE_EQ(timeline().x, 100);
    EXPECT_FALSE(timeline().isPlaying);
}

TEST_F(CharacterTest, WalkToWithinToleranceArrivesWithoutWalking) {
    standAt(*dezevod, 100);
    int arrivals = 0;
    dezevod->walkTo(
        110, [&] { ++arrivals; }, 20);
    // The distance of 10 is inside the tolerance of 20, so the callback runs before walkTo returns
    // and the breathing stays current.
    EXPECT_EQ(arrivals, 1);
    EXPECT_EQ(current(), BREATHE_FRONT);
}

TEST_F(CharacterTest, WalkBackIntoViewOnlyBeyondThirtyPoints) {
    struct Case {
        double overLeft;  // > 0: beyond the left edge; < 0: beyond the right edge
        bool walks;
    };
    const Case cases[] = {{20, false}, {40, true}, {-20, false}, {-40, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.overLeft);
        dezevod->play();
        double w = timeline().width;
        // An overLeft of 40 gives x = -40; an overLeft of -40 gives WORLD_WIDTH - w + 40, so he
        // sticks out by 40 on the right.
        double x = c.overLeft > 0 ? -c.overLeft : WORLD_WIDTH - w - c.overLeft;
        timeline().stop();
        dezevod->moveTo(x, timeline().y);
        int done = 0;
        dezevod->walkBackIntoVisibleArea(timeline(), [&] { ++done; });
        // Within the limit the callback runs inside the call and he stays put; beyond it, the
        // callback waits for the walk, which counts as a reaction until it ends.
        EXPECT_EQ(done, c.walks ? 0 : 1);
        EXPECT_EQ(dezevod->isPlayReactionAnim(), c.walks);
        for (int i = 0; i < 600 && done == 0; ++i)
            machine.wait(FRAME_PERIOD_MS);
        EXPECT_EQ(done, 1);
        EXPECT_FALSE(dezevod->isPlayReactionAnim());
        if (c.walks) {
            double edge = c.overLeft > 0 ? 0 : WORLD_WIDTH - w;
            // The walk moves in steps, so he may stop short of the edge or past it, but by less
            // than one step.
            EXPECT_LT(std::abs(timeline().x - edge), WALK_STEP_SIZE);
        } else {
            EXPECT_DOUBLE_EQ(timeline().x, x);
        }
    }
}

TEST_F(CharacterTest, BordersInEveryOrientation) {
    struct Case {
        const OrientationRecord* orientation;
        double x, y;  // origin of the current animation
        double dx, dy;
        bool left, right;
    };
    const double w = 100;
    // Left and right are the character's own. Upright at x = 2, a move of -4 gives -2 and is
    // refused, while 4 - 4 = 0 is allowed. In landscapeLeft the walk runs along y: 216 + 4 + 100 =
    // 320 still fits, 217 gives 321 and does not. Upside down the body extends from its origin
    // toward smaller x, so 102 - 4 = 98 is less than the width of 100 and is refused.
    const Case cases[] = {
        {&orientation.portrait, 2, 0, -4, 0, false, true},
        {&orientation.portrait, 4, 0, -4, 0, true, true},
        {&orientation.portrait, 218, 0, 4, 0, true, false},
        {&orientation.portraitUpsideDown, 318, 0, 4, 0, false, true},
        {&orientation.portraitUpsideDown, 102, 0, -4, 0, true, false},
        {&orientation.landscapeLeft, 0, 2, 0, -4, false, true},
        {&orientation.landscapeLeft, 0, 216, 0, 4, true, true},
        {&orientation.landscapeLeft, 0, 217, 0, 4, true, false},
        {&orientation.landscapeRight, 0, 317, 0, 4, false, true},
        {&orientation.landscapeRight, 0, 103, 0, -4, true, false},
    };
    dezevod->play();
    timeline().width = w;
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.orientation->o << " " << c.x << "," << c.y);
        orientation.current = c.orientation;
        dezevod->moveTo(c.x, c.y);
        EXPECT_EQ(dezevod->canMoveLeft(c.dx, c.dy), c.left);
        EXPECT_EQ(dezevod->canMoveRight(c.dx, c.dy), c.right);
    }
}

TEST_F(CharacterTest, AnimationFirstLoadedInLandscapeIsShownTurned) {
    orientation.rotateToOrientation(orientation.landscapeLeft);
    dezevod->play();
    EXPECT_EQ(timeline().getRotation(), 90);
    EXPECT_EQ(timeline().group->rotation, 90);
    // One loaded later, while breathing already shows, is turned the same way.
    dezevod->switchToAnimation(KNOCK_FRONT);
    EXPECT_EQ(timeline().getRotation(), 90);
    machine.wait(0);  // the switch is written at the end of the present event
    std::string last = machine.trace.lines.back();
    EXPECT_NE(last.find("anim anim_knock_front "), std::string::npos);
    EXPECT_NE(last.find(" rot=90"), std::string::npos);
}

TEST_F(CharacterTest, TurningTheWorldTurnsEveryCachedAnimation) {
    dezevod->play();
    // Loads a second animation without showing it, so the loop also covers one that is cached but
    // hidden.
    dezevod->getTimeline(KNOCK_FRONT);
    orientation.rotateToOrientation(orientation.landscapeRight);
    for (const auto& [id, each] : dezevod->timelines()) {
        SCOPED_TRACE(id);
        EXPECT_EQ(each->getRotation(), 270);
    }
    // Placed on the ground of the turned world: the feet toward the screen's right edge.
    dezevod->switchToAnimation(KNOCK_FRONT);
    // Turned by 270 degrees, his height runs along x, which is why it is subtracted here together
    // with the ground level.
    EXPECT_DOUBLE_EQ(timeline().x, WORLD_WIDTH - GROUND_LEVEL - timeline().height);
}

TEST_F(CharacterTest, AThirdFingerprintDuringAWalkEndsItAndHeCleans) {
    standAt(*dezevod, 100);
    dezevod->stopAndPlayWalk(true);
    ASSERT_TRUE(waitFor(WALK_SIDE));
    machine.wait(100);
    double x = timeline().x;
    for (int i = 0; i < FINGERPRINT_CLEAN_THRESHOLD; ++i)
        dezevod->addFingerprint(newGroup());
    std::size_t from = machine.trace.lines.size();
    machine.wait(FRAME_PERIOD_MS * 4);
    auto ids = switchesSince(from);
    ASSERT_FALSE(ids.empty());
    EXPECT_EQ(ids[0], WALK_TURN_ROUND);
    EXPECT_DOUBLE_EQ(dezevod->getTimeline(WALK_SIDE).x, x);  // no step after the third print
    ASSERT_TRUE(waitFor(CLEAN1_PART1_FRONT));
}

TEST_F(CharacterTest, SmearedGlassIsCleanedInsteadOfIdling) {
    for (int i = 0; i < FINGERPRINT_CLEAN_THRESHOLD; ++i)
        dezevod->addFingerprint(newGroup());
    // The prints were there before the first play, so idling is skipped, and asking for a random
    // animation does not replace the cleaning.
    dezevod->play();
    EXPECT_EQ(current(), CLEAN1_PART1_FRONT);
    dezevod->playRandomAnimation();
    EXPECT_EQ(current(), CLEAN1_PART1_FRONT);
    EXPECT_TRUE(dezevod->isPlayReactionAnim());
}

}  // namespace
}  // namespace dz
