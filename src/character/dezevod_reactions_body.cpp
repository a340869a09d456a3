/*
 * Plays what he does under the player's touch: stroking, pressing flat, stretching, making thin or
 * fat, and the fart. Most entries ignore a sulking character, stop the current animation and flag
 * a reaction; stroking is the one that works on a sulk. Held poses have no follow-up of their own
 * and wait for the next call. The flat, stretched, thin and fat loops register their way out with
 * setLoopStateExit before they start, and it leads back to playBreathing.
 */
#include <cmath>
#include <memory>

#include "anim/anim_timeline.h"
#include "base/animation_ids.h"
#include "base/globals.h"
#include "character/character_constants.h"
#include "character/dezevod.h"
#include "input/orientation.h"
#include "platform/platform.h"

namespace dz {

void Dezevod::stopAndPlayStrokeBelly() {
    // The timer must not end the sulk in the middle of a stroke. If stroking does not win him
    // over, sulksWithoutEnd finds the timer inactive and playBreathing starts the sulk again.
    revertOffendedTimer_.cancel();
    isPlayReactionAnim_ = true;
    // Kept now because changeHappiness may clear isOffended_, and he must still turn round before
    // he is stroked.
    bool wasSulking = isOffended_;
    stopCurrent();
    changeHappiness(HAPPINESS_CHANGE_STROKE_BELLY);
    if (wasSulking)
        playOffendedTurnAround([this] { playStrokeStep(); });
    else
        playStrokeStep();
}

void Dezevod::playStrokeStep() {
    struct Bonus {
        double since;
        double multiplier = STROKE_INCREASE_MULTIPLIER;
    };
    auto bonus = std::make_shared<Bonus>(Bonus{now()});
    switchToAnimation(TRANSITION_SCRATCH_BELLY_FRONT).play(1, [this, bonus](Timeline&) {
        // The longer he is stroked, the faster he is won back.
        switchToAnimation(SCRATCH_BELLY_FRONT).play(0, {}, [this, bonus](Timeline&) {
            // The multiplier is added first and grown afterwards: with an amount of 1 and a
            // multiplier of 2 the gains are 3, 5 and 9. Time counts from the last gain.
            if (now() - bonus->since > STROKE_UPDATE_HAPPINESS_INTERVAL) {
                changeHappiness(STROKE_INCREASE_HAPPINESS_AMOUNT + bonus->multiplier);
                bonus->since = now();
                bonus->multiplier *= STROKE_INCREASE_MULTIPLIER;
            }
        });
    });
}

void Dezevod::stopAndPlayStartPressFlat(bool reversed) {
    if (isOffended_)
        return;
    stopCurrent();
    isPlayReactionAnim_ = true;
    Timeline& start = switchToAnimation(PRESS_FLAT_START_FRONT);
    // Reversed, he goes back to his normal shape and breathes; forward, nothing follows until the
    // next call.
    if (reversed)
        start.play(
            1, [this](Timeline&) { playBreathing(); }, {}, true);
    else
        start.play(1);
}

void Dezevod::stopAndPlayPressFlat() {
    if (isOffended_)
        return;
    stopCurrent();
    isPlayReactionAnim_ = true;
    setLoopStateExit(PRESS_FLAT_LOOP_FRONT, [this] {
        playChain({{PRESS_FLAT_STAND_FRONT, 1}}, [this] { playBreathing(); });
    });
    // A loop count of 0 has no end of its own, so last is empty and he leaves through the exit
    // registered above.
    playChain({{PRESS_FLAT_FRONT, 1}, {PRESS_FLAT_LOOP_FRONT, 0}}, [] {});
}

void Dezevod::stopAndPlayStartStretch(bool reversed) {
    if (isOffended_)
        return;
    stopCurrent();
    isPlayReactionAnim_ = true;
    Timeline& start = switchToAnimation(STRETCH_START_FRONT);
    if (reversed)
        start.play(
            1, [this](Timeline&) { playBreathing(); }, {}, true);
    else
        start.play(1);
}

void Dezevod::stopAndPlayStretch() {
    if (isOffended_)
        return;
    stopCurrent();
    isPlayReactionAnim_ = true;
    switchToAnimation(STRETCH_FRONT).play(1);
}

void Dezevod::stopAndPlayStretchLoop() {
    if (isOffended_)
        return;
    stopCurrent();
    isPlayReactionAnim_ = true;
    setLoopStateExit(STRETCH_LOOP_FRONT, [this] {
        playChain({{STRETCH_STAND_FRONT, 1}}, [this] { playBreathing(); });
    });
    switchToAnimation(STRETCH_LOOP_FRONT).play(0);
}

void Dezevod::stopAndPlayMakeThin() {
    if (isOffended_)
        return;
    stopCurrent();
    isPlayReactionAnim_ = true;
    setLoopStateExit(MAKE_THIN_LOOP_FRONT, [this] {
        playChain({{MAKE_THIN_END_FRONT, 1}}, [this] { playBreathing(); });
    });
    playChain({{MAKE_THIN_START_FRONT, 1}, {MAKE_THIN_LOOP_FRONT, 0}}, [] {});
}

void Dezevod::stopAndPlayMakeFat() {
    if (isOffended_)
        return;
    stopCurrent();
    isPlayReactionAnim_ = true;
    setLoopStateExit(MAKE_FAT_LOOP_FRONT, [this] {
        // On the ground: a floating character lands at once.
        Timeline& end = switchToAnimation(MAKE_FAT_END_FRONT, true, true);
        isMakeFat_ = false;
        end.play(1, [this](Timeline&) { playBreathing(); });
    });
    Timeline& start = switchToAnimation(MAKE_FAT_START_FRONT);
    isMakeFat_ = true;
    // A hold left over from an earlier float would keep playFatFloat from lifting him.
    isDisableMakeFatRaising_ = false;
    start.play(1, [this](Timeline&) {
        Timeline& loop = switchToAnimation(MAKE_FAT_LOOP_FRONT, true, true);
        // Drop the sway left from an earlier float.
        loop.group->rotation = loop.normRotation;
        playFatFloat(loop);
    });
}

void Dezevod::playFatFloat(Timeline& loop) {
    // Carried from frame to frame by the callback. angle tracks the swing apart from the group's
    // rotation, which may start from a normRotation other than zero.
    struct Float {
        double speed = 1;
        double sway = 1;
        double angle = 0;
    };
    auto f = std::make_shared<Float>();
    loop.play(0, {}, [this, f](Timeline& timeline) {
        if (isDisableMakeFatRaising_) {
            f->speed = 1;  // a finger holds him and moves him itself
            return;
        }
        const OrientationRecord& o = *orientationController_.current;
        Vect up = o.t == "landscape" ? Vect{-o.x, -o.y, 0} : Vect{o.x, o.y, 0};
        double dx = f->speed * up.x, dy = f->speed * up.y;
        // Rising, the speed grows by a tenth each frame; sinking, it dies away. Turned round at 2
        // it runs -2, -1.43, -1.02, -0.73, -0.52, and the last, being above -0.6, becomes 0.52 so
        // that he rises.
        f->speed = f->speed > 0 ? f->speed * 1.1 : f->speed / 1.4;
        if (f->speed > 0) {
            bool pastTop = true;
            const OrientationController& oc = orientationController_;
            if (oc.isPortrait())
                pastTop = timeline.y < 0;
            else if (oc.isLandscapeLeft())
                pastTop = timeline.x > WORLD_WIDTH;
            else if (oc.isLandscapeRight())
                pastTop = timeline.x < 0;
            else
                pastTop = timeline.y > WORLD_HEIGHT;
            if (pastTop)
                f->speed = -f->speed;  // he starts to sink
        } else if (f->speed > -0.6) {
            f->speed = -f->speed;  // the sinking has slowed: he rises again
        }
        timeline.group->rotation += f->sway;
        f->angle += f->sway;
        // The swing turns at 12 and -12; at one unit a frame, going from side to side takes 24
        // frames.
        if (std::abs(f->angle) >= 12)
            f->sway = -f->sway;
        timeline.translate(dx, dy);
    });
}

void Dezevod::stopAndPlayStartFart() {
    if (isOffended_)
        return;
    stopCurrent();
    isPlayReactionAnim_ = true;
    // Repeats until another call takes over; stopAndPlayFart plays the second part.
    switchToAnimation(FART_PART1_FRONT).play(0);
}

void Dezevod::stopAndPlayFart() {
    stopCurrent();
    playChain({{FART_PART2_FRONT, 1}}, [this] { playBreathing(); });
}

}  // namespace dz
