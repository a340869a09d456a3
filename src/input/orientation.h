#pragma once

#include <functional>
#include <string>

#include "anim/vectmath.h"
#include "base/orientation_records.h"
#include "platform/accelerometer.h"
#include "platform/listener_list.h"
#include "platform/subscription.h"

namespace dz {

class Background;
class MotionCharacter;
struct Platform;

// Hold-offs, in ms.
inline constexpr double ORIENTATION_CHANGE_MIN_TIME_DELTA = 800;
inline constexpr double FALL_ON_SCREEN_MIN_TIME_DELTA = 600;
inline constexpr double HANG_FROM_SCREEN_MIN_TIME_DELTA = 1200;
// Gravity z strictly between these: the phone lies nearly flat, face up.
inline constexpr double HANG_FROM_SCREEN_MIN_GRAVITY_Z = -1.1;
inline constexpr double HANG_FROM_SCREEN_MAX_GRAVITY_Z = -0.97;
// Tilts, in degrees, beyond which he slides on the glass or moves along the edge.
inline constexpr double FALL_ON_SCREEN_MOVE_MIN_ANGLE = 15;
inline constexpr double HANG_FROM_SCREEN_MOVE_MIN_ANGLE = 30;
// The vine swing: tilts from side to side of the upright phone.
inline constexpr double TARZAN_MIN_ANGLE = 20;
inline constexpr double TARZAN_MAX_ANGLE = 75;
inline constexpr double TARZAN_MIN_GRAVITY_Z = -0.5;
inline constexpr double TARZAN_MAX_GRAVITY_Z = 0.1;
inline constexpr double TARZAN_MIN_ROT_TIME_DELTA = 200;
inline constexpr double TARZAN_MAX_ROT_TIME_DELTA = 3000;
inline constexpr int TARZAN_MIN_ROT_COUNT = 4;
// Kendama: flicks left and right of the phone in landscape, instant acceleration in g.
inline constexpr double KENDAMA_MIN_X_INSTANT = 0.35;
inline constexpr double KENDAMA_MAX_X_INSTANT = 0.75;
inline constexpr double KENDAMA_MAX_Y_INSTANT = 0.3;
inline constexpr double KENDAMA_MIN_Z_INSTANT = 0.05;
inline constexpr double KENDAMA_MAX_ROT_TIME_DELTA = 2200;
inline constexpr int KENDAMA_MIN_ROT_COUNT = 5;
// The tilt is measured only while the phone stands more upright than this.
inline constexpr double TILT_MAX_GRAVITY_Z = 0.95;
// How far gravity may lie from an orientation's vector for it to be recognised.
inline constexpr double ORIENTATION_XY_TOLERANCE = 0.4;
inline constexpr double ORIENTATION_Z_TOLERANCE = 0.7;

// Turns the accelerometer's gravity into the way the phone is held and acts on it: turns the
// world upright with its listeners, makes the character fall or tumble, lie on the glass or
// hang from it, slide along it, and counts the swings and flicks of the two motion games.
class OrientationController {
  public:
    // The motion games' steps, which the tricks bind; an unbound one does nothing.
    struct MotionSteps {
        std::function<void()> stopAndPlayTarzan, stopAndPlayKendama;
    };
    struct TarzanCounter {
        int rotCount = 0;
        double lastRotTime = 0;
        double lastRotAngle = 0;
    };
    struct KendamaCounter {
        int rotCount = 0;
        double lastRotTime = 0;
        double lastXAxis = 0;
    };
    // How far a phone lying flat is tilted about the world's vertical axis, in degrees, and to
    // which side: a negative side means the world's right-hand edge is the lower one.
    struct FaceTilt {
        double angle = 0;
        double side = 0;
    };

    OrientationController(Platform& platform, Background* background);
    OrientationController(const OrientationController&) = delete;
    OrientationController& operator=(const OrientationController&) = delete;

