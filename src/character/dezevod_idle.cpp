/*
 * Runs what he does when left alone: breathe, pick a weighted random step, play it, breathe again.
 * playBreathing is the hub: it first settles a due sulk or a smeared glass, then clears the
 * reaction flags and hands over to playRandomAnimation, whose steps come back to it through end
 * callbacks. No method here waits; control passes from one Timeline callback to the next. The
 * walking methods translate the user's left and right into world axes for the current orientation.
 */
#include <cmath>

#include "anim/anim_timeline.h"
#include "base/animation_ids.h"
#include "base/globals.h"
#include "character/character_constants.h"
#include "character/dezevod.h"
#include "discovery/discovery.h"
#include "input/orientation.h"
#include "platform/platform.h"

namespace dz {

// Each call plays the front entry and lets its end callback call playChain with the rest, so three
// entries take four calls: three that play and one, with nothing left, that runs last. An empty
// chain runs last at once.
void Dezevod::playChain(std::vector<std::pair<const char*, int>> chain, Step last) {
    if (chain.empty()) {
        last();
        return;
    }
    auto [id, loops] = chain.front();
    chain.erase(chain.begin());
    switchToAnimation(id).play(
        loops, [this, rest = std::move(chain), last](Timeline&) { playChain(rest, last); });
}

// Steps and reactions end by coming back here. The checks go in order of weight: a sulk that is
// due, a sulk that has lost its timer, a smeared glass. On those early returns the flags below
// stay as they are.
void Dezevod::playBreathing() {
    if (isAboutToOffended_) {
        playComplainShort();
        return;
    }
    if (sulksWithoutEnd()) {
        startOffended();
        return;
    }
    if (glassNeedsCleaning()) {
        playCleanScreen();
        return;
    }
    const char* id = isCritical_    ? BREATHE_ANNOYED_FRONT
                     : isConcerned_ ? BREATHE_CONCERNED_FRONT
                                    : BREATHE_FRONT;
    Timeline& breathing = switchToAnimation(id);
    isPunchShowReaction_ = false;
    isPlayReactionAnim_ = false;
    isEating_ = false;
    isSleeping_ = false;
    isShaking_ = false;
    isMakeFat_ = false;
    resetPunchData(*this);
    breathing.play(platform_.random.range(3, 6), [this](Timeline&) { playRandomAnimation(); });
}

void Dezevod::playRandomAnimation() {
    // Idling while nothing covers the world is when a beginner's lesson may come.
    if (menuBtnEnabled_ && menuBtnEnabled_())
        discoveryAccountant_.activateHintAnimationNotifyTimerIfNotStarted();
    isPunchShowReaction_ = false;
    isPlayReactionAnim_ = false;
    if (glassNeedsCleaning()) {
        playCleanScreen();
        return;
    }

    struct Candidate {
        IdleStep step;
        int weight;
    };
    // The weights are shares of the total, not percentages. These six make 120. Quibby then comes
    // up in 10 of 130 picks in a good mood, 40 of 160 when concerned and 80 of 200 when critical,
    // a little less once Yawn and Nap join.
    std::vector<Candidate> candidates = {{Knock, 10},    {Newspaper, 10}, {ChewingGum, 10},
                                         {WalkLeft, 15}, {WalkRight, 15}, {Breathing, 60}};
    // The worse his mood, the naughtier he gets.
    if (isCritical_)
        candidates.insert(candidates.begin(), {Quibby, 80});
    else if (isConcerned_)
        candidates.insert(candidates.begin(), {Quibby, 40});
    else
        candidates.push_back({Quibby, 10});
    double idle = now() - discoveryAccountant_.lastDiscoverableAnimPlayTime;
    if (idle > YAWN_MIN_IDLE_TIME_DELTA)
        candidates.push_back({Yawn, 8});
    if (idle > FALL_ASLEEP_MIN_IDLE_TIME_DELTA)
        candidates.push_back({Nap, 8});

    int total = 0;
    for (const Candidate& c : candidates)
        total += c.weight;
    reseed();
    // r falls on one candidate's stretch of the running sum. In a good mood r = 35 passes the sums
    // 10, 20 and 30 and stops at 45, which is WalkLeft.
    int r = platform_.random.range(1, total);
    IdleStep picked = candidates.back().step;
    int sum = 0;
    for (const Candidate& c : candidates) {
        sum += c.weight;
        if (sum >= r) {
            picked = c.step;
            break;
        }
    }

    // No idle step twice in a row; the naughty step varies its animation instead.
    if (picked == Quibby && lastAnimation_ == Quibby) {
        playQuibby();
    } else if (picked != Breathing && lastAnimation_ == picked) {
        // lastAnimation_ keeps its value here, so the same step stays barred until another
        // candidate, Breathing included, is picked.
        playBreathing();
    } else {
        lastAnimation_ = picked;
        runIdleStep(picked);
    }
}

// Starts the step and returns at once. Random loop counts are drawn as the chain is built, and
// Breathing itself lands in the default branch.
void Dezevod::runIdleStep(int step) {
    switch (step) {
        case Knock:
            playChain({{KNOCK_FRONT, 1}}, [this] { playBreathing(); });
            break;
        case Newspaper:
            playChain({{TAKE_NEWSPAPER_FRONT, 1},
                       {READ_FRONT, platform_.random.range(3, 5)},
                       {PUT_AWAY_NEWSPAPER_FRONT, 1}},
                      [this] { playBreathing(); });
            break;
        case ChewingGum:
            playChain({{TAKE_GUM_FRONT, 1},
                       {START_CHEW_GUM_FRONT, 1},
                       {CHEW_GUM_FRONT, 8},
                       {BLOW_BUBBLE_FRONT, 1}},
                      [this] { playBreathing(); });
            break;
        case WalkLeft:
            walkLeft();
            break;
        case WalkRight:
            walkRight();
            break;
        case Quibby:
            playQuibby();
            break;
        case Yawn:
            playChain({{YAWN_START_FRONT, 1},
                       {YAWN_LOOP_FRONT, platform_.random.range(2, 3)},
                       {YAWN_END_FRONT, 1}},
                      [this] { playBreathing(); });
            break;
        case Nap:
            playChain({{FALL_ASLEEP_FRONT, 1},
                       {SLEEPING_FRONT, platform_.random.range(4, 10)},
                       {WAKE_UP_FRONT, 1}},
                      [this] { playBreathing(); });
            break;
        default:
            playBreathing();
            break;
    }
}

void Dezevod::playQuibby() {
    const int count = static_cast<int>(QUIBBY_ANIMS.size());
    std::string id = QUIBBY_ANIMS[platform_.random.range(1, count) - 1];
    // Draws until the animation differs from the last one, so QUIBBY_ANIMS must hold at least two
    // different ids for this loop to end.
    while (id == lastQuibbyAnimation_)
        id = QUIBBY_ANIMS[platform_.random.range(1, count) - 1];
    Timeline& quibby = switchToAnimation(id);
    if (id == QUIBBY_VUVUZELA_FRONT) {
        // He blows toward the side with room for the sound.
        Vect right = orientationController_.getMoveRightDirection();
        quibby.group->xScale = canMoveRight(100 * right.x, 100 * right.y) ? 1 : -1;
    }
    lastQuibbyAnimation_ = id;
    if (id == QUIBBY_TAKE_PIC_FRONT)
        quibby.play(1, [this](Timeline&) { playBreathing(); });
    else
        quibby.play(1, [this](Timeline&) { playQuibbyLaugh(); });
}

void Dezevod::playQuibbyLaugh() {
    playChain({{QUIBBY_END_LAUGH_FRONT, 1}}, [this] { playBreathing(); });
}

void Dezevod::walkSide(bool toLeft) {
    Timeline& turn = switchToAnimation(WALK_TURN_ROUND);
    turn.group->xScale = toLeft ? 1 : -1;
    turn.play(1, [this, toLeft](Timeline&) {
        Vect direction = toLeft ? orientationController_.getMoveLeftDirection()
                                : orientationController_.getMoveRightDirection();
        getTimeline(WALK_SIDE).group->xScale = toLeft ? 1 : -1;
        Step follower = [this] { playBreathing(); };
        // One draw in three sends him back the other way, and that walk draws again, so he may
        // pace several times before he breathes.
        if (platform_.random.range(1, 3) == 2)
            follower = [this, toLeft] { walkSide(!toLeft); };
        walkSteps(WALK_STEP_SIZE, direction,
                  toLeft ? &Dezevod::canMoveLeft : &Dezevod::canMoveRight, follower);
    });
}

// test must be the border test for the side that direction points to. It is asked about the step
// before the step is made, so he stops short of the border.
void Dezevod::walkSteps(double stepSize, Vect direction, BorderTest test, Step follower) {
    double dx = stepSize * direction.x, dy = stepSize * direction.y;
    // A smeared glass cuts the walk short: he turns and cleans it instead.
    auto next = std::make_shared<Step>(std::move(follower));
    Timeline& walk = switchToAnimation(WALK_SIDE);
    // Whichever comes first ends the walk: 3 to 5 loops, a smeared glass or the border. Both
    // callbacks share next, so the frame callback can swap the follower just before the turn.
    walk.play(
        platform_.random.range(3, 5), [this, next](Timeline&) { turnAndGoOn(*next); },
        [this, dx, dy, test, next](Timeline& timeline) {
            if (glassNeedsCleaning()) {
                *next = [this] { playCleanScreen(); };
                turnAndGoOn(*next);
            } else if ((this->*test)(dx, dy)) {
                timeline.translate(dx, dy);
            } else {
                turnAndGoOn(*next);  // at the border
            }
        });
}

bool Dezevod::glassNeedsCleaning() const {
    return fingerprintImages_.size() >= static_cast<std::size_t>(FINGERPRINT_CLEAN_THRESHOLD);
}

// The mirror is taken from the walk, so he turns out of the side he was facing. The final true
// plays the turn in reverse, as in stopAndPlayStartPressFlat.
void Dezevod::turnAndGoOn(const Step& follower) {
    double mirror = getTimeline(WALK_SIDE).group->xScale;
    Timeline& turn = switchToAnimation(WALK_TURN_ROUND);
    turn.group->xScale = mirror;
    turn.play(
        1, [follower](Timeline&) { follower(); }, {}, true);
}

// x and y mark his edge on the user's left, and the orientation picks the axis and the sign. In
// portrait, X = 2 with dx = -3 gives -1 and the step is refused. Without a current timeline the
// answer is no.
bool Dezevod::canMoveLeft(double dx, double dy) const {
    if (!currentTimeline_)
        return false;
    double X = currentTimeline_->x, Y = currentTimeline_->y;
    const OrientationController& oc = orientationController_;
    if (oc.isPortrait())
        return X + dx >= 0;
    if (oc.isPortraitUpsideDown())
        return X + dx <= CONTENT_WIDTH;
    if (oc.isLandscapeLeft())
        return Y + dy >= 0;
    return Y + dy <= CONTENT_WIDTH;
}

// Here his edge on the user's right counts, one width away: X + w in portrait, but X - w upside
// down, where x falls toward the user's right.
bool Dezevod::canMoveRight(double dx, double dy) const {
    if (!currentTimeline_)
        return false;
    double X = currentTimeline_->x, Y = currentTimeline_->y, w = currentTimeline_->width;
    const OrientationController& oc = orientationController_;
    if (oc.isPortrait())
        return X + w + dx <= CONTENT_WIDTH;
    if (oc.isPortraitUpsideDown())
        return X - w + dx >= 0;
    if (oc.isLandscapeLeft())
        return Y + w + dy <= CONTENT_WIDTH;
    return Y - w + dy >= 0;
}

// target is a distance from the world's edge on the user's left, whatever the orientation.
// onArrival runs at once if he is closer than tolerance, and not at all without a current
// timeline.
void Dezevod::walkTo(double target, const Step& onArrival, double tolerance) {
    if (!currentTimeline_)
        return;
    double X = currentTimeline_->x, Y = currentTimeline_->y;
    const OrientationController& oc = orientationController_;
    // d is the signed way to go, positive toward the user's left. Upside down, with target 0 and X
    // 40 beyond WORLD_WIDTH, d is -40 and he walks right.
    double d = X - target;
    if (oc.isLandscapeLeft())
        d = Y - target;
    else if (oc.isLandscapeRight())
        d = WORLD_HEIGHT - target - Y;
    else if (oc.isPortraitUpsideDown())
        d = WORLD_WIDTH - target - X;
    if (std::abs(d) < tolerance) {
        onArrival();
        return;
    }
    auto remaining = std::make_shared<double>(d);
    Timeline& walk = switchToAnimation(WALK_SIDE);
    walk.group->xScale = d > 0 ? 1 : -1;
    walk.play(0, {}, [this, remaining, onArrival](Timeline& timeline) {
        Vect left = orientationController_.getMoveLeftDirection();
        Vect right = orientationController_.getMoveRightDirection();
        if (*remaining > 0) {
            timeline.translate(WALK_STEP_SIZE * left.x, WALK_STEP_SIZE * left.y);
            *remaining -= WALK_STEP_SIZE;
        } else {
            timeline.translate(WALK_STEP_SIZE * right.x, WALK_STEP_SIZE * right.y);
            *remaining += WALK_STEP_SIZE;
        }
        // He stops less than one step from the target: from 2.5 steps away he moves twice, to 1.5
        // and then 0.5, and has arrived.
        if (std::abs(*remaining) < WALK_STEP_SIZE) {
            timeline.stop();
            onArrival();
        }
    });
}

// At most one of the two is false. A bounds.left of 0 means the coordinate grows toward the user's
// right: with bounds.right 300 and width 100, a value of 210 is beyond 200 and sticks out there.
// Otherwise the axis runs backwards and the comparisons turn round.
std::pair<bool, bool> Dezevod::isInVisibleArea(const Timeline& timeline) const {
    const OrientationBounds& bounds = orientationController_.current->bounds;
    double v = bounds.hAxis == 'x' ? timeline.x : timeline.y;
    double w = timeline.width;
    bool leftInside = true, rightInside = true;
    if (bounds.left == 0) {
        if (v < 0)
            leftInside = false;
        else if (v > bounds.right - w)
            rightInside = false;
    } else {
        if (v > bounds.left)
            leftInside = false;
        else if (v < bounds.right + w)
            rightInside = false;
    }
    return {leftInside, rightInside};
}

void Dezevod::walkBackIntoVisibleArea(Timeline& timeline, const Step& followUp) {
    // He only walks back when he sticks out by 30 points or more.
    constexpr double tolerance = 30;
    // Remembers whether the reaction flag was clear, so the walk lowers it afterwards only if it
    // raised it, and a reaction under way keeps its flag.
    bool wasIdle = !isPlayReactionAnim_;
    Step done = [this, wasIdle, followUp] {
        if (wasIdle)
            isPlayReactionAnim_ = false;
        followUp();
    };
    auto [leftInside, rightInside] = isInVisibleArea(timeline);
    if (!leftInside) {
        isPlayReactionAnim_ = true;
        walkTo(0, done, tolerance);
    } else if (!rightInside) {
        isPlayReactionAnim_ = true;
        walkTo(WORLD_WIDTH - timeline.width, done, tolerance);
    } else {
        followUp();
    }
}

}  // namespace dz
