/*
 * Turns accelerometer samples into world rotations and character reactions. A sample passes the
 * locks, then handleSample matches its gravity against six reference records and takes one branch:
 * on the glass, turning, lying down, swinging or flicking. Two clocks steer this: lastChangeTime
 * holds off a change too soon after the last, and detectChangeTime_ makes a lying pose last a
 * while before it counts. Records are compared by address, so pass on the controller's own records
 * and not copies. Until setCharacter is called, samples have no effect.
 */
#include "input/orientation.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <numbers>

#include "base/globals.h"
#include "input/finite_sample.h"
#include "input/motion_character.h"
#include "platform/platform.h"
#include "scenery/background.h"

namespace dz {

namespace {

// How long ago `simulate` pretends the last change was: well past the hold-off.
constexpr double SIMULATE_CHANGE_AGO = 2 * ORIENTATION_CHANGE_MIN_TIME_DELTA;

// Gravity lies wholly in the screen plane here, so z is 0 and x and y form a unit vector.
OrientationRecord upright(std::string name, std::string type, double x, double y, double rot,
                          OrientationBounds bounds) {
    return {std::move(name), std::move(type), x, y, 0, rot, bounds};
}

// Degrees between two unit vectors. Rounding can push their dot product past 1, where the arc
// cosine has no value.
double degreesBetween(const Vect& a, const Vect& b) {
    return std::acos(std::clamp(vectDot(a, b), -1.0, 1.0)) * 180.0 / std::numbers::pi;
}

// Both ends are excluded: a value exactly on a limit does not count.
bool isBetween(double value, double low, double high) {
    return value > low && value < high;
}

// %g drops trailing zeros: -90.0 gives "-90", where std::to_string would give "-90.000000".
std::string degreesText(double degrees) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", degrees);
    return text;
}

}  // namespace

// The phone counts as held in portrait until a turn says otherwise.
OrientationController::OrientationController(Platform& platform, Background* background)
    : portrait(
          upright("portrait", "portrait", 0, -1, 0, {'x', 0, WORLD_WIDTH, 'y', 0, WORLD_HEIGHT})),
      portraitUpsideDown(upright("portraitUpsideDown", "portrait", 0, 1, 180,
                                 {'x', WORLD_WIDTH, 0, 'y', WORLD_HEIGHT, 0})),
      landscapeLeft(upright("landscapeLeft", "landscape", -1, 0, 90,
                            {'y', 0, WORLD_HEIGHT, 'x', WORLD_WIDTH, 0})),
      landscapeRight(upright("landscapeRight", "landscape", 1, 0, -90,
                             {'y', WORLD_HEIGHT, 0, 'x', 0, WORLD_WIDTH})),
      faceUp{"faceUp", "face", 0, 0, -1, 0, {}},
      faceDown{"faceDown", "face", 0, 0, 1, 0, {}},
      current(&portrait),
      platform_(platform),
      background_(background) {}

// The character is kept by address, so he must outlive the controller's use of him or destroy must
// come first.
void OrientationController::setCharacter(MotionCharacter& character, MotionSteps steps) {
    character_ = &character;
    steps_ = std::move(steps);
}

double OrientationController::now() const {
    return platform_.engine.now();
}

void OrientationController::log(const std::string& text) const {
    if (log_)
        log_(text);
}

// The first record within tolerance on all three axes wins; a phone held between poses gives
// nullptr.
const OrientationRecord* OrientationController::calcOrientation(double x, double y,
                                                                double z) const {
    for (const OrientationRecord* r :
         {&portrait, &portraitUpsideDown, &landscapeLeft, &landscapeRight, &faceUp, &faceDown}) {
        if (std::abs(x - r->x) < ORIENTATION_XY_TOLERANCE &&
            std::abs(y - r->y) < ORIENTATION_XY_TOLERANCE &&
            std::abs(z - r->z) < ORIENTATION_Z_TOLERANCE)
            return r;
    }
    return nullptr;
}

