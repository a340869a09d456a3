/*
 * Plays what happens when he is dragged by hair or shirt, let go or thrown. Both grips share the
 * same start, stop and throw code and differ only in animation and mirroring. A release drops him
 * to the ground, and he complains if the drag was long or he is sulking. A throw runs as a chain:
 * he flies off the world, a delay passes, a spinning flight is played, and he walks back in from
 * one side to complain.
 */
#include <algorithm>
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
constexpr double THROW_OUT_FLIGHT_DELAY = 700;
}

void Dezevod::stopAndPlayStartDragFromHair() {
    startDrag(DRAG_FROM_HAIR_LOOP_FRONT, 1);
}

void Dezevod::stopAndPlayStartDragFromShirt(bool toRight) {
    startDrag(DRAG_FROM_SHIRT_LOOP_FRONT, toRight ? 1 : -1);
}

// While held he loses one point whenever more than 500 has passed since the last loss. The count
// restarts at the frame that noticed it, so the real interval is slightly longer.
void Dezevod::startDrag(const char* loopId, double mirror) {
    stopCurrent();
    isPlayReactionAnim_ = true;
    // Shared because the frame callback must update the time between frames, after this method has
    // returned.
    auto since = std::make_shared<double>(now());
    // Feet aligned, not on the ground: he stays where he was grabbed.
    Timeline& loop = switchToAnimation(loopId, true, false);
    loop.group->xScale = mirror;
    dragStartTimestamp_ = now();
    loop.play(0, {}, [this, since](Timeline&) {
        if (now() - *since > DRAG_UPDATE_HAPPINESS_INTERVAL) {
            changeHappiness(DRAG_CHANGE_HAPPINESS_AMOUNT);
            *since = now();
        }
    });
}

void Dezevod::stopAndPlayStopDragFromHair() {
    stopDrag(DRAG_FROM_HAIR_END_FRONT, 1);
}

void Dezevod::stopAndPlayStopDragFromShirt() {
    // The cached loop still has the mirroring set at the start of the drag, so he lands facing the
    // same way.
    stopDrag(DRAG_FROM_SHIRT_END_FRONT, getTimeline(DRAG_FROM_SHIRT_LOOP_FRONT).group->xScale);
}

void Dezevod::stopDrag(const char* endId, double mirror) {
    stopCurrent();
    isPlayReactionAnim_ = true;
    // He drops to the ground line below the place where he was let go.
    Timeline& end = switchToAnimation(endId, true, true);
    end.group->xScale = mirror;
    isPlayReactionAnim_ = false;
    // Decided before the landing is played, so its duration does not count as dragging. Held for
    // exactly 800 he does not complain; for 801 he does.
    bool complains =
        isOffended_ || now() - dragStartTimestamp_ > COMPLAIN_AFTER_DRAG_MIN_TIME_DELTA;
    end.play(1, [this, complains](Timeline& done) {
        walkBackIntoVisibleArea(done, [this, complains] {
            if (complains)
                playComplainShort();
            else
                playBreathing();
        });
    });
}

void Dezevod::stopAndPlayThrowDragFromHair(double, Vect throwVector) {
    changeHappiness(HAPPINESS_CHANGE_DRAG_THROW_OUT);
    throwDrag(DRAG_FROM_HAIR_LOOP_FRONT, throwVector);
}

void Dezevod::stopAndPlayThrowDragFromShirt(double, Vect throwVector) {
    changeHappiness(HAPPINESS_CHANGE_DRAG_THROW_OUT);
    throwDrag(DRAG_FROM_SHIRT_LOOP_FRONT, throwVector);
}

// The vector is the distance moved per frame, so the separate speed is not needed.
void Dezevod::throwDrag(const char* loopId, Vect v) {
    Timeline& flying = switchToAnimation(loopId, true, false);
    // The larger side works in every orientation: a drawing of 100 by 200 must pass an edge by
    // more than 200 before the flight ends.
    double margin = std::max(flying.width, flying.height);
    flying.play(0, {}, [this, v, margin](Timeline& t) {
        if (t.x < -margin || t.x > WORLD_WIDTH + margin || t.y < -margin ||
            t.y > WORLD_HEIGHT + margin) {
            t.stop();
            t.hide();
            // The timer is kept in a member so that destroy() can cancel it.
            throwOutTimer_ =
                platform_.engine.after(THROW_OUT_FLIGHT_DELAY, [this] { playThrowOutFlight(); });
            return;
        }
        t.translate(v.x, v.y);
    });
}

void Dezevod::playThrowOutFlight() {
    Timeline& flight = switchToAnimation(THROW_OUT_MOVING_FRONT, true, false);
    // The world's corner at the user's top left.
    Point corner{0, 0};
    if (orientationController_.isLandscapeLeft())
        corner = {WORLD_WIDTH, 0};
    else if (orientationController_.isLandscapeRight())
        corner = {0, WORLD_HEIGHT};
    else if (orientationController_.isPortraitUpsideDown())
        corner = {WORLD_WIDTH, WORLD_HEIGHT};
    flight.moveTo(corner.x, corner.y);
    flight.group->rotation += platform_.random.range(0, 360);
    flight.play(1, [this](Timeline&) { walkBackIn(); });
}

void Dezevod::walkBackIn() {
    if (currentTimeline_)
        currentTimeline_->hide();
    // He complains where the walk ends, so the right-hand target leaves room for that animation's
    // width, not the walk's.
    double complainWidth = getTimeline(COMPLAIN_FRONT).width;
    // Switched to hidden, so he does not appear at the old place before being moved to the edge.
    Timeline& walk = switchToAnimation(WALK_SIDE, false, true);
    double g = walk.width + 20;
    const OrientationBounds& bounds = orientationController_.current->bounds;
    auto setAlongGround = [&walk, &bounds](double v) {
        if (bounds.hAxis == 'x')
            walk.moveTo(v, walk.y);
        else
            walk.moveTo(walk.x, v);
    };
    Step end = [this] {
        isPlayReactionAnim_ = false;
        playComplainLong();
    };
    // With left at 0 and a walk 100 wide, g is 120, so he starts at -120 or at the right bound.
    // When left is not 0 the offset changes sign, which puts him outside the opposite way.
    if (platform_.random.range(1, 4) <= 2) {
        setAlongGround(bounds.left == 0 ? bounds.left - g : bounds.left + g);
        walkTo(0, end);
    } else {
        setAlongGround(bounds.left == 0 ? bounds.right : bounds.right - g);
        walkTo(WORLD_WIDTH - complainWidth, end);
    }
}

}  // namespace dz
