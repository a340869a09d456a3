/*
 * Plays the character's longer performances: moon walk, kiss, rain, darkness, rolling, dances,
 * handstand, kendama and vine swing. Most are lists of steps handed to playTrickChain, which plays
 * them one after another and then runs a closing step, usually playBreathing. Sounds, the dark
 * cover and the swing's rotation and lock outlive a single step, so they are registered with
 * guardChain together with the animations they may span. leaveChains undoes them when the next
 * animation is not among those, which also covers a performance that is broken off.
 */
#include <algorithm>
#include <cmath>
#include <memory>

#include "anim/anim_timeline.h"
#include "anim/audioctrl.h"
#include "base/animation_ids.h"
#include "base/globals.h"
#include "character/character_constants.h"
#include "character/dezevod.h"
#include "input/orientation.h"
#include "platform/platform.h"

namespace dz {

namespace {

constexpr double MOON_WALK_GLIDE = 3;
constexpr double MOON_WALK_TURN_OFFSET = 42;
// Counts switches of the cover's alpha, not full blinks; an even number leaves the cover as dark
// as it began.
constexpr int LIGHT_FLICKER_FRAMES = 4;
constexpr int LIGHT_WALK_LOOPS = 8;
constexpr double CIRCLE_STEP = 20;
constexpr double CIRCLE_GET_UP_OFFSET = 22;
// Free space wanted at the user's left for the unmirrored kendama animations.
constexpr double KENDAMA_ROOM = 90;
constexpr double SWING_AMPLITUDE = 35;
constexpr double SWING_STEP = 5;
constexpr double SWING_END_OFFSET = 10;
constexpr int SWING_FLIPS = 2;
// The rain sound waits for this frame of the opening animation.
constexpr int RAIN_LOOP_START_FRAME = 11;

// What runs while a chain plays and is undone once the character leaves it.
constexpr const char* GUARD_LIGHT = "light";
constexpr const char* GUARD_RAIN = "rain";
constexpr const char* GUARD_CIRCLE = "circle_loop";
constexpr const char* GUARD_BIRDS = "birds_chirp";
constexpr const char* GUARD_SWING = "swing";

}  // namespace

// A guard set again under the same name replaces the old one, whose onLeave is dropped without
// being run.
void Dezevod::guardChain(const std::string& name, std::vector<std::string> chain, Step onLeave) {
    chainGuards_[name] = ChainGuard{std::move(chain), std::move(onLeave)};
}

void Dezevod::leaveChains(const std::string& nextAnimation) {
    // Collected first: a guard's step may switch or guard again.
    std::vector<Step> leaving;
    // A guard whose chain lists the next animation stays. The others are erased before their steps
    // run, so a step that comes back here can't trigger the same guard twice.
    for (auto it = chainGuards_.begin(); it != chainGuards_.end();) {
        const auto& chain = it->second.chain;
        if (std::find(chain.begin(), chain.end(), nextAnimation) == chain.end()) {
            leaving.push_back(std::move(it->second.onLeave));
            it = chainGuards_.erase(it);
        } else {
            ++it;
        }
    }
    for (const Step& step : leaving)
        step();
}

// Plays the first step and hands the shortened list to itself when that step's loops are done; the
// empty list runs last. Three steps therefore make four calls. The list is passed by value, so
// each call may take its front off without touching the caller's copy.
void Dezevod::playTrickChain(std::vector<TrickStep> chain, Step last) {
    if (chain.empty()) {
        last();
        return;
    }
    TrickStep step = std::move(chain.front());
    chain.erase(chain.begin());
    Timeline& timeline = switchToAnimation(step.id);
    // Without a mirror value the scale stays as switchToAnimation left it.
    if (step.mirror)
        timeline.group->xScale = *step.mirror;
    timeline.play(
        step.loops,
        [this, rest = std::move(chain), last](Timeline&) { playTrickChain(rest, last); },
        step.frame, step.reversed);
}

// --- the moon walk ---

void Dezevod::stopAndPlayMoonDance() {
    stopCurrent();
    isPlayReactionAnim_ = true;
    // The side walk's scale tells which way he last faced: negative means the user's left.
    double m = getTimeline(WALK_SIDE).group->xScale < 0 ? -1 : 1;
    // Shared between the frame action, which writes the direction on each frame, and the
    // completion step, which needs the last one after the frames are over.
    auto glide = std::make_shared<Vect>();
    Timeline& moon = switchToAnimation(MOON_WALKING_FRONT);
    // Mirrored against the direction of travel, so he glides backwards.
    moon.group->xScale = -m;
    moon.play(
        2,
        [this, m, glide](Timeline&) {
            Timeline& turn = switchToAnimation(MOON_WALKING_TURN_FRONT, false, true);
            // The turn is shifted 42 units back against the glide, and mirrored too, before show()
            // brings it up, so it appears in its final place.
            turn.translate(-MOON_WALK_TURN_OFFSET * glide->x, -MOON_WALK_TURN_OFFSET * glide->y);
            turn.group->xScale = -m;
            turn.show();
            turn.play(1, [this](Timeline&) { playBreathing(); });
        },
        [this, m, glide](Timeline& t) {
            *glide = m < 0 ? orientationController_.getMoveLeftDirection()
                           : orientationController_.getMoveRightDirection();
            t.translate(MOON_WALK_GLIDE * glide->x, MOON_WALK_GLIDE * glide->y);
        });
}

// --- the kiss ---

void Dezevod::stopAndPlayKiss() {
    // Unlike the rain and the light, a kiss is accepted from an offended character and ends the
    // sulk. The timer is cancelled first, as the state it was set for is cleared here.
    revertOffendedTimer_.cancel();
    stopCurrent();
    changeHappiness(HAPPINESS_CHANGE_KISS);
    isOffended_ = false;
    isPlayReactionAnim_ = true;
    walkTo(
        WORLD_WIDTH / 2 - 20,
        [this] {
            playTrickChain({{KISS_START_FRONT, 1},
                            {KISS_TRANSITION_LOOP_FRONT, 1},
                            {KISS_LOOP_FRONT, platform_.random.range(7, 10)}},
                           [this] { playBreathing(); });
        },
        50);
}

// --- the rain ---

void Dezevod::stopAndPlayRain() {
    if (isOffended_)
        return;
    stopCurrent();
    isPlayReactionAnim_ = true;
    walkTo(
        WORLD_WIDTH / 2 - 55, [this] { playRain(); }, 0);
}

void Dezevod::playRain() {
    audioController_.play("rain_thunder", "rain_holding_umbrella_front");
    auto startLoop = [this](Timeline& t) {
        // The frame action runs repeatedly, also if the step is looped; the guard's presence
        // doubles as the mark that the sound has been started.
        if (t.currentFrame != RAIN_LOOP_START_FRAME || chainGuards_.count(GUARD_RAIN))
            return;
        audioController_.playLoop("rain", "rain_holding_umbrella_front");
        // RAIN_END_FRONT is left out of the list on purpose of the guard: moving on to it counts
        // as leaving, so the rain falls silent before the closing animation.
        guardChain(GUARD_RAIN, {RAIN_START_FRONT, RAIN_HOLD_UMBRELLA_FRONT, RAIN_LOOP_FRONT},
                   [this] { audioController_.stopLoop("rain"); });
    };
    playTrickChain({{RAIN_START_FRONT, 1, false, std::nullopt, startLoop},
                    {RAIN_HOLD_UMBRELLA_FRONT, 1},
                    {RAIN_LOOP_FRONT, platform_.random.range(8, 12)},
                    {RAIN_END_FRONT, 1}},
                   [this] { playBreathing(); });
}

// --- the light off ---

void Dezevod::stopAndPlayTurnOffLight() {
    if (isOffended_)
        return;
    stopCurrent();
    isPlayReactionAnim_ = true;
    // The chain may be running already: its cover is taken over, never doubled.
    if (!turnOffLightDarkBg_) {
        auto cover = std::make_shared<RectShape>(WORLD_WIDTH, WORLD_HEIGHT);
        cover->setPosition(0, 0);
        cover->fill.color = Color{0, 0, 0, 255};
        if (sceneryLayer_)
            sceneryLayer_->insert(cover);  // on top of the scenery
        else
            layer_.insert(0, cover);  // under the character in his own layer
        turnOffLightDarkBg_ = cover;
    }
    turnOffLightDarkBg_->alpha = 1;
    // Set anew on each start, also when the cover is taken over, so the guard always goes with the
    // cover now in place.
    guardChain(GUARD_LIGHT,
               {TURN_OFF_LIGHT_FRONT, TURN_OFF_LIGHT_LIGHT_FIRE, TURN_OFF_LIGHT_WALK_SIDE},
               [this] { removeDarkCover(); });
    // The walk gets the same ending whether its 8 loops run out or the loop state is left early.
    setLoopStateExit(TURN_OFF_LIGHT_WALK_SIDE, [this] { endTurnOffLight(); });
    // Held by pointer because the frame action is copied along with its step; the copies must
    // share one count.
    auto flickers = std::make_shared<int>(0);
    auto flicker = [this, flickers](Timeline&) {
        // The cover may already be gone, so it is checked on every frame. From alpha 1 the four
        // switches give 0, 1, 0, 1, and the rest of the chain plays in the dark.
        if (*flickers >= LIGHT_FLICKER_FRAMES || !turnOffLightDarkBg_)
            return;
        ++*flickers;
        turnOffLightDarkBg_->alpha = turnOffLightDarkBg_->alpha > 0 ? 0 : 1;
    };
    auto pace = [this](Timeline& t) {
        // The scale is the walker's only memory of direction: 1 goes right, -1 goes left. At a
        // border the frame is spent on turning, and the first step back comes with the next frame.
        if (t.group->xScale == 1) {
            Vect right = orientationController_.getMoveRightDirection();
            double dx = WALK_STEP_SIZE * right.x, dy = WALK_STEP_SIZE * right.y;
            if (canMoveRight(dx, dy))
                t.translate(dx, dy);
            else
                t.group->xScale = -1;
        } else {
            Vect left = orientationController_.getMoveLeftDirection();
            double dx = WALK_STEP_SIZE * left.x, dy = WALK_STEP_SIZE * left.y;
            if (canMoveLeft(dx, dy))
                t.translate(dx, dy);
            else
                t.group->xScale = 1;
        }
    };
    playTrickChain({{TURN_OFF_LIGHT_FRONT, 1, false, std::nullopt, flicker},
                    {TURN_OFF_LIGHT_LIGHT_FIRE, 1},
                    {TURN_OFF_LIGHT_WALK_SIDE, LIGHT_WALK_LOOPS, false, std::nullopt, pace}},
                   [this] { endTurnOffLight(); });
}

void Dezevod::endTurnOffLight() {
    // The guard may remove the cover as well; the second removal finds an empty pointer and does
    // nothing.
    removeDarkCover();
    playBreathing();
}

void Dezevod::removeDarkCover() {
    if (turnOffLightDarkBg_)
        turnOffLightDarkBg_->removeSelf();
    turnOffLightDarkBg_.reset();
}

// --- circling ---

void Dezevod::stopAndPlayCircle(bool toRight) {
    playRefusable([this, toRight] { playCircle(toRight); }, "circle", HAPPINESS_CHANGE_CIRCLE);
}

void Dezevod::playCircle(bool toRight) {
    setLoopStateExit(CIRCLE_LOOP_SIDE, [this] { stopCircle(); });
    switchToAnimation(CIRCLE_START_FRONT).play(1, [this, toRight](Timeline&) {
        Timeline& loop = switchToAnimation(CIRCLE_LOOP_SIDE);
        audioController_.playLoop("circle_loop", "circle");
        // The guard spans this one animation, so switching to the first get-up part is enough to
        // end the rolling sound.
        guardChain(GUARD_CIRCLE, {CIRCLE_LOOP_SIDE},
                   [this] { audioController_.stopLoop("circle_loop"); });
        rollCircle(loop, toRight);
    });
}

void Dezevod::rollCircle(Timeline& loop, bool toRight) {
    // Forwards to the right, backwards to the left; at a border the roll turns inside the
    // animation's own frame action.
    loop.play(
        0, {},
        [this, toRight](Timeline& t) {
            Vect d = toRight ? orientationController_.getMoveRightDirection()
                             : orientationController_.getMoveLeftDirection();
            double dx = CIRCLE_STEP * d.x, dy = CIRCLE_STEP * d.y;
            // The step is tested before it is made, so the character doesn't roll beyond what
            // canMoveRight or canMoveLeft permits.
            if (toRight ? canMoveRight(dx, dy) : canMoveLeft(dx, dy)) {
                t.translate(dx, dy);
                return;
            }
            // Stopped before play is called again on the same timeline. The new roll flips both
            // the direction of travel and the reversed flag, which have to change together.
            t.stop();
            rollCircle(t, !toRight);
        },
        !toRight);
}

void Dezevod::stopCircle() {
    // Leaving the loop stops "circle_loop" through its guard.
    playTrickChain({{CIRCLE_GET_UP_PART1_FRONT, 1}, {CIRCLE_GET_UP_PART2_FRONT, 1}}, [this] {
        Timeline& dazed = switchToAnimation(CIRCLE_GET_UP_LOOP_FRONT);
        audioController_.playLoop("birds_chirp", "circle_end");
        guardChain(GUARD_BIRDS, {CIRCLE_GET_UP_LOOP_FRONT},
                   [this] { audioController_.stopLoop("birds_chirp"); });
        // The dazed loop is drawn between 6 and 10 rounds; its guard ends the birds as soon as
        // breathing takes over.
        dazed.play(platform_.random.range(6, 10), [this](Timeline&) {
            Timeline& breathing = switchToAnimation(BREATHE_FRONT, false, true);
            Vect right = orientationController_.getMoveRightDirection();
            // Breathing is moved 22 units to the right before it starts, to line up with where the
            // get-up animation leaves him.
            breathing.translate(CIRCLE_GET_UP_OFFSET * right.x, CIRCLE_GET_UP_OFFSET * right.y);
            playBreathing();
        });
    });
    audioController_.play("circle_fall", "circle_end");
}

// --- the dances ---

void Dezevod::stopAndPlayDanceFast() {
    playRefusable(
        [this] {
            // A true third field plays the step backwards. Parts 3 and 4 each run forwards and
            // then back, returning to their opening pose; part 5 runs three times forwards and
            // once back.
            playTrickChain({{DANCE_FAST_PART1, 1},
                            {DANCE_FAST_PART2, 1},
                            {DANCE_FAST_PART3, 1},
                            {DANCE_FAST_PART3, 1, true},
                            {DANCE_FAST_PART4, 1},
                            {DANCE_FAST_PART4, 1, true},
                            {DANCE_FAST_PART5, 3},
                            {DANCE_FAST_PART5, 1, true},
                            {DANCE_FAST_PART6, 1}},
                           [this] { playBreathing(); });
        },
        "dance_fast", HAPPINESS_CHANGE_FAST_DANCE);
}

void Dezevod::stopAndPlayDanceSlow() {
    playRefusable(
        [this] {
            // The fourth field is the mirror scale: part 4 is danced once as drawn and once
            // mirrored. Only part 3 varies in length, by two or three loops.
            playTrickChain({{DANCE_SLOW_PART1, 1},
                            {DANCE_SLOW_PART2, 1},
                            {DANCE_SLOW_PART3, platform_.random.range(2, 3)},
                            {DANCE_SLOW_PART4, 1, false, 1},
                            {DANCE_SLOW_PART4, 1, false, -1},
                            {DANCE_SLOW_PART5, 1}},
                           [this] { playBreathing(); });
        },
        "dance_slow", HAPPINESS_CHANGE_SLOW_DANCE);
}

// --- the handstand ---

void Dezevod::stopAndPlayHandstand(bool clockwise) {
    double m = clockwise ? 1 : -1;
    playRefusable(
        [this, m] {
            // The same mirror goes to all three steps; a different one would make him change sides
            // in the middle of the handstand.
            playTrickChain({{HANDSTAND_START, 1, false, m},
                            {HANDSTAND_LOOP, platform_.random.range(3, 5), false, m},
                            {HANDSTAND_END, 1, false, m}},
                           [this] { playBreathing(); });
        },
        "handstand", HAPPINESS_CHANGE_CIRCLE);
}

// --- kendama ---

void Dezevod::stopAndPlayKendama() {
    playRefusable([this] { playKendama(); }, "kendama", HAPPINESS_CHANGE_KENDAMA);
}

void Dezevod::playKendama() {
    isPlayingKendama_ = true;
    Vect left = orientationController_.getMoveLeftDirection();
    // Only a test, nothing moves: with 90 units free at the left he plays as drawn, otherwise
    // mirrored towards the other side.
    double m = canMoveLeft(KENDAMA_ROOM * left.x, KENDAMA_ROOM * left.y) ? 1 : -1;
    int draw = platform_.random.range(6, 10);
    playTrickChain({{TAKE_KENDAMA_FRONT, 1, false, m}, {KENDAMA_FRONT, draw, false, m}}, [this, m] {
        reseed();
        // The outcome is drawn after the playing loops, with even odds, so nothing earlier in the
        // chain depends on it. It keeps the mirror m chosen at the start.
        const char* outcome =
            platform_.random.range(1, 2) == 1 ? KENDAMA_WIN_FRONT : KENDAMA_LOSE_FRONT;
        playTrickChain({{outcome, 1, false, m}, {PUT_KENDAMA_BACK_FRONT, 1, false, m}},
                       [this] { playBreathing(); });
    });
}

// --- the vine swing ---

void Dezevod::stopAndPlayTarzan() {
    playRefusable(
        [this] {
            walkTo(
                WORLD_WIDTH / 2 - 45,
                [this] {
                    playTrickChain({{RATTAN_FRONT, 1}, {TARZAN_PART1_FRONT, 1}},
                                   [this] { playSwing(); });
                },
                15);
        },
        "tarzan", HAPPINESS_CHANGE_TARZAN);
}

void Dezevod::playSwing() {
    // The swing has a lock of its own, so the game's dialogs never release it, and the swing
    // never releases theirs.
    orientationController_.swingLocked = true;
    Timeline& loop = switchToAnimation(TARZAN_LOOP_FRONT);
    loop.group->xScale = 1;
    // The loop is the only animation listed, so any other one restores the rotation and releases
    // the lock. The timeline is captured by reference and has to outlive the guard.
    guardChain(GUARD_SWING, {TARZAN_LOOP_FRONT}, [this, &loop] {
        loop.group->rotation = loop.normRotation;
        orientationController_.swingLocked = false;
    });
    audioController_.play("tarzan", "tarzan", 1);
    struct Swing {
        double direction = 1;
        int flipsLeft = SWING_FLIPS;
        bool finishing = false;
    };
    // The state lives outside the frame action, so copies of the action work on the same swing.
    auto swing = std::make_shared<Swing>();
    loop.play(0, {}, [this, swing](Timeline& t) {
        // Measured from the world's own turn, so a world turn during the swing changes nothing.
        double offset = t.group->rotation - t.normRotation;
        if (swing->finishing) {
            // Half a step of tolerance absorbs rounding: with steps of 5 the offsets 5 and 15
            // fail, and 10 matches.
            if (std::abs(offset - SWING_END_OFFSET) < SWING_STEP / 2) {
                t.group->rotation = t.normRotation;
                playTrickChain({{TARZAN_STAND_FRONT, 1}}, [this] { playBreathing(); });
            } else {
                t.group->rotation += swing->direction * SWING_STEP;
            }
            return;
        }
        // The limits are half a step short of 35, so an offset of 30 still moves on to 35 and 35
        // turns around, even if the sum is slightly off.
        bool inside = swing->direction > 0 ? offset < SWING_AMPLITUDE - SWING_STEP / 2
                                           : offset > -SWING_AMPLITUDE + SWING_STEP / 2;
        if (inside) {
            t.group->rotation += swing->direction * SWING_STEP;
            return;
        }
        t.group->rotation = t.normRotation + 2 * offset;
        swing->direction = -swing->direction;
        // The first two turning points mirror the character and use up the flips; the third starts
        // the finish.
        if (swing->flipsLeft > 0) {
            t.group->xScale = -t.group->xScale;
            --swing->flipsLeft;
        } else {
            swing->finishing = true;
        }
    });
}

}  // namespace dz