// The signed tilt in the screen plane, measured from the current orientation. In portrait, whose
// vector is (0, -1), gravity (-0.5, -0.87) gives about 30 and (0.5, -0.87) about -30. With too
// much gravity along z the direction is unreliable and the tilt counts as 0.
double OrientationController::calcAngleToGravity(const Vect& gravity) const {
    if (std::abs(gravity.z.value_or(0)) >= TILT_MAX_GRAVITY_Z)
        return 0;
    Vect inPlane{gravity.x, gravity.y, 0};
    // In free fall, or lying flat with the z reading lost, there is no direction to measure.
    if (vectLen(inPlane) == 0)
        return 0;
    vectNorm(inPlane);
    Vect reference = current->vector();
    double angle = degreesBetween(inPlane, reference);
    return vectCross(inPlane, reference).z.value_or(0) < 0 ? -angle : angle;
}

// How far the phone leans sideways from lying on the given face, and to which side. The axis along
// the character's height is dropped first, so leaning forwards or back does not count. In portrait
// over faceDown, gravity (0.5, 0, 0.87) gives an angle of about 30.
OrientationController::FaceTilt OrientationController::getFaceUpDownHorizTiltAngle(
    const OrientationRecord& face) const {
    bool portraitType = current->t == "portrait";
    Vect g = gravityVect_;
    (portraitType ? g.y : g.x) = 0;
    if (vectLen(g) == 0)
        return {};
    vectNorm(g);
    Vect faceVector = face.vector();
    FaceTilt tilt;
    tilt.angle = degreesBetween(faceVector, g);
    Vect cross = vectCross(faceVector, g);
    tilt.side = portraitType ? cross.y : cross.x;
    // The two orientations turned the other way see left and right exchanged, as does a phone seen
    // from below; both corrections may apply and then cancel out. A negative side means right.
    if (isLandscapeRight() || isPortraitUpsideDown())
        tilt.side = -tilt.side;
    if (&face == &faceDown)
        tilt.side = -tilt.side;
    return tilt;
}

// A locked sample is dropped before it changes gravity or either clock.
void OrientationController::accelerometer(const AccelSample& sample) {
    if (orientationLocked || swingLocked)
        return;
    handleSample(sample);
}

// Moving the last change into the past lets the record act at once. The sample goes straight to
// handleSample, so the locks do not stop it.
void OrientationController::simulate(const OrientationRecord& record) {
    lastChangeTime = now() - SIMULATE_CHANGE_AGO;
    gravityVect_ = record.vector();
    AccelSample sample;
    sample.xGravity = sample.xInstant = record.x;
    sample.yGravity = sample.yInstant = record.y;
    sample.zGravity = sample.zInstant = record.z;
    handleSample(sample);
}

bool OrientationController::holdOffPassed(double t) const {
    return t - lastChangeTime >= ORIENTATION_CHANGE_MIN_TIME_DELTA;
}

