/*
 * Recognises gestures made with two to five fingers and starts the matching character animation.
 * detectMultiTouchGesture() picks a detector by how many fingers took part, and the two-finger
 * path then tries press, stretch, handstand and thin or fat in a fixed order. Once one of these
 * sets state_, the later ones see that it is no longer idle and return. A detector that rules
 * itself out latches its disable flag until forgetGestureFingers() clears it. Rain and kiss just
 * set state_, and detectGestures() plays them.
 */
#include <algorithm>
#include <cmath>

#include "anim/anim_fatal.h"
#include "input/orientation.h"
#include "input/touch_character.h"
#include "input/touch_gesture.h"
#include "platform/platform.h"

namespace dz {

using enum GestureState;

namespace {

// Degrees of tolerance around 0 for a press and 180 for a stretch, so 0 to 25 and 155 to 180 are
// accepted.
constexpr double PRESS_STRETCH_MAX_ANGLE_DIFF = 25;
constexpr int PRESS_STRETCH_MIN_POINTS = 5;
constexpr double PRESS_STRETCH_MIN_DISTANCE = 15;
// Measured from the character's position along its move-right direction.
constexpr double LATERAL_BAND_WIDTH = 100;
// Serves two tests: how far the two fingers may be from exactly opposite, and how far the first
// may stray from 90 degrees to the orientation vector.
constexpr double MAKE_THIN_FAT_MAX_ANGLE = 35;
constexpr double MAKE_THIN_FAT_MIN_DISPLACEMENT = 30;
constexpr double HANDSTAND_DIRECTION_MIN_DISTANCE = 30;
constexpr int RAIN_MIN_POINTS = 10;
constexpr int RAIN_MAX_POINTS = 100;
// Fingers closer than this have no usable distance ratio yet.
constexpr double MIN_FINGER_DISTANCE = 1;

Vect between(Point from, Point to) {
    return Vect{to.x - from.x, to.y - from.y, 0};
}

// Degrees between two vectors in the screen's plane; none when either has no length.
std::optional<double> degreesBetween(const Vect& a, const Vect& b) {
    // Lengths are checked first because the division below would otherwise yield NaN; the clamp
    // keeps rounding from pushing acos out of its domain.
    double la = std::hypot(a.x, a.y), lb = std::hypot(b.x, b.y);
    if (la == 0 || lb == 0)
        return std::nullopt;
    double cosine = std::clamp((a.x * b.x + a.y * b.y) / (la * lb), -1.0, 1.0);
    return std::acos(cosine) * 180 / M_PI;
}

// Relies on each record holding at least one point, which onFingerBegan() ensures by storing the
// landing position.
double startDistance(const TouchFinger& a, const TouchFinger& b) {
    return TouchGestureDetector::pointDistance(a.points.front(), b.points.front());
}

double lastDistance(const TouchFinger& a, const TouchFinger& b) {
    return TouchGestureDetector::pointDistance(a.points.back(), b.points.back());
}

}  // namespace

bool TouchGestureDetector::characterBusy() const {
    return character_->isPlayReactionAnim() || character_->isFallOnScreen() ||
           character_->isHangFromScreen();
}

// Keeps landing order, which the map does not promise, so the first and second finger keep their
// roles from one event to the next.
std::vector<FingerPtr> TouchGestureDetector::fingersDown() const {
    std::vector<FingerPtr> down;
    for (int id : fingerIds_)
        down.push_back(fingers_.at(id));
    return down;
}

void TouchGestureDetector::detectMultiTouchGesture(const FingerPtr& liftedFinger) {
    std::vector<FingerPtr> down = fingersDown();
    // When a finger lifts, it has already left fingers_. For a two-finger gesture that means
    // lifting(1), while a move needs both still down, moving(2). Once a finger is gone, moves of
    // the remaining one match neither.
    auto lifting = [&](std::size_t stillDown) { return liftedFinger && down.size() == stillDown; };
    auto moving = [&](std::size_t count) { return !liftedFinger && down.size() == count; };
    // The fingers of the gesture: those still down, then the lifted one.
    std::vector<FingerPtr> fingers = down;
    if (liftedFinger)
        fingers.push_back(liftedFinger);

    if (gestureFingerCount_ == 2 && (lifting(1) || moving(2))) {
        detectTwoFingerGesture(fingers[0], fingers[1]);
    } else if (gestureFingerCount_ == 3 && (lifting(2) || moving(3))) {
        if (!characterBusy())
            detectRain(fingers);
    } else if ((gestureFingerCount_ == 5 && (lifting(4) || moving(5))) ||
               (gestureFingerCount_ == 4 && (lifting(3) || moving(4)))) {
        if (!characterBusy())
            detectKiss(down, liftedFinger);
    }
}

void TouchGestureDetector::detectTwoFingerGesture(const FingerPtr& first, const FingerPtr& second) {
    // A started gesture goes on with the head and feet fingers stored at its start, and the other
    // detectors are not consulted.
    if (state_ == STATE_PRESS_FLAT_START && fingerHead_) {
        detectPressFlat(fingerHead_, fingerFeet_);
        return;
    }
    if (state_ == STATE_STRETCH_START && fingerHead_) {
        detectStretch(fingerHead_, fingerFeet_);
        return;
    }
    if (fingerHead_ && fingerFeet_) {
        // Copies: a detector may forget them.
        FingerPtr head = fingerHead_, feet = fingerFeet_;
        detectPressFlat(head, feet);
        detectStretch(head, feet);
        detectHandstand(*head, *feet);
        return;
    }
    // From here on a new gesture would be chosen, so a different one in progress is left
    // undisturbed.
    if (state_ != STATE_IDLE && state_ != STATE_TAP)
        return;
    auto onHead = [this](const FingerPtr& f) {
        Point p = f->points.front();
        return character_->containsPointAt(p.x, p.y, "layer_head", 0);
    };
    auto onLeg = [this](const FingerPtr& f) {
        Point p = f->points.front();
        // The legs are tested with a wider border than the head, which gets none.
        return character_->containsPointAt(p.x, p.y, "layer_leg_l", TOUCH_LEGS_ADD_BORDER) ||
               character_->containsPointAt(p.x, p.y, "layer_leg_r", TOUCH_LEGS_ADD_BORDER);
    };
    auto headAndFeet = [this](const FingerPtr& head, const FingerPtr& feet) {
        fingerHead_ = head;
        fingerFeet_ = feet;
        detectPressFlat(head, feet);
        detectStretch(head, feet);
        detectHandstand(*head, *feet);
    };
    // Landing order does not matter, so both pairings are tried.
    if (onHead(first) && onLeg(second)) {
        headAndFeet(first, second);
        return;
    }
    if (onHead(second) && onLeg(first)) {
        headAndFeet(second, first);
        return;
    }
    fingerHead_.reset();
    fingerFeet_.reset();
    // Neither pairing touched head and leg, so two fingers that both landed beside the character
    // may still press or stretch it. Handstand is not tried on this path.
    if (inLateralBand(*first) && inLateralBand(*second)) {
        const OrientationBounds& bounds = orientationController_->current->bounds;
        auto vertical = [&](const FingerPtr& f) {
            Point p = f->points.front();
            return bounds.vAxis == 'x' ? p.x : p.y;
        };
        double v1 = vertical(first), v2 = vertical(second);
        // With bounds.top at 0, smaller values are nearer the top: 100 against 400 makes the first
        // finger the head. Otherwise the axis runs the other way and the larger value wins.
        bool firstNearerTop = bounds.top == 0 ? v1 < v2 : v1 > v2;
        const FingerPtr& head = firstNearerTop ? first : second;
        const FingerPtr& feet = firstNearerTop ? second : first;
        detectPressFlat(head, feet);
        detectStretch(head, feet);
    }
    // Still reached after the lateral attempt; if that started a gesture, the state check inside
    // returns at once.
    detectMakeThinOrFat(*first, *second);
}

bool TouchGestureDetector::inLateralBand(const TouchFinger& finger) const {
    const OrientationController& oc = *orientationController_;
    bool xAxis = oc.current->bounds.hAxis == 'x';
    Point position = character_->getCurrentPosition();
    Vect right = oc.getMoveRightDirection();
    double from = xAxis ? position.x : position.y;
    double to = from + LATERAL_BAND_WIDTH * (xAxis ? right.x : right.y);
    Point p = finger.points.front();
    double h = xAxis ? p.x : p.y;
    // The direction may be negative, so the ends are sorted: position 300 with direction -1 gives
    // the band 200 to 300, both ends included.
    return std::min(from, to) <= h && h <= std::max(from, to);
}

void TouchGestureDetector::detectPressFlat(const FingerPtr& head, const FingerPtr& feet) {
    // Angle 0 asks the head finger to move along the orientation vector; detectStretch() uses 180,
    // the opposite way.
    detectPressOrStretch(
        head, feet,
        {STATE_PRESS_FLAT_START, STATE_PRESS_FLAT_LOOP, 0, PRESS_FLAT_START_RATIO,
         PRESS_FLAT_LOOP_RATIO, &isDisablePressFlatDetection_,
         &TouchCharacter::stopAndPlayStartPressFlat, &TouchCharacter::stopAndPlayPressFlat});
}

void TouchGestureDetector::detectStretch(const FingerPtr& head, const FingerPtr& feet) {
    detectPressOrStretch(
        head, feet,
        {STATE_STRETCH_START, STATE_STRETCH_LOOP, 180, STRETCH_START_RATIO, STRETCH_LOOP_RATIO,
         &isDisableStretchDetection_, &TouchCharacter::stopAndPlayStartStretch,
         &TouchCharacter::stopAndPlayStretch});
}

// Runs one step of a two-stage gesture described by kind: idle to startState, then startState to
// loopState. The pointers in kind let press and stretch share this code while each keeps its own
// flag and animations.
void TouchGestureDetector::detectPressOrStretch(const FingerPtr& head, const FingerPtr& feet,
                                                const GrowShrinkKind& kind) {
    bool started = state_ == kind.startState;
    if ((state_ != STATE_IDLE && state_ != STATE_TAP && !started) || *kind.disabled)
        return;
    // A reaction animation blocks a fresh gesture but not one already started, which must be able
    // to reach its loop.
    if ((character_->isPlayReactionAnim() && !started) || character_->isFallOnScreen() ||
        character_->isHangFromScreen())
        return;
    GrowShrinkFlags flags;
    flags.isStart = started;
    detectGrowShrinkGesture(head, feet, kind.angle, flags, kind.startRatio, kind.loopRatio);
    // The flag stays set until the gesture's fingers are forgotten. A start already shown keeps
    // its state, and resetAnims() ends it.
    if (flags.isDisable) {
        *kind.disabled = true;
        return;
    }
    // flags.isStart is still true on later passes of a started gesture, so without the check on
    // started the opening animation would restart with every move.
    if (!started && flags.isStart) {
        (character_->*kind.start)(false);
        state_ = kind.startState;
    } else if (flags.isLoop) {
        (character_->*kind.loop)();
        state_ = kind.loopState;
    }
}

// Judges direction from the head finger alone and progress from the distance between both fingers.
// flags carries the stage in and out; one call advances it by at most one stage.
void TouchGestureDetector::detectGrowShrinkGesture(const FingerPtr& head, const FingerPtr& feet,
                                                   double angle, GrowShrinkFlags& flags,
                                                   double startRatio, double loopRatio) {
    auto [matches, decided] = checkAngleToOrientation(
        *head, angle, PRESS_STRETCH_MAX_ANGLE_DIFF, PRESS_STRETCH_MIN_POINTS,
        static_cast<int>(FINGER_MAX_POINTS), PRESS_STRETCH_MIN_DISTANCE);
    if (!matches) {
        // Too few points leave the question open; a wrong direction rules the gesture out.
        flags.isDisable = decided;
        return;
    }
    double last = lastDistance(*head, *feet);
    if (last < MIN_FINGER_DISTANCE) {
        flags.isDisable = false;  // fingers that meet decide nothing; the next move does
        return;
    }
    // Starting distance over current distance: 200 closing to 100 gives 2, 200 opening to 400
    // gives 0.5. Which comparison applies follows from the side of 1 the two thresholds lie on.
    double ratio = startDistance(*head, *feet) / last;
    bool start = false, loop = false;
    if (startRatio < 1 && loopRatio < 1) {
        start = ratio < startRatio;
        loop = ratio < loopRatio;
    } else if (startRatio > 1 && loopRatio > 1) {
        start = ratio > startRatio;
        loop = ratio > loopRatio;
    } else {
        animFatal(platform_,
                  "detectGrowShrinkGesture - start and loop ratios must both be "
                  "smaller or larger than 1");
        return;
    }
    // A move that passes both thresholds at once still yields just the start; the loop follows on
    // the next event, when isStart comes in as true.
    if (!flags.isStart && !flags.isLoop && start) {
        // The same finger pair must not turn into a handstand later in this gesture.
        isDisableHandstandDetection_ = true;
        flags.isStart = true;
        flags.isLoop = false;
        fingerHead_ = head;
        fingerFeet_ = feet;
    } else if (flags.isStart && loop) {
        flags.isStart = false;
        flags.isLoop = true;
    }
}

// Detects the head finger circling the midpoint between the two landing points. The sweep from
// start to newest position is checked first; only when it is large enough is the whole path tested
// against the circle, so an unfinished turn simply waits for more points.
void TouchGestureDetector::detectHandstand(const TouchFinger& head, const TouchFinger& feet) {
    if ((state_ != STATE_IDLE && state_ != STATE_TAP) || isDisableHandstandDetection_)
        return;
    if (characterBusy() || character_->isOffended())
        return;
    if (head.points.size() < HANDSTAND_MIN_POINTS || feet.points.size() < HANDSTAND_MIN_POINTS)
        return;
    Point h0 = head.points.front(), f0 = feet.points.front();
    Point centre{(h0.x + f0.x) / 2, (h0.y + f0.y) / 2};
    // The centre is the midpoint, so this radius is half the starting distance and holds for both
    // fingers.
    double r = pointDistance(h0, centre);
    Vect fromCentre = between(centre, h0);
    std::optional<double> sweep = degreesBetween(fromCentre, between(centre, head.points.back()));
    // Fingers on one point turn about nothing.
    if (r == 0 || !sweep || *sweep < HANDSTAND_MIN_ANGLE)
        return;
    double direction = 0;
    for (Point p : head.points) {
        double d = pointDistance(p, centre);
        // The head finger has to stay in a ring around the circle, so a straight cut through the
        // middle is rejected. The feet finger below is held to the outer limit alone and may rest
        // or drift inwards.
        if (d < r * (1 - HANDSTAND_RADIUS_TOLERANCE) || d > r * (1 + HANDSTAND_RADIUS_TOLERANCE)) {
            isDisableHandstandDetection_ = true;
            return;
        }
        // The first point far enough from the start fixes the direction; later points still go
        // through the ring test above.
        if (direction != 0 || pointDistance(h0, p) <= HANDSTAND_DIRECTION_MIN_DISTANCE)
            continue;
        Vect to = between(centre, p);
        std::optional<double> turned = degreesBetween(fromCentre, to);
        if (!turned)
            continue;
        // The sign gives the turning side, which degreesBetween() cannot. From (0, -100) above the
        // centre to (100, 0) the cross product is 10000, so direction becomes -90 and the
        // handstand gets true. With y pointing down, that is clockwise on the screen.
        double crossZ = fromCentre.x * to.y - fromCentre.y * to.x;
        direction = crossZ > 0 ? -*turned : *turned;
    }
    for (Point p : feet.points) {
        if (pointDistance(p, centre) > r * (1 + HANDSTAND_RADIUS_TOLERANCE)) {
            isDisableHandstandDetection_ = true;
            return;
        }
    }
    if (character_->isPlayReactionAnim())
        return;
    character_->stopAndPlayHandstand(direction < 0);
    state_ = STATE_HANDSTAND;
}

void TouchGestureDetector::detectMakeThinOrFat(const TouchFinger& first,
                                               const TouchFinger& second) {
    if (isDisableMakeThinFatDetection_ || characterBusy())
        return;
    if (state_ != STATE_IDLE && state_ != STATE_TAP)
        return;
    double last = lastDistance(first, second);
    if (last < MIN_FINGER_DISTANCE)
        return;  // fingers that meet decide nothing; the next move does
    // Above 1 when the fingers have closed in, below 1 when they have spread.
    double ratio = startDistance(first, second) / last;
    Point position = character_->getCurrentPosition();
    Vect gravity = orientationController_->current->vector();
    for (const TouchFinger* f : {&first, &second}) {
        Point p = f->points.front();
        // y is flipped to match the orientation vector, as in checkAngleToOrientation().
        Vect fromCharacter{p.x - position.x, -(p.y - position.y), 0};
        std::optional<double> angle = degreesBetween(fromCharacter, gravity);
        // Both fingers must land on the side of the character that the orientation vector points
        // to. A finger exactly on the position has no angle and passes.
        if (angle && *angle > 90) {
            isDisableMakeThinFatDetection_ = true;
            return;
        }
    }
    if (first.points.size() <= MAKE_THIN_FAT_MIN_POINTS ||
        second.points.size() <= MAKE_THIN_FAT_MIN_POINTS)
        return;
    Vect d1 = between(first.points.front(), first.points.back());
    Vect d2 = between(second.points.front(), second.points.back());
    if (std::hypot(d1.x, d1.y) < MAKE_THIN_FAT_MIN_DISPLACEMENT ||
        std::hypot(d2.x, d2.y) < MAKE_THIN_FAT_MIN_DISPLACEMENT)
        return;
    // Both displacements have just been found long enough, so the optional is never empty here.
    double apart = *degreesBetween(d1, d2);
    // The fingers must move nearly opposite ways: 150 degrees apart leaves 30 and passes, 140
    // leaves 40 and rules the gesture out.
    if (180 - apart >= MAKE_THIN_FAT_MAX_ANGLE) {
        isDisableMakeThinFatDetection_ = true;
        return;
    }
    auto [matches, decided] =
        checkAngleToOrientation(first, 90, MAKE_THIN_FAT_MAX_ANGLE, MAKE_THIN_FAT_MIN_POINTS,
                                MAKE_THIN_FAT_MAX_POINTS, MAKE_THIN_FAT_MIN_DISPLACEMENT);
    if (matches) {
        // A ratio between the two thresholds changes nothing, so the next move can still decide
        // either way.
        if (ratio > MAKE_THIN_RATIO) {
            character_->stopAndPlayMakeThin();
            state_ = STATE_MAKE_THIN;
        } else if (ratio < MAKE_FAT_RATIO) {
            character_->stopAndPlayMakeFat();
            state_ = STATE_MAKE_FAT;
        }
    } else if (decided) {
        isDisableMakeThinFatDetection_ = true;
    }
}

// Every finger must have travelled far enough and moved along the orientation vector. A failure
// latches no flag, so the test simply runs again on the next event.
void TouchGestureDetector::detectRain(const std::vector<FingerPtr>& fingers) {
    for (const FingerPtr& f : fingers) {
        if (f->points.size() < RAIN_MIN_POINTS ||
            pointDistance(f->points.front(), f->points.back()) <= RAIN_MIN_DISTANCE)
            return;
    }
    for (const FingerPtr& f : fingers) {
        if (!checkAngleToOrientation(*f, 0, RAIN_MAX_ANGLE, RAIN_MIN_POINTS, RAIN_MAX_POINTS).first)
            return;
    }
    state_ = STATE_RAIN;
}

void TouchGestureDetector::detectKiss(const std::vector<FingerPtr>& down,
                                      const FingerPtr& liftedFinger) {
    if (liftedFinger) {
        // Path length is used rather than displacement, so a finger that wandered and came back
        // does not pass for a tap.
        if (calcDistance(*liftedFinger) > TAP_MAX_DISTANCE)
            return;
        Point lifted = liftedFinger->points.front();
        for (const FingerPtr& f : down) {
            // Distances are taken from the lifted finger's landing point, so the others must have
            // landed around that one, not merely near each other.
            if (calcDistance(*f) > TAP_MAX_DISTANCE ||
                pointDistance(f->points.front(), lifted) > KISS_MAX_DISTANCE)
                return;
        }
    }
    state_ = STATE_KISS;
}

}  // namespace dz
