/*
 * Plays his answers to falling, tilting and shaking: drops, tumbles, lying or hanging on the
 * screen, the sway and the sickness after it. currentName_ serves as the state that decides
 * whether a further tilt or touch counts while he lies or hangs. Open-ended loops wait for another
 * call to leave them; the rest chain through end callbacks to breathing, a complaint or a sulk.
 * Positions are chosen for each orientation, so that top and left are the user's.
 */
#include <memory>

#include "anim/anim_timeline.h"
#include "base/animation_ids.h"
#include "base/globals.h"
#include "character/character_constants.h"
#include "character/dezevod.h"
#include "input/orientation.h"
#include "platform/platform.h"

namespace dz {

namespace {

// The sway: points per frame toward the user's left or right, and the frames of its beat.
constexpr double SWAY_SPEED = 3;
// Counting starts at 1, so a full beat is four frames one way and six back: at 3 points a frame,
// 12 points and then 18.
constexpr int SWAY_FIRST_TURN_FRAME = 5;
constexpr int SWAY_BEAT_FRAMES = 11;
// The nausea plays five times in all, turning about between the plays.
constexpr int NAUSEA_FLIPS = 4;

}  // namespace

// Shared by all passes of one shaking, so the frame count survives from pass to pass; a new
// shaking starts afresh.
struct Dezevod::Sway {
    int frames = 1;
    double speed = SWAY_SPEED;
};

void Dezevod::stopAndPlayFallDown() {
    if (isOffended_)
        return;
    stopCurrent();
    // If this loss takes him to the bottom band, playComplainLong at the end of the fall leads
    // into the sulk.
    changeHappiness(HAPPINESS_CHANGE_FALL_DOWN);
    // He drops from the world's edge at the user's top, where he stood along the ground line.
    Timeline& start = switchToAnimation(START_FALL_FRONT, false);
    const OrientationController& oc = orientationController_;
    if (oc.isPortrait())
        start.moveTo(start.x, 0);
    else if (oc.isPortraitUpsideDown())
        start.moveTo(start.x, WORLD_HEIGHT);
    else if (oc.isLandscapeLeft())
        start.moveTo(WORLD_WIDTH, start.y);
    else
        start.moveTo(0, start.y);
    // Shown only now, after the move, so that he does not flash up where he stood.
    start.show();
    start.play(1, [this](Timeline&) {
        playChain({{FALL_FRONT, 1}, {STAND_UP_FRONT, 1}}, [this] { playComplainLong(); });
    });
}

void Dezevod::stopAndPlayTumble(bool mirrored) {
    if (isOffended_)
        return;
    changeHappiness(HAPPINESS_CHANGE_TUMBLE);
    getTimeline(TUMBLE_90_DEGREE_FRONT).group->xScale = mirrored ? -1 : 1;
    switchToAnimation(TUMBLE_90_DEGREE_FRONT).play(1, [this](Timeline&) { playComplainShort(); });
}

void Dezevod::stopAndPlayFallOnScreen() {
    stopCurrent();
    isPlayReactionAnim_ = true;
    switchToAnimation(FALL_ON_SCREEN_START_FRONT).play(1, [this](Timeline&) {
        playLyingOnScreen();
    });
}

void Dezevod::playLyingOnScreen() {
    switchToAnimation(FALL_ON_SCREEN_LOOP_FRONT).play(0);
    isFallOnScreenMoving_ = false;
}

void Dezevod::stopAndPlayFallOnScreenMoveLeft() {
    // A step of zero asks whether he is within the border as he lies now.
    if (canMoveLeft(0, 0))
        slideOnScreen(orientationController_.getMoveLeftDirection());
}

void Dezevod::stopAndPlayFallOnScreenMoveRight() {
    if (canMoveRight(0, 0))
        slideOnScreen(orientationController_.getMoveRightDirection());
}

void Dezevod::slideOnScreen(Vect direction) {
    // Tilts count only in the lying loop. The slide and the ten still loops after it run under
    // other names, so a steady tilt moves him in separate jerks.
    if (currentName_ != FALL_ON_SCREEN_LOOP_FRONT)
        return;
    // Only the start is tested against the border; the slide goes its full way.
    isFallOnScreenMoving_ = true;
    double dx = FALL_ON_SCREEN_STEP_SIZE * direction.x, dy = FALL_ON_SCREEN_STEP_SIZE * direction.y;
    switchToAnimation(FALL_ON_SCREEN_MOVE_FRONT)
        .play(
            2,
            [this](Timeline&) {
                switchToAnimation(FALL_ON_SCREEN_STILL_FRONT).play(10, [this](Timeline&) {
                    playLyingOnScreen();
                });
            },
            [dx, dy](Timeline& slide) { slide.translate(dx, dy); });
}

void Dezevod::stopAndPlayLeaveAfterFallOnScreen() {
    stopCurrent();
    playChain({{FALL_ON_SCREEN_END_FRONT, 1}}, [this] { playBreathing(); });
}

void Dezevod::stopAndPlayHangFromScreen() {
    isHangFromScreen_ = true;
    isPlayReactionAnim_ = true;
    stopCurrent();
    // He hangs from the corner at the user's top left; the frames hold all his motion.
    Timeline& fall = switchToAnimation(HANG_DOWN_FALL, true, false);
    const OrientationController& oc = orientationController_;
    if (oc.isPortrait())
        fall.moveTo(0, 0);
    else if (oc.isLandscapeLeft())
        fall.moveTo(WORLD_WIDTH, 0);
    else if (oc.isLandscapeRight())
        fall.moveTo(0, WORLD_HEIGHT);
    else
        fall.moveTo(WORLD_WIDTH, WORLD_HEIGHT);
    fall.play(1, [this](Timeline&) { playHanging(); });
}

void Dezevod::playHanging(std::optional<double> mirror) {
    // Without a mirror the loop keeps the facing it had last, which is what the return from a
    // touch relies on.
    if (mirror)
        getTimeline(HANG_DOWN_FALL_LOOP).group->xScale = *mirror;
    switchToAnimation(HANG_DOWN_FALL_LOOP, true, false).play(0);
}

void Dezevod::stopAndPlayTouchHangFromScreen() {
    if (currentName_ != HANG_DOWN_FALL_LOOP)
        return;
    getTimeline(HANG_DOWN_LOOP2).group->xScale = currentTimeline_->group->xScale;
    switchToAnimation(HANG_DOWN_LOOP2, true, false).play(1, [this](Timeline&) { playHanging(); });
}

void Dezevod::stopAndPlayHangFromScreenMoveLeft() {
    walkHanging(1);
}

void Dezevod::stopAndPlayHangFromScreenMoveRight() {
    walkHanging(-1);
}

// `mirror` is the way he faces while he moves: 1 toward the user's left, -1 toward the right. A
// tilt the other way while he moves ends the walk, and he hangs facing that other way.
void Dezevod::walkHanging(double mirror) {
    // A tilt starts the walk only from hanging; while the first part plays, further tilts do
    // nothing.
    if (currentName_ == HANG_DOWN_FALL_LOOP || currentName_ == HANG_DOWN_LOOP2) {
        getTimeline(HANG_DOWN_WALK_PART1).group->xScale = mirror;
        switchToAnimation(HANG_DOWN_WALK_PART1, true, false).play(1, [this, mirror](Timeline&) {
            getTimeline(HANG_DOWN_WALK_PART1_LOOP).group->xScale = mirror;
            switchToAnimation(HANG_DOWN_WALK_PART1_LOOP, true, false).play(0);
        });
    } else if (currentName_ == HANG_DOWN_WALK_PART1_LOOP &&
               currentTimeline_->group->xScale == -mirror) {
        // mirror is the new tilt, so -mirror is the facing of the walk under way: walking with 1
        // and tilted with -1, the closing part and the hanging loop both get 1.
        getTimeline(HANG_DOWN_WALK_PART2).group->xScale = -mirror;
        switchToAnimation(HANG_DOWN_WALK_PART2, true, false).play(1, [this, mirror](Timeline&) {
            playHanging(-mirror);
        });
    }
}

void Dezevod::stopAndPlayLeaveAfterHangFromScreen() {
    stopCurrent();
    // Back on the ground with his middle at the middle of the world along the ground line.
    Timeline& breath = switchToAnimation(BREATHE_FRONT, false);
    double X = breath.x, Y = breath.y, w = breath.width;
    const OrientationController& oc = orientationController_;
    // Here he extends from x or y toward higher coordinates. In portrait, with a world 300 wide, X
    // = 0 and w = 100, he moves 150 - 0 - 50 = 100 and spans 100 to 200. The direction's zero
    // component leaves the other axis alone.
    if (oc.isPortrait() || oc.isLandscapeLeft()) {
        Vect r = oc.getMoveRightDirection();
        breath.translate(r.x * (WORLD_WIDTH / 2 - X - w / 2), r.y * (WORLD_HEIGHT / 2 - Y - w / 2));
    } else {
        // Here he extends toward lower coordinates, so half the width is added. Upside down with X
        // = 250 the shift is 150 - 250 + 50 = -50, and he spans 200 down to 100. The left
        // direction serves because it points to higher coordinates.
        Vect l = oc.getMoveLeftDirection();
        breath.translate(l.x * (WORLD_WIDTH / 2 - X + w / 2), l.y * (WORLD_HEIGHT / 2 - Y + w / 2));
    }
    playBreathing();
}

// A shake is answered within the state he is in, a sulk coming first. Just the last case begins
// the sway, which repeats until something else stops it.
void Dezevod::stopAndPlayShaking() {
    if (isOffended_) {
        playOffendedComplain();
    } else if (isEating_) {
        playEatBurp();
    } else if (isSleeping_) {
        playSleepNightSnore();
    } else {
        stopCurrent();
        isPlayReactionAnim_ = true;
        isShaking_ = true;
        playSwayPass(false, std::make_shared<Sway>());
    }
}

// Each pass plays the sway once, unmirrored toward the left or mirrored toward the right; the
// beat of his steps runs on across the passes.
void Dezevod::playSwayPass(bool mirrored, const std::shared_ptr<Sway>& sway) {
    // A positive speed moves him toward the user's left. Each pass sets it anew, even in the
    // middle of a beat.
    sway->speed = mirrored ? -SWAY_SPEED : SWAY_SPEED;
    getTimeline(DIZZY_FRONT).group->xScale = mirrored ? -1 : 1;
    switchToAnimation(DIZZY_FRONT)
        .play(
            1, [this, mirrored, sway](Timeline&) { playSwayPass(!mirrored, sway); },
            [this, sway](Timeline& dizzy) {
                Vect left = orientationController_.getMoveLeftDirection();
                dizzy.translate(sway->speed * left.x, sway->speed * left.y);
                ++sway->frames;
                if (sway->frames == SWAY_FIRST_TURN_FRAME) {
                    sway->speed = -sway->speed;
                } else if (sway->frames == SWAY_BEAT_FRAMES) {
                    sway->speed = -sway->speed;
                    sway->frames = 1;
                }
            });
}

void Dezevod::stopAndPlayNausea() {
    stopCurrent();
    changeHappiness(HAPPINESS_CHANGE_SHORT_SHAKE);
    isPlayReactionAnim_ = true;
    isShaking_ = false;
    // A run broken off after an odd number of flips would have left it mirrored.
    getTimeline(NAUSEA_FRONT).group->xScale = 1;
    playNauseaPass(switchToAnimation(NAUSEA_FRONT), NAUSEA_FLIPS);
}

void Dezevod::playNauseaPass(Timeline& nausea, int flipsLeft) {
    // flipsLeft runs 4, 3, 2, 1, 0 over the five plays; the last one leads into the transition and
    // not into another turn.
    nausea.play(1, [this, flipsLeft](Timeline& played) {
        if (flipsLeft == 0) {
            playChain({{TRANSITION_NAUSEA_BREATH, 1}, {DIZZY_BREATH_FRONT, 1}},
                      [this] { breatheOrSulk(); });
            return;
        }
        played.group->xScale = -played.group->xScale;
        playNauseaPass(played, flipsLeft - 1);
    });
}

void Dezevod::stopAndPlayDizzy() {
    stopCurrent();
    changeHappiness(HAPPINESS_CHANGE_LONG_SHAKE);
    isPlayReactionAnim_ = true;
    isShaking_ = false;
    int loops = platform_.random.range(4, 6);
    int throwUps = platform_.random.range(2, 3);
    playChain({{DIZZY3_LOOP_FRONT, loops},
               {DIZZY3_START_FRONT, 1},
               {DIZZY3_THROW_UP_FRONT, throwUps},
               {DIZZY3_END_FRONT, 1}},
              [this] { breatheOrSulk(); });
}

// playBreathing alone would let him breathe in the middle of a sulk whose timer still runs.
// startOffended turns his back again and sets a new timer. A sulk that is only due is left to
// playBreathing.
void Dezevod::breatheOrSulk() {
    if (isOffended_)
        startOffended();
    else
        playBreathing();
}

}  // namespace dz