void OrientationController::handleSample(const AccelSample& s) {
    // Checked first, so a bad value never reaches the stored gravity or the angles.
    if (!isFiniteSample(s)) {
        log("sample with a value that is not a number ignored");
        return;
    }
    if (!character_)
        return;
    const double t = now();
    gravityVect_ = {s.xGravity, s.yGravity, s.zGravity};
    angleToGravity_ = calcAngleToGravity(gravityVect_);
    const OrientationRecord* o = calcOrientation(s.xGravity, s.yGravity, s.zGravity);
    MotionCharacter& c = *character_;
    // Used below for face up alone. Face down goes to lieFaceDown even then, because he may still
    // slide during a reaction.
    bool heldBack = c.isPlayReactionAnim() || c.isAboutToOffended() || c.isOffended();

    // The two glass states come first: an upright reading must make him leave the glass and not
    // tumble as well.
    if (c.isFallOnScreen()) {
        whileFallOnScreen(o, t);
    } else if (c.isHangFromScreen()) {
        whileHangFromScreen(o, t);
    } else if (o && o->upright()) {
        turnUpright(*o, t);
    } else if (o == &faceDown) {
        lieFaceDown(t);
    } else if (o == &faceUp && !heldBack) {
        lieFaceUp(t);
    } else if (isBetween(std::abs(angleToGravity_), TARZAN_MIN_ANGLE, TARZAN_MAX_ANGLE) &&
               isBetween(s.zGravity, TARZAN_MIN_GRAVITY_Z, TARZAN_MAX_GRAVITY_Z)) {
        countSwing(t);
    } else if (current->t == "landscape" &&
               isBetween(std::abs(s.xInstant), KENDAMA_MIN_X_INSTANT, KENDAMA_MAX_X_INSTANT) &&
               std::abs(s.yInstant) < KENDAMA_MAX_Y_INSTANT &&
               std::abs(s.zInstant) > KENDAMA_MIN_Z_INSTANT) {
        countFlick(s, t);
    } else {
        // No known pose or motion: the wait for lying down starts over.
        detectChangeTime_ = t;
    }
}

// In portrait, a turn to landscape leaves him on the glass and may slide him; from landscape, a
// turn to portrait gets him up.
void OrientationController::whileFallOnScreen(const OrientationRecord* o, double t) {
    // Face up, back as it was, or from landscape any way up: he gets up from the glass.
    bool heldUp =
        o && (o == &faceUp || o == current || (current->t == "landscape" && o != &faceDown));
    if (!heldUp) {
        moveDezevodFallOnScreen();
        return;
    }
    if (!holdOffPassed(t))
        return;
    detectChangeTime_ = t;
    // Face up or the unchanged orientation rotates nothing here; he still gets up.
    rotateToOrientation(*o);
    revertDezevodFallOnScreen();
}

// Any recognised pose but face up ends the hanging, face down included, though that one does not
// rotate the world.
void OrientationController::whileHangFromScreen(const OrientationRecord* o, double t) {
    if (!o || o == &faceUp) {
        moveDezevodHangFromScreen();
        return;
    }
    if (!holdOffPassed(t))
        return;
    detectChangeTime_ = t;
    rotateToOrientation(*o);
    revertDezevodHangFromScreen();
}

void OrientationController::turnUpright(const OrientationRecord& o, double t) {
    // Set before the early return, so holding the phone still and upright also restarts the wait
    // for lying down.
    detectChangeTime_ = t;
    if (&o == current || !holdOffPassed(t))
        return;
    // The angle and the old name are read now, since rotateToOrientation changes current.
    double angle = getOrientationDeltaAngle(o);
    std::string from = current->o;
    rotateToOrientation(o);
    log("change orientation from " + from + " to " + o.o);
    log("world rotation " + degreesText(angle) + " degrees");
    lastChangeTime = t;
    // The world has turned already; a running reaction merely spares him the fall or tumble.
    if (character_->isPlayReactionAnim())
        return;
    if (std::abs(angle) == 180)
        character_->stopAndPlayFallDown();
    else
        character_->stopAndPlayTumble(angle == -90);
}

// detectChangeTime_ is left alone, so the difference grows for as long as the phone stays face
// down.
void OrientationController::lieFaceDown(double t) {
    if (!holdOffPassed(t) || t - detectChangeTime_ < FALL_ON_SCREEN_MIN_TIME_DELTA)
        return;
    MotionCharacter& c = *character_;
    if (c.isPlayReactionAnim() || c.isAboutToOffended() || c.isOffended()) {
        moveDezevodFallOnScreen();
        return;
    }
    lastChangeTime = t;
    c.stopAndPlayFallOnScreen();
    if (background_)
        background_->stopAndPlaySky();
    // The flags change together so that he is never on the glass and hanging from it at once; the
    // next sample is routed by them.
    c.setFallOnScreen(true);
    c.setHangFromScreen(false);
}

