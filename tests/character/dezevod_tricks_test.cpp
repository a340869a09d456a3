/*
 * Runs the character through his longer tricks and checks what each one leaves behind: dark cover,
 * looping sounds, mirroring, rotation and locks. A test starts a trick, advances the machine's
 * time until a named animation shows, then looks at the current timeline, the layer, the audio
 * channels or the orientation. The fixture begins from breathing; the tests that loop over rows
 * renew the character and so must bring him back to breathing themselves. A check placed directly
 * after a call, with no wait between, requires the effect to be immediate.
 */
#include <algorithm>
#include <functional>

#include "anim/audioctrl.h"
#include "base/animation_ids.h"
#include "character/character_constants.h"
#include "character_rig.h"

namespace dz {
namespace {

using test::CharacterTest;

class TricksTest : public CharacterTest {
  protected:
    TricksTest() { dezevod->stopAndPlayBreathing(); }

    // Counts rectangles among the layer's direct children, so a cover left in the layer shows up
    // even when the character no longer points to it.
    std::size_t coversInLayer() const {
        return static_cast<std::size_t>(
            std::count_if(layer->children().begin(), layer->children().end(),
                          [](const DisplayPtr& c) { return c->kind() == DisplayKind::Rect; }));
    }
    bool looping(const std::string& sound) const {
        return world.audio.loopChannels.count(sound) > 0;
    }
};

// Every way of leaving the light-off chain takes the dark cover away with it.
TEST_F(TricksTest, TheDarkCoverGoesWhenTheLightOffChainIsLeftAnyWay) {
    struct Case {
        const char* name;
        const char* during;
        std::function<void(Dezevod&)> leave;
    };
    const Case cases[] = {
        {"breathing at the flicker", TURN_OFF_LIGHT_FRONT,
         [](Dezevod& d) { d.stopAndPlayBreathing(); }},
        {"breathing at the fire", TURN_OFF_LIGHT_LIGHT_FIRE,
         [](Dezevod& d) { d.stopAndPlayBreathing(); }},
        {"the loop state's exit", TURN_OFF_LIGHT_WALK_SIDE,
         [](Dezevod& d) { d.recoverFromLoopState(); }},
        {"a kiss while pacing", TURN_OFF_LIGHT_WALK_SIDE, [](Dezevod& d) { d.stopAndPlayKiss(); }},
        {"destroyed while pacing", TURN_OFF_LIGHT_WALK_SIDE, [](Dezevod& d) { d.destroy(); }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renewCharacter();
        dezevod->stopAndPlayBreathing();
        dezevod->stopAndPlayTurnOffLight();
        ASSERT_NE(dezevod->turnOffLightDarkBg(), nullptr);
        ASSERT_TRUE(waitFor(c.during, 10000));
        EXPECT_EQ(coversInLayer(), 1u);
        // No time passes between leaving and the checks, so the cover must go within the call
        // itself, even in the row that destroys the character.
        c.leave(*dezevod);
        EXPECT_EQ(dezevod->turnOffLightDarkBg(), nullptr);
        EXPECT_EQ(coversInLayer(), 0u);
    }
}

TEST_F(TricksTest, TheLightOffFlickersToDarkAndEndsByItselfWithTheLight) {
    dezevod->stopAndPlayTurnOffLight();
    auto cover = dezevod->turnOffLightDarkBg();
    ASSERT_NE(cover, nullptr);
    std::vector<double> alphas;
    // Samples the cover's alpha once per 1/24 second, about 41.7 ms, while the first animation
    // still shows. Five samples are enough, and only those are compared: clear, dark, clear, then
    // dark twice.
    for (int frame = 0; frame < 6 && current() == TURN_OFF_LIGHT_FRONT; ++frame) {
        machine.wait(1000.0 / 24);
        alphas.push_back(cover->alpha);
    }
    ASSERT_GE(alphas.size(), 5u);
    EXPECT_EQ(std::vector<double>(alphas.begin(), alphas.begin() + 5),
              (std::vector<double>{0, 1, 0, 1, 1}));
    ASSERT_TRUE(waitFor(TURN_OFF_LIGHT_WALK_SIDE, 10000));
    EXPECT_TRUE(dezevod->isInLoopState());
    // Nothing in the test ends the pacing loop, so the chain has to reach breathing on its own
    // within 60 seconds.
    ASSERT_TRUE(waitFor(BREATHE_FRONT, 60000));
    EXPECT_EQ(dezevod->turnOffLightDarkBg(), nullptr);
    EXPECT_EQ(coversInLayer(), 0u);
}

TEST_F(TricksTest, ASecondLightOffInTheChainKeepsOneCover) {
    dezevod->stopAndPlayTurnOffLight();
    auto first = dezevod->turnOffLightDarkBg();
    ASSERT_TRUE(waitFor(TURN_OFF_LIGHT_WALK_SIDE, 10000));
    dezevod->stopAndPlayTurnOffLight();
    // The same pointer means the running chain's cover is reused; the count also rules out a
    // second rectangle stacked over it.
    EXPECT_EQ(dezevod->turnOffLightDarkBg(), first);
    EXPECT_EQ(coversInLayer(), 1u);
    // And one after the chain was left a new way makes a new one, the old one gone.
    dezevod->stopAndPlayBreathing();
    dezevod->stopAndPlayTurnOffLight();
    EXPECT_EQ(coversInLayer(), 1u);
}

TEST_F(TricksTest, TheLightOffAndTheRainWaitWhileHeSulks) {
    dezevod->startOffended();
    std::string before = current();
    dezevod->stopAndPlayTurnOffLight();
    dezevod->stopAndPlayRain();
    EXPECT_EQ(dezevod->turnOffLightDarkBg(), nullptr);
    EXPECT_EQ(current(), before);
}

// The looping sounds of a chain stop whenever the chain is left, not only at its own end.
TEST_F(TricksTest, LoopingSoundsStopWhenTheirChainIsLeft) {
    struct Case {
        const char* sound;
        std::function<void(Dezevod&)> start;
        const char* during;
    };
    const Case cases[] = {
        {"rain", [](Dezevod& d) { d.stopAndPlayRain(); }, RAIN_HOLD_UMBRELLA_FRONT},
        {"circle_loop", [](Dezevod& d) { d.stopAndPlayCircle(true); }, CIRCLE_LOOP_SIDE},
        {"birds_chirp",
         [this](Dezevod& d) {
             // This sound belongs to the dazed get-up after the circling, so the row first rolls
             // and then leaves the loop. A failing ASSERT returns only from this lambda, not from
             // the test.
             d.stopAndPlayCircle(true);
             ASSERT_TRUE(waitFor(CIRCLE_LOOP_SIDE, 10000));
             d.recoverFromLoopState();
         },
         CIRCLE_GET_UP_LOOP_FRONT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.sound);
        renewCharacter();
        dezevod->stopAndPlayBreathing();
        c.start(*dezevod);
        ASSERT_TRUE(waitFor(c.during, 20000));
        EXPECT_TRUE(looping(c.sound));
        dezevod->stopAndPlayBreathing();
        EXPECT_FALSE(looping(c.sound));
    }
}

TEST_F(TricksTest, TheCirclingStopsWithTheFallAndGetsUpFurtherRight) {
    dezevod->stopAndPlayCircle(true);
    ASSERT_TRUE(waitFor(CIRCLE_LOOP_SIDE, 10000));
    EXPECT_FALSE(timeline().isPlayReverse);  // rolling right: forwards
    dezevod->recoverFromLoopState();
    EXPECT_FALSE(looping("circle_loop"));
    ASSERT_TRUE(waitFor(CIRCLE_GET_UP_LOOP_FRONT, 10000));
    // Kept as a number, since timeline() refers to another animation once he breathes. Breathing
    // must then stand exactly 22 points further right, for example at 122 after a daze at 100.
    double dazedX = timeline().x;
    ASSERT_TRUE(waitFor(BREATHE_FRONT, 20000));
    EXPECT_DOUBLE_EQ(timeline().x, dazedX + 22);
    EXPECT_FALSE(looping("birds_chirp"));
}

TEST_F(TricksTest, ACircleToTheLeftRollsBackwards) {
    dezevod->stopAndPlayCircle(false);
    ASSERT_TRUE(waitFor(CIRCLE_LOOP_SIDE, 10000));
    double x = timeline().x;
    machine.wait(100);
    EXPECT_TRUE(timeline().isPlayReverse);
    EXPECT_LT(timeline().x, x);
}

TEST_F(TricksTest, AKissEndsASulkAtOnce) {
    dezevod->setHappiness(5);
    dezevod->startOffended();
    ASSERT_TRUE(dezevod->isOffended());
    dezevod->stopAndPlayKiss();
    EXPECT_FALSE(dezevod->isOffended());
    EXPECT_DOUBLE_EQ(dezevod->happiness(), 5 + HAPPINESS_CHANGE_KISS);
    EXPECT_TRUE(waitFor(KISS_START_FRONT, 10000));
}

TEST_F(TricksTest, KendamaWithoutRoomOnTheLeftIsMirroredThroughout) {
    // An x of 20 leaves too little room on the left. The mirrored scale of -1 has to hold through
    // taking, playing and putting back, which are three separate animations.
    dezevod->moveTo(20, timeline().y);
    dezevod->stopAndPlayKendama();
    EXPECT_TRUE(dezevod->isPlayingKendama());
    ASSERT_EQ(current(), TAKE_KENDAMA_FRONT);
    EXPECT_EQ(timeline().group->xScale, -1);
    ASSERT_TRUE(waitFor(KENDAMA_FRONT, 10000));
    EXPECT_EQ(timeline().group->xScale, -1);
    ASSERT_TRUE(waitFor(PUT_KENDAMA_BACK_FRONT, 30000));
    EXPECT_EQ(timeline().group->xScale, -1);
}

// The swing is measured from the world's own turn: a world turn during the swing still lets
// it end, and he stands up unturned.
TEST_F(TricksTest, TheSwingEndsAfterAWorldTurnAndLeavesNoLock) {
    for (bool turn : {false, true}) {
        SCOPED_TRACE(turn ? "world turned" : "no turn");
        renewCharacter();
        dezevod->stopAndPlayBreathing();
        dezevod->stopAndPlayTarzan();
        ASSERT_TRUE(waitFor(TARZAN_LOOP_FRONT, 20000));
        // The swing holds its own lock and leaves the orientation lock open, which is why the
        // world can still be turned in the second round.
        EXPECT_TRUE(orientation.swingLocked);
        EXPECT_FALSE(orientation.orientationLocked);
        if (turn) {
            machine.wait(200);
            orientation.rotateToOrientation(orientation.landscapeLeft);
        }
        // Keeps the loop's timeline, because after the switch timeline() gives the standing
        // animation, while the rotation to check is the loop's.
        Timeline& loop = timeline();
        ASSERT_TRUE(waitFor(TARZAN_STAND_FRONT, 5000));
        EXPECT_FALSE(orientation.swingLocked);
        EXPECT_DOUBLE_EQ(loop.group->rotation, loop.normRotation);
        orientation.rotateToOrientation(orientation.portrait);
    }
}

TEST_F(TricksTest, AnInterruptedSwingUnlocksAndUnturns) {
    dezevod->stopAndPlayTarzan();
    ASSERT_TRUE(waitFor(TARZAN_LOOP_FRONT, 20000));
    machine.wait(300);
    Timeline& loop = timeline();
    // Makes sure he is really turned at this moment; otherwise the check after the interruption
    // would pass without anything being undone.
    EXPECT_NE(loop.group->rotation, loop.normRotation);
    dezevod->stopAndPlayBreathing();
    EXPECT_FALSE(orientation.swingLocked);
    EXPECT_DOUBLE_EQ(loop.group->rotation, loop.normRotation);
}

TEST_F(TricksTest, AThirdTrickWithinAMinuteIsRefusedAndAFourthAfterItIsNot) {
    // Both handstands run to their end before the next request, so the third is refused for its
    // count and not because he is still busy.
    for (int k = 0; k < 2; ++k) {
        dezevod->stopAndPlayHandstand(true);
        EXPECT_EQ(current(), HANDSTAND_START);
        EXPECT_EQ(timeline().group->xScale, 1);
        ASSERT_TRUE(waitFor(BREATHE_FRONT, 20000));
    }
    dezevod->stopAndPlayHandstand(false);
    EXPECT_EQ(current(), QUIBBY_REFUSE_FRONT);
    // Another trick in the same minute is not refused.
    ASSERT_TRUE(waitFor(BREATHE_FRONT, 20000));
    dezevod->stopAndPlayDanceSlow();
    EXPECT_EQ(current(), DANCE_SLOW_PART1);
    // 61 seconds take the earlier handstands out of the minute, so the next request is accepted.
    // The argument picks the side: true gave an xScale of 1, false gives -1.
    machine.wait(61000);
    dezevod->stopAndPlayHandstand(false);
    EXPECT_EQ(current(), HANDSTAND_START);
    EXPECT_EQ(timeline().group->xScale, -1);
}

}  // namespace
}  // namespace dz
