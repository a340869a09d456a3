/*
 * Turns the track of one finger into a gesture and plays the character's answer to it. state_
 * carries the result from one touch event to the next: detectSingleTouchGesture first serves a
 * gesture already running, such as a drag, and only then tries to start a new one through the
 * detect methods. Taps are merely recorded there; actOnTap reads STATE_TAP or STATE_DOUBLE_TAP and
 * picks the reaction from what lies under the finger. Single taps on the background feed a rhythm
 * kept in dance_, which can start a dance. A finger passed in must hold at least one point.
 */
#include <cmath>

#include "base/globals.h"
#include "input/orientation.h"
#include "input/touch_character.h"
#include "input/touch_gesture.h"
#include "platform/platform.h"
#include "scenery/background.h"

namespace dz {

using enum GestureState;

namespace {

// A recorded tap blocks nothing: no gesture is running yet, so a new one may start from it as from
// idle.
bool isIdleOrTap(GestureState state) {
    return state == STATE_IDLE || state == STATE_TAP;
}

// The swipe test of the moon walk and the forced walk.
constexpr double SWIPE_ANGLE = 0;
constexpr double SWIPE_MAX_ANGLE_DIFF = 35;
constexpr int SWIPE_MIN_POINTS = 5;
constexpr int SWIPE_MAX_POINTS = 25;
constexpr double SWIPE_MIN_DISTANCE = 40;

// Reverses the direction; a z that is absent stays absent.
Vect negated(Vect v) {
    v.x = -v.x;
    v.y = -v.y;
    if (v.z)
        v.z = -*v.z;
    return v;
}

}  // namespace

void TouchGestureDetector::detectSingleTouchGesture(const TouchFinger& finger) {
    TouchCharacter& dz = *character_;
    double t = now();
    Point first = finger.points.front();
    Point last = finger.points.back();
    double duration = t - finger.start;
    double path = calcDistance(finger);
    bool onHead = dz.containsPointAt(first.x, first.y, "layer_head", 0);
    // The head wins where both areas match, so such a touch drags by the hair and not by the
    // shirt.
    bool onShirt =
        !onHead && dz.containsPointAt(first.x, first.y, "layer_tshirt", STROKE_ADD_BORDER);
    bool lifted = finger.phase == FingerPhase::Ended;
    bool moving = finger.phase == FingerPhase::Moved;

    // Only STATE_TAP can be promoted, so a third quick tap after a double one counts as a first
    // tap again. With taps at 1000 and 1200, the gap of 200 is what is compared with
    // DOUBLE_TAP_MAX_TIME_DELTA.
    if (lifted && duration <= TAP_MAX_TIME_DELTA && path <= TAP_MAX_DISTANCE) {
        state_ = state_ == STATE_TAP && t - lastTapTime_ <= DOUBLE_TAP_MAX_TIME_DELTA
                     ? STATE_DOUBLE_TAP
                     : STATE_TAP;
        lastTapTime_ = t;
        return;
    }
    // A stroke is started once; further events of the same touch must not restart its animation or
    // begin another gesture.
    if (state_ == STATE_STROKE_BELLY)
        return;
    if (state_ == STATE_DRAG_FROM_HAIR || state_ == STATE_DRAG_FROM_SHIRT) {
        Point holding = calcHoldingPos(last, DRAG_FROM_HAIR_LEFT_OFFSET, DRAG_FROM_HAIR_TOP_OFFSET);
        if (state_ == STATE_DRAG_FROM_SHIRT) {
            // The shoulder the drag started with: unmirrored while pulled to the world's right.
            // Choosing it by the opposite mirroring would make him jump 90 points on the first
            // move after the grab.
            bool toRight = !dz.isMirrored();
            holding = toRight ? calcHoldingPos(last, DRAG_FROM_SHIRT_LEFT_OFFSET_RIGHT_SHOULDER,
                                               DRAG_FROM_SHIRT_TOP_OFFSET_RIGHT_SHOULDER)
                              : calcHoldingPos(last, DRAG_FROM_SHIRT_LEFT_OFFSET_LEFT_SHOULDER,
                                               DRAG_FROM_SHIRT_TOP_OFFSET_LEFT_SHOULDER);
        }
        dz.moveTo(holding.x, holding.y);
        // Samples record the holding point, where he is put, not the finger's own position.
        writeDragSample(holding);
        return;
    }
    if (state_ == STATE_DRAG_MAKE_FAT) {
        Point holding = calcHoldingPos(last, DRAG_MAKE_FAT_LEFT_OFFSET, DRAG_MAKE_FAT_TOP_OFFSET);
        // Above the world's bottom edge he follows the finger with raising off. Once the holding
        // point reaches WORLD_HEIGHT, raising is enabled again and the gesture ends.
        if (holding.y < WORLD_HEIGHT) {
            dz.disableMakeFatRaising();
            dz.moveTo(holding.x, holding.y);
        } else {
            dz.enableMakeFatRaising();
            reset();
        }
        return;
    }
    // Tested before the reaction check below, so that he can be grabbed even while one of those
    // states holds. This event only takes hold; the next one moves him.
    if ((state_ == STATE_MAKE_FAT || dz.isMakeFat()) && moving &&
        dz.containsPoint(first.x, first.y)) {
        dz.disableMakeFatRaising();
        state_ = STATE_DRAG_MAKE_FAT;
        return;
    }
    if (dz.isPlayReactionAnim() || dz.isFallOnScreen() || dz.isHangFromScreen()) {
        state_ = STATE_IDLE;
        return;
    }

    // The order decides between gestures: once one of them sets state_, the isIdleOrTap tests
    // after it fail. The moon walk has no such test, but it needs a lifted finger while a drag
    // starts only on a moving one, so one event cannot start both.
    detectDragStart(finger, onHead, onShirt);
    if (dz.isWalking().first && path >= MOON_DANCE_MIN_DISTANCE && lifted)
        detectMoonDance(finger);
    if (isIdleOrTap(state_) && lifted && path >= CIRCLE_MIN_DISTANCE && !dz.isOffended())
        detectCircle(finger);
    if (isIdleOrTap(state_) && dz.allowForceWalk() && path >= FORCE_WALK_MIN_DISTANCE &&
        (onHead || onShirt) && lifted)
        detectForceWalk(finger);
    // Unlike the swipes and the circle, a stroke is recognised while the finger still moves, so he
    // reacts during the touch.
    if (isIdleOrTap(state_) && (onShirt || onHead) && moving && duration >= STROKE_MIN_TIME_DELTA &&
        path >= STROKE_MIN_DISTANCE) {
        if (detectStrokeBelly(finger)) {
            dz.stopAndPlayStrokeBelly();
            state_ = STATE_STROKE_BELLY;
        }
    }
    // A touch that came this far without becoming a gesture uses up the recorded tap; otherwise a
    // later tap could pair with it as a double tap.
    if (state_ == STATE_TAP)
        state_ = STATE_IDLE;
}

// Starts a drag once a moving finger that began on head or shirt has gone far enough in the
// accepted direction. It also puts him at the finger at once, with the same offsets that the
// following events use.
void TouchGestureDetector::detectDragStart(const TouchFinger& finger, bool onHead, bool onShirt) {
    TouchCharacter& dz = *character_;
    if (!isIdleOrTap(state_) || finger.phase != FingerPhase::Moved ||
        calcDistance(finger) <= DRAG_MIN_DISTANCE || dz.isOffended() || dz.isPlayReactionAnim())
        return;
    if (!(onShirt || onHead))
        return;
    if (!checkAngleToOrientation(finger, 180, DRAG_DIR_ANGLE_MAX_DELTA, DRAG_DIR_MIN_POINTS,
                                 DRAG_DIR_MAX_POINTS, DRAG_DIR_MIN_DISTANCE)
             .first)
        return;
    Point first = finger.points.front();
    Point last = finger.points.back();
    // Samples of an earlier drag must not mix with those of this one.
    drag_.clear();
    if (onShirt) {
        Vect right = orientationController_->getMoveRightDirection();
        // The sign of the dot product tells the side in any orientation. With right = (1, 0), a
        // pull from (100, 200) to (130, 120) gives 30, so right; with right = (0, 1) it gives -80,
        // so left. Zero counts as left.
        bool toRight = (last.x - first.x) * right.x + (last.y - first.y) * right.y > 0;
        dz.stopAndPlayStartDragFromShirt(toRight);
        state_ = STATE_DRAG_FROM_SHIRT;
        Point holding = toRight ? calcHoldingPos(last, DRAG_FROM_SHIRT_LEFT_OFFSET_RIGHT_SHOULDER,
                                                 DRAG_FROM_SHIRT_TOP_OFFSET_RIGHT_SHOULDER)
                                : calcHoldingPos(last, DRAG_FROM_SHIRT_LEFT_OFFSET_LEFT_SHOULDER,
                                                 DRAG_FROM_SHIRT_TOP_OFFSET_LEFT_SHOULDER);
        dz.moveTo(holding.x, holding.y);
    } else {
        dz.stopAndPlayStartDragFromHair();
        state_ = STATE_DRAG_FROM_HAIR;
        Point holding = calcHoldingPos(last, DRAG_FROM_HAIR_LEFT_OFFSET, DRAG_FROM_HAIR_TOP_OFFSET);
        dz.moveTo(holding.x, holding.y);
    }
}

void TouchGestureDetector::actOnTap(const TouchFinger& finger) {
    TouchCharacter& dz = *character_;
    Point p = finger.points.back();
    auto onBackground = [&](const char* layer, double border) {
        return background_ && background_->containsPointAt(p.x, p.y, layer, border);
    };
    auto onSpecial = [&] { return background_ && background_->hasSpecialLayerAt(p.x, p.y); };
    // An unset hook counts as false. The answer matters only to a double tap during a reaction,
    // where true keeps the special layers from playing.
    bool lightOff = steps_.turnOffLightDarkBg && steps_.turnOffLightDarkBg();

    if (state_ == STATE_DOUBLE_TAP) {
        if (dz.isEating()) {
            if (dz.containsPoint(p.x, p.y))
                call(steps_.stopAndPlayEatBurp);
            state_ = STATE_IDLE;
        } else if (dz.isSleeping()) {
            if (dz.containsPoint(p.x, p.y))
                call(steps_.stopAndPlaySleepNightSnore);
            state_ = STATE_IDLE;
        } else if (dz.isHangFromScreen()) {
            if (dz.containsPointAt(p.x, p.y, "layer_head", 0))
                call(steps_.stopAndPlayTouchHangFromScreen);
            state_ = STATE_IDLE;
        } else if (!dz.isFallOnScreen() && !dz.isPlayReactionAnim()) {
            // Legs first: their grown rectangles overlap the shirt.
            if (dz.containsPointAt(p.x, p.y, "layer_leg_l", KICK_FOOT_ADD_BORDER))
                dz.stopAndPlayKickFoot(true);
            else if (dz.containsPointAt(p.x, p.y, "layer_leg_r", KICK_FOOT_ADD_BORDER))
                dz.stopAndPlayKickFoot(false);
            else if (dz.containsPointAt(p.x, p.y, "layer_tshirt", 0))
                dz.stopAndPlayPunchStomach();
            else if (dz.containsPointAt(p.x, p.y, "layer_head", 0))
                dz.stopAndPlayPunchFace();
            else if (onSpecial())
                background_->playSpecialLayerAt(p.x, p.y);
            else if (onBackground("layer_light", TAP_BG_LIGHT_BORDER))
                call(steps_.stopAndPlayTurnOffLight);
            state_ = STATE_IDLE;
        } else if (!dz.isFallOnScreen() && !lightOff) {
            if (onSpecial())
                background_->playSpecialLayerAt(p.x, p.y);
            state_ = STATE_IDLE;
        }
        return;
    }
    if (state_ != STATE_TAP)
        return;
    // Outside a loop state the tap stays recorded, so that a quick second one can become a double
    // tap. Leaving a loop uses the tap up.
    if (dz.containsPoint(p.x, p.y)) {
        if (dz.isInLoopState()) {
            dz.recoverFromLoopState();
            state_ = STATE_IDLE;
        }
        return;
    }
    // These layers answer to a double tap, so the first tap stays recorded and does not count
    // towards the dance.
    if (onBackground("layer_light", TAP_BG_LIGHT_BORDER) || onSpecial())
        return;
    if (!dz.isPlayReactionAnim() && !dz.isOffended())
        detectDanceTapping();
}

// Counts background taps of even rhythm. The first tap sets the time, the second the interval, and
// each later interval is compared with the one before it, so a slow drift is accepted: taps at
// 1000, 1500 and 2010 give 500 and 510, a difference of 10.
void TouchGestureDetector::detectDanceTapping() {
    double t = now();
    // A lastTapTime of 0 means that no series is running, whatever tapCount still holds.
    if (dance_.lastTapTime == 0) {
        dance_.lastTapTime = t;
        dance_.lastTapTimeDelta = 0;
        dance_.tapCount = 1;
    } else if (dance_.tapCount == 1) {
        dance_.lastTapTimeDelta = t - dance_.lastTapTime;
        dance_.lastTapTime = t;
        dance_.tapCount = 2;
    } else {
        double interval = t - dance_.lastTapTime;
        if (std::abs(interval - dance_.lastTapTimeDelta) < DANCE_MAX_TAP_TIME_DELTA_DIFF) {
            ++dance_.tapCount;
            if (dance_.tapCount >= DANCE_START_TAP_COUNT) {
                if (interval > QUICK_DANCE_MIN_TAP_TIME_DELTA &&
                    interval < QUICK_DANCE_MAX_TAP_TIME_DELTA)
                    call(steps_.stopAndPlayDanceFast);
                else if (interval > SLOW_DANCE_MIN_TAP_TIME_DELTA &&
                         interval < SLOW_DANCE_MAX_TAP_TIME_DELTA)
                    call(steps_.stopAndPlayDanceSlow);
                else
                    dance_.lastTapTime = 0;
            } else {
                dance_.lastTapTime = t;
                dance_.lastTapTimeDelta = interval;
            }
        } else {
            // The tap that breaks the rhythm is dropped, not taken as the first of a new series.
            dance_.lastTapTime = 0;
        }
    }
    // Going idle keeps two quick rhythm taps from being read as a double tap.
    state_ = STATE_IDLE;
}

// Expects him to be walking: the second part of isWalking() picks the direction the swipe is
// measured against.
void TouchGestureDetector::detectMoonDance(const TouchFinger& finger) {
    const OrientationController& oc = *orientationController_;
    bool facesLeft = character_->isWalking().second;
    Vect reference = facesLeft ? oc.getMoveLeftDirection() : oc.getMoveRightDirection();
    if (oc.isLandscapeLeft() || oc.isLandscapeRight())
        reference = negated(reference);
    if (checkAngleToOrientation(finger, SWIPE_ANGLE, SWIPE_MAX_ANGLE_DIFF, SWIPE_MIN_POINTS,
                                SWIPE_MAX_POINTS, SWIPE_MIN_DISTANCE, reference)
            .first) {
        call(steps_.stopAndPlayMoonDance);
        state_ = STATE_MOON_DANCE;
    }
}

void TouchGestureDetector::detectForceWalk(const TouchFinger& finger) {
    const OrientationController& oc = *orientationController_;
    Vect left = oc.getMoveLeftDirection();
    Vect right = oc.getMoveRightDirection();
    // Exchanging the two directions does here what negated does for the moon walk. In landscape a
    // swipe along getMoveRightDirection therefore starts the walk with true.
    if (oc.isLandscapeLeft() || oc.isLandscapeRight())
        std::swap(left, right);
    auto swipes = [&](const Vect& reference) {
        return checkAngleToOrientation(finger, SWIPE_ANGLE, SWIPE_MAX_ANGLE_DIFF, SWIPE_MIN_POINTS,
                                       SWIPE_MAX_POINTS, SWIPE_MIN_DISTANCE, reference)
            .first;
    };
    if (swipes(left)) {
        character_->stopAndPlayWalk(true);
        state_ = STATE_FORCE_WALK;
    } else if (swipes(right)) {
        character_->stopAndPlayWalk(false);
        state_ = STATE_FORCE_WALK;
    }
}

// Takes the middle of the track's bounding box as centre and the first point's distance from it as
// radius. One point outside the tolerance band rejects the track; otherwise the angle travelled
// must exceed CIRCLE_MIN_ANGLE.
bool TouchGestureDetector::detectCircle(const TouchFinger& finger) {
    const std::vector<Point>& pts = finger.points;
    double minX = pts.front().x, maxX = minX, minY = pts.front().y, maxY = minY;
    for (const Point& p : pts) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    Point centre{(minX + maxX) / 2, (minY + maxY) / 2};
    double radius = pointDistance(pts.front(), centre);
    if (radius < CIRCLE_MIN_RADIUS)
        return false;
    double low = radius * (1 - CIRCLE_RADIUS_TOLERANCE),
           high = radius * (1 + CIRCLE_RADIUS_TOLERANCE);
    // Polar angles with y up, so that counter-clockwise on the screen is positive.
    auto polar = [&](Point p) {
        return std::atan2(-(p.y - centre.y), p.x - centre.x) * 180 / M_PI;
    };
    double startAngle = polar(pts.front());
    double total = 0, previous = 0, startDirection = 0;
    bool complete = false;
    for (std::size_t i = 1; i < pts.size(); ++i) {
        double distance = pointDistance(pts[i], centre);
        if (distance < low || distance > high)
            return false;
        double raw = polar(pts[i]) - startAngle;
        // Brings the angle since the start into 0 to 360: from a start at 170, a point at -170
        // gives -340 and so 20.
        double normalised = std::fmod(raw + 360, 360);
        // Seeds the sum with the first angle, so that a clockwise track starting at 350 does not
        // begin with a jump of 350.
        if (previous == 0)
            previous = normalised;
        total += normalised - previous;
        previous = normalised;
        // Kept once reached, because passing the start angle again throws the sum back: relative
        // angles 10, 90, 350 and 5 give 0, 80, 340 and -5.
        if (std::abs(total) > CIRCLE_MIN_ANGLE)
            complete = true;
        // Waits for more than 30 degrees so that jitter near the start does not decide. From a
        // start at 0, a point at -40 is clockwise on the screen and passes true to the hook.
        if (startDirection == 0 && std::abs(raw) > 30)
            startDirection = raw;
    }
    if (!complete)
        return false;
    if (steps_.stopAndPlayCircle)
        steps_.stopAndPlayCircle(startDirection < 0);
    state_ = STATE_CIRCLE;
    return true;
}

// Only judges the track; the caller plays the animation and sets state_. The touch must begin on
// the body, and enough of its points must lie there: 8 of 10 give 0.8 to compare with the required
// ratio.
bool TouchGestureDetector::detectStrokeBelly(const TouchFinger& finger) {
    TouchCharacter& dz = *character_;
    auto onBody = [&](Point p) {
        return dz.containsPointAt(p.x, p.y, "layer_tshirt", STROKE_ADD_BORDER) ||
               dz.containsPointAt(p.x, p.y, "layer_head", 0);
    };
    if (!onBody(finger.points.front()))
        return false;
    std::size_t count = 0;
    for (const Point& p : finger.points)
        count += onBody(p) ? 1 : 0;
    return static_cast<double>(count) / static_cast<double>(finger.points.size()) >=
           MIN_RATIO_POINTS_ON_BELLY_FOR_STROKE;
}

}  // namespace dz