void OrientationController::lieFaceUp(double t) {
    if (!holdOffPassed(t) || t - detectChangeTime_ < HANG_FROM_SCREEN_MIN_TIME_DELTA)
        return;
    if (!isBetween(gravityVect_.z.value_or(0), HANG_FROM_SCREEN_MIN_GRAVITY_Z,
                   HANG_FROM_SCREEN_MAX_GRAVITY_Z))
        return;
    lastChangeTime = t;
    character_->stopAndPlayHangFromScreen();
    if (background_)
        background_->stopAndPlayGround();
    character_->setHangFromScreen(true);
    character_->setFallOnScreen(false);
}

// Counts changes of side. Tilts of 30, -30 and 30, suitably spaced in time, bring rotCount to 3. A
// lastRotTime of 0 means that no series is open.
void OrientationController::countSwing(double t) {
    detectChangeTime_ = t;
    MotionCharacter& c = *character_;
    if (c.isPlayReactionAnim() || c.isFallOnScreen() || c.isHangFromScreen()) {
        tarzan_ = {};
        return;
    }
    if (tarzan_.lastRotTime == 0) {
        tarzan_ = {1, t, angleToGravity_};
        return;
    }
    double dt = t - tarzan_.lastRotTime;
    // Tested before the side, so staying too long on one side also ends the series.
    if (dt >= TARZAN_MAX_ROT_TIME_DELTA) {
        tarzan_ = {};
        return;
    }
    // The product is negative just when the signs differ; neither the count nor its time moves
    // otherwise.
    if (angleToGravity_ * tarzan_.lastRotAngle >= 0)
        return;  // still on the same side
    if (dt <= TARZAN_MIN_ROT_TIME_DELTA) {
        tarzan_ = {};  // too quick for a swing
        return;
    }
    ++tarzan_.rotCount;
    tarzan_.lastRotAngle = angleToGravity_;
    tarzan_.lastRotTime = t;
    if (tarzan_.rotCount >= TARZAN_MIN_ROT_COUNT) {
        lastChangeTime = t;
        if (steps_.stopAndPlayTarzan)
            steps_.stopAndPlayTarzan();
    }
}

// Counts reversals of the sideways jerk: an xInstant that changes sign within the time limit adds
// one. A rotCount of 0 means that no series is open.
void OrientationController::countFlick(const AccelSample& s, double t) {
    detectChangeTime_ = t;
    MotionCharacter& c = *character_;
    if (c.isPlayReactionAnim() || c.isFallOnScreen() || c.isHangFromScreen())
        return;
    if (kendama_.rotCount == 0) {
        c.clearPlayingKendama();
        kendama_ = {1, t, s.xInstant};
    } else if (t - kendama_.lastRotTime > KENDAMA_MAX_ROT_TIME_DELTA) {
        // The late flick closes the old series without opening a new one; the next sample does
        // that.
        kendama_.rotCount = 0;
        c.clearPlayingKendama();
    } else if (s.xInstant * kendama_.lastXAxis < 0) {
        ++kendama_.rotCount;
        kendama_.lastXAxis = s.xInstant;
        kendama_.lastRotTime = t;
        if (kendama_.rotCount >= KENDAMA_MIN_ROT_COUNT && !c.isPlayingKendama()) {
            lastChangeTime = t;
            // Cleared before the step runs, so the trick starts once for this series.
            kendama_.rotCount = 0;
            if (steps_.stopAndPlayKendama)
                steps_.stopAndPlayKendama();
        }
    }
}

void OrientationController::revertDezevodFallOnScreen() {
    log("revert fall on screen");
    lastChangeTime = now();
    character_->stopAndPlayLeaveAfterFallOnScreen();
    if (background_)
        background_->stopAndPlayRevertSky();
    character_->setFallOnScreen(false);
}