    const OrientationRecord portrait;
    const OrientationRecord portraitUpsideDown;
    const OrientationRecord landscapeLeft;
    const OrientationRecord landscapeRight;
    const OrientationRecord faceUp;
    const OrientationRecord faceDown;

    // The current upright orientation; never a face one.
    const OrientationRecord* current;
    double lastChangeTime = 0;
    // While set, samples are ignored; `simulate` still goes through.
    bool orientationLocked = false;
    // The vine swing's own lock, apart from the dialogs' one; samples turn nothing while
    // either is set.
    bool swingLocked = false;

    // The character reads the controller from his construction on, so he is made after it and
    // handed to it here, before any sample comes.
    void setCharacter(MotionCharacter& character, MotionSteps steps = {});
    // Diagnostics of the turns and reverts; nothing is written without one.
    void setLog(std::function<void(const std::string&)> log) { log_ = std::move(log); }

    // The accelerometer handler.
    void accelerometer(const AccelSample& sample);
    // One sample as if the phone were held exactly so, with the hold-off already passed; the
    // game's own command, taken also while the controller is locked.
    void simulate(const OrientationRecord& record);

    // The record whose box the gravity lies in, or none.
    const OrientationRecord* calcOrientation(double x, double y, double z) const;
    FaceTilt getFaceUpDownHorizTiltAngle(const OrientationRecord& face) const;

    bool isPortrait() const { return current == &portrait; }
    bool isPortraitUpsideDown() const { return current == &portraitUpsideDown; }
    bool isLandscapeLeft() const { return current == &landscapeLeft; }
    bool isLandscapeRight() const { return current == &landscapeRight; }
    // The screen direction (content axes, y down) of the world's left, and its opposite.
    Vect getMoveLeftDirection() const;
    Vect getMoveRightDirection() const;
    // The world's rotation in degrees from `current` to `target`; 0 for a face orientation.
    double getOrientationDeltaAngle(const OrientationRecord& target) const;

    // Turns the character, the background and every listener to `target` and makes it current.
    void rotateToOrientation(const OrientationRecord& target);

    // Listeners turn after the character and the background, in the order they were added, for
    // as long as the returned handle lives.
    Subscription addOrientationChangedListener(OrientationListener& listener);
    const ListenerList<void(double)>& orientationChangedListener() const { return listeners_; }

    double detectChangeTime() const { return detectChangeTime_; }
    // Signed tilt of the upright phone in the screen plane against `current`, in degrees.
    double angleToGravity() const { return angleToGravity_; }
    const Vect& gravityVect() const { return gravityVect_; }
    const TarzanCounter& tarzan() const { return tarzan_; }
    const KendamaCounter& kendama() const { return kendama_; }

    void destroy();

  private:
    void handleSample(const AccelSample& sample);
    double calcAngleToGravity(const Vect& gravity) const;
    // True when the hold-off since the last change has passed.
    bool holdOffPassed(double now) const;
    void whileFallOnScreen(const OrientationRecord* o, double now);
    void whileHangFromScreen(const OrientationRecord* o, double now);
    void turnUpright(const OrientationRecord& o, double now);
    void lieFaceDown(double now);
    void lieFaceUp(double now);
    void countSwing(double now);
    void countFlick(const AccelSample& sample, double now);
    void revertDezevodFallOnScreen();
    void revertDezevodHangFromScreen();
    void moveDezevodFallOnScreen();
    void moveDezevodHangFromScreen();
    void log(const std::string& text) const;
    double now() const;

    Platform& platform_;
    MotionCharacter* character_ = nullptr;
    MotionSteps steps_;
    Background* background_;
    ListenerList<void(double)> listeners_;
    std::function<void(const std::string&)> log_;
    double detectChangeTime_ = 0;
    double angleToGravity_ = 0;
    Vect gravityVect_{0, -1, 0};
    TarzanCounter tarzan_;
    KendamaCounter kendama_;
};

}  // namespace dz