void OrientationController::revertDezevodHangFromScreen() {
    log("revert hang from screen");
    lastChangeTime = now();
    character_->stopAndPlayLeaveAfterHangFromScreen();
    if (background_)
        background_->stopAndPlayRevertGround();
    character_->setHangFromScreen(false);
}

void OrientationController::moveDezevodFallOnScreen() {
    // A slide in progress is left to finish.
    if (character_->isFallOnScreenMoving())
        return;
    FaceTilt tilt = getFaceUpDownHorizTiltAngle(faceDown);
    if (tilt.angle <= FALL_ON_SCREEN_MOVE_MIN_ANGLE)
        return;
    if (tilt.side < 0)
        character_->stopAndPlayFallOnScreenMoveRight();
    else
        character_->stopAndPlayFallOnScreenMoveLeft();
}

void OrientationController::moveDezevodHangFromScreen() {
    FaceTilt tilt = getFaceUpDownHorizTiltAngle(faceUp);
    if (tilt.angle <= HANG_FROM_SCREEN_MOVE_MIN_ANGLE)
        return;
    if (tilt.side < 0)
        character_->stopAndPlayHangFromScreenMoveRight();
    else
        character_->stopAndPlayHangFromScreenMoveLeft();
}

// The direction on the phone that is left for the character: in portrait (-1, 0), in landscapeLeft
// (0, -1). The initial value serves landscapeRight.
Vect OrientationController::getMoveLeftDirection() const {
    // The gravity vector of the neighbouring orientation, read in content axes.
    const OrientationRecord* left = &portraitUpsideDown;
    if (isPortrait())
        left = &landscapeLeft;
    else if (isLandscapeLeft())
        left = &portrait;
    else if (isPortraitUpsideDown())
        left = &landscapeRight;
    return left->vector();
}

Vect OrientationController::getMoveRightDirection() const {
    Vect left = getMoveLeftDirection();
    Vect right{-left.x, -left.y};
    // The optional z is negated only when present, so an absent z stays absent.
    if (left.z)
        right.z = -*left.z;
    return right;
}

double OrientationController::getOrientationDeltaAngle(const OrientationRecord& target) const {
    if (!target.upright())
        return 0;
    const OrientationRecord& from = *current;
    double angle = degreesBetween(target.vector(), from.vector());
    // For a quarter turn this is 1 or -1 and supplies the sign: portrait to landscapeLeft gives
    // 90, to landscapeRight -90. For a half turn it is 0 and the angle stays 180.
    double crossZ = target.x * from.y - target.y * from.x;
    if (crossZ != 0)
        angle *= crossZ;
    // The vectors are axis-aligned: the result is a whole quarter turn.
    return std::round(angle);
}

// Faces and the current orientation change nothing, which lets callers pass any matched record.
void OrientationController::rotateToOrientation(const OrientationRecord& target) {
    if (!target.upright())
        return;
    double angle = getOrientationDeltaAngle(target);
    if (angle == 0)
        return;
    lastChangeTime = now();
    if (character_)
        character_->rotate(angle);
    if (background_)
        background_->rotate(angle);
    listeners_.dispatch(angle);
    // Updated after the calls above, so a listener that looks at the controller still finds the
    // old orientation. The pointer is kept, so the target must last.
    current = &target;
    // Swings and flicks are counted against the way the phone was held.
    tarzan_ = {};
    kendama_ = {};
}

Subscription OrientationController::addOrientationChangedListener(OrientationListener& listener) {
    // The listener is held by reference and must outlive its subscription.
    return listeners_.add([&listener](double degrees) { listener.rotate(degrees); });
}

// Without a character later samples are ignored, and clearing the steps releases whatever their
// functions captured.
void OrientationController::destroy() {
    character_ = nullptr;
    steps_ = {};
    background_ = nullptr;
    listeners_.clear();
}

}  // namespace dz
