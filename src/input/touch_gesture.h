#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "anim/vectmath.h"
#include "platform/display.h"
#include "platform/geometry.h"
#include "platform/subscription.h"
#include "platform/touch.h"

namespace dz {

class Background;
class OrientationController;
class TouchCharacter;
struct Platform;

// Finger tracking.
inline constexpr double TOUCH_MAX_INACTIVE_TIME_DELTA = 1000;
inline constexpr double HIGHLIGHT_TOUCH_FADE_OUT_TIME_DELTA = 175;
inline constexpr double TOUCH_AREA_MAX_Y = 362;
inline constexpr std::size_t FINGER_MAX_POINTS = 300;
inline constexpr double LEAVE_FINGERPRINT_ON_BACKGROUND_MIN_TIME_DELTA = 1000;
inline constexpr double LEAVE_FINGERPRINT_ON_DEZEVOD_MIN_TIME_DELTA = 1700;
inline constexpr double FINGERPRINT_MAX_DISTANCE = 20;
inline constexpr double STOP_STROKE_BELLY_DELAY = 800;
inline constexpr double TRIGGER_FART_TIME_DELTA = 1200;
inline constexpr double TRIGGER_FART_MAX_DISTANCE = 20;
inline constexpr double TRIGGER_FART_ADD_BORDER = 15;
inline constexpr std::size_t DRAG_SPEED_MAX_POINTS = 5;
inline constexpr double DRAG_THROW_MIN_SPEED = 2000;
inline constexpr double DRAG_THROW_MIN_VECT_LEN = 90;
inline constexpr double DRAG_THROW_MAX_VECT_LEN = 120;

// Single-finger gestures.
inline constexpr double TAP_MAX_TIME_DELTA = 180;
inline constexpr double TAP_MAX_DISTANCE = 20;
inline constexpr double DOUBLE_TAP_MAX_TIME_DELTA = 500;
inline constexpr double KICK_FOOT_ADD_BORDER = 5;
inline constexpr double TAP_BG_LIGHT_BORDER = 10;
inline constexpr double QUICK_DANCE_MIN_TAP_TIME_DELTA = 150;
inline constexpr double QUICK_DANCE_MAX_TAP_TIME_DELTA = 550;
inline constexpr double SLOW_DANCE_MIN_TAP_TIME_DELTA = QUICK_DANCE_MAX_TAP_TIME_DELTA + 1;
inline constexpr double SLOW_DANCE_MAX_TAP_TIME_DELTA = 1500;
inline constexpr double DANCE_MAX_TAP_TIME_DELTA_DIFF = 400;
inline constexpr int DANCE_START_TAP_COUNT = 4;
inline constexpr double DRAG_MIN_DISTANCE = 100;
inline constexpr double DRAG_DIR_ANGLE_MAX_DELTA = 70;
inline constexpr int DRAG_DIR_MIN_POINTS = 5;
inline constexpr int DRAG_DIR_MAX_POINTS = static_cast<int>(FINGER_MAX_POINTS);
inline constexpr double DRAG_DIR_MIN_DISTANCE = 30;
inline constexpr double DRAG_FROM_HAIR_LEFT_OFFSET = -45;
inline constexpr double DRAG_FROM_HAIR_TOP_OFFSET = 0;
inline constexpr double DRAG_FROM_SHIRT_LEFT_OFFSET_LEFT_SHOULDER = -90;
inline constexpr double DRAG_FROM_SHIRT_TOP_OFFSET_LEFT_SHOULDER = -20;
inline constexpr double DRAG_FROM_SHIRT_LEFT_OFFSET_RIGHT_SHOULDER = 0;
inline constexpr double DRAG_FROM_SHIRT_TOP_OFFSET_RIGHT_SHOULDER =
    DRAG_FROM_SHIRT_TOP_OFFSET_LEFT_SHOULDER;
inline constexpr double DRAG_MAKE_FAT_LEFT_OFFSET = -48;
inline constexpr double DRAG_MAKE_FAT_TOP_OFFSET = -92;
inline constexpr double MOON_DANCE_MIN_DISTANCE = 80;
inline constexpr double FORCE_WALK_MIN_DISTANCE = MOON_DANCE_MIN_DISTANCE;
inline constexpr double CIRCLE_MIN_DISTANCE = 160;
inline constexpr double CIRCLE_MIN_RADIUS = 40;
inline constexpr double CIRCLE_RADIUS_TOLERANCE = 0.55;
inline constexpr double CIRCLE_MIN_ANGLE = 330;
// Gestures of several fingers.
inline constexpr double PRESS_FLAT_START_RATIO = 1.2;
inline constexpr double PRESS_FLAT_LOOP_RATIO = 1.8;
inline constexpr double STRETCH_START_RATIO = 0.85;
inline constexpr double STRETCH_LOOP_RATIO = 0.42;
inline constexpr double MAKE_THIN_RATIO = 1.5;
inline constexpr double MAKE_FAT_RATIO = 0.66;
inline constexpr std::size_t MAKE_THIN_FAT_MIN_POINTS = 5;
inline constexpr int MAKE_THIN_FAT_MAX_POINTS = 20;
inline constexpr double TOUCH_LEGS_ADD_BORDER = 20;
inline constexpr std::size_t HANDSTAND_MIN_POINTS = 8;
inline constexpr double HANDSTAND_RADIUS_TOLERANCE = 0.4;
inline constexpr double HANDSTAND_MIN_ANGLE = 90;
inline constexpr double RAIN_MIN_DISTANCE = 120;
inline constexpr double RAIN_MAX_ANGLE = 30;
inline constexpr double KISS_MAX_DISTANCE = 80;

inline constexpr double STROKE_MIN_TIME_DELTA = 1200;
inline constexpr double STROKE_MIN_DISTANCE = 200;
inline constexpr double STROKE_ADD_BORDER = 35;
inline constexpr double MIN_RATIO_POINTS_ON_BELLY_FOR_STROKE = 0.35;

// Gesture states; the number is the state's value.
enum class GestureState {
    STATE_IDLE = 100,
    STATE_TAP = 110,
    STATE_DOUBLE_TAP = 120,
    STATE_CIRCLE = 150,
    STATE_STROKE_BELLY = 200,
    STATE_PRESS_FLAT_START = 300,
    STATE_PRESS_FLAT_LOOP = 305,
    STATE_STRETCH_START = 310,
    STATE_STRETCH_LOOP = 315,
    STATE_MAKE_THIN = 325,
    STATE_MAKE_FAT = 335,
    STATE_DRAG_MAKE_FAT = 336,
    STATE_DRAG_FROM_HAIR = 400,
    STATE_DRAG_FROM_SHIRT = 410,
    STATE_RAIN = 500,
    STATE_MOON_DANCE = 510,
    STATE_FORCE_WALK = 515,
    STATE_KISS = 520,
    STATE_HANDSTAND = 530,
    STATE_FART = 600,
};

enum class FingerPhase { Began, Moved, Ended };

// One finger that is down. Timers hold the record itself, so a finger that lifted is seen as
// ended by them even after it left the detector's map.
struct TouchFinger {
    double start = 0;
    FingerPhase phase = FingerPhase::Began;
    std::vector<Point> points;  // first: touch-down point, last: latest position
};
using FingerPtr = std::shared_ptr<TouchFinger>;

struct DragSample {
    double x = 0, y = 0;
    double timestamp = 0;
};

// The latest holding positions of a drag, slots 1 to DRAG_SPEED_MAX_POINTS.
struct DragRing {
    std::vector<std::optional<DragSample>> points =
        std::vector<std::optional<DragSample>>(DRAG_SPEED_MAX_POINTS);
    std::size_t index = 1;  // slot written next

    void clear();
    void write(const DragSample& sample);
};

// Turns the screen's touches into gestures on the character and the scenery. It never decides
// what the character does: it calls his operations and reads his flags.
class TouchGestureDetector {
  public:
    // Character steps of the daily routine, the screen edge and the tricks. They are bound by
    // the game where they exist; an unbound one does nothing.
    struct CharacterSteps {
        std::function<void()> stopAndPlayEatBurp, stopAndPlaySleepNightSnore,
            stopAndPlayTouchHangFromScreen, stopAndPlayTurnOffLight, stopAndPlayDanceFast,
            stopAndPlayDanceSlow, stopAndPlayMoonDance;
        std::function<void(bool clockwise)> stopAndPlayCircle;
        // Whether the light is turned off (the dark background is shown).
        std::function<bool()> turnOffLightDarkBg;
    };

    struct DanceRecord {
        double lastTapTime = 0;
        double lastTapTimeDelta = 0;
        int tapCount = 0;
    };

    // `trailLayer` holds the finger trail (the character's layer), `fingerprintLayer` the prints.
    TouchGestureDetector(Platform& platform, Group& trailLayer, Group& fingerprintLayer,
                         TouchCharacter& character, Background* background,
                         OrientationController& orientationController, CharacterSteps steps = {});
    ~TouchGestureDetector();
    TouchGestureDetector(const TouchGestureDetector&) = delete;
    TouchGestureDetector& operator=(const TouchGestureDetector&) = delete;

    // The touch handler: true after processing, false while disabled.
    bool touch(const TouchEvent& event);
    // While disabled, touch events are dropped without changing any record.
    void enable() { enabled_ = true; }
    void disable() { enabled_ = false; }
    bool isEnabled() const { return enabled_; }
    void reset();
    bool resetAnims();
    void destroy();

    GestureState state() const { return state_; }
    std::size_t fingerCount() const { return fingers_.size(); }
    // The record of a finger that is down; none for an id that is not.
    const TouchFinger* finger(int id) const;
    int gestureFingerCount() const { return gestureFingerCount_; }
    double lastTapTime() const { return lastTapTime_; }
    double lastTouchEventTime() const { return lastTouchEventTime_; }
    const DanceRecord& dance() const { return dance_; }

    // Geometry shared by the gestures.
    static double pointDistance(Point p, Point q);
    static double calcDistance(const TouchFinger& finger);
    Point calcHoldingPos(Point p, double left, double top) const;
    // {matches, decided}; the reference direction defaults to the current orientation's vector.
    std::pair<bool, bool> checkAngleToOrientation(const TouchFinger& finger, double angle,
                                                  double maxAngleDiff, int minPoints, int maxPoints,
                                                  double minDistance = 20,
                                                  std::optional<Vect> reference = {}) const;
    // {speed in points per second, throw vector}.
    static std::pair<double, Vect> calcDragSpeedAndVector(const DragRing& drag);

  private:
    // Tests put the detector into the states of the gestures of several fingers.
    friend struct TouchGestureDetectorProbe;

    void detectGestures(const FingerPtr& liftedFinger = nullptr);
    void createFingerprintHandler(const FingerPtr& finger);
    void createFartDetectionHandler(const FingerPtr& finger);
    void resetEverything();
    void forgetGestureFingers();
    void onFingerEnded(int id, const FingerPtr& finger, Point p);
    void onFingerMoved(const FingerPtr& finger, Point p);
    void onFingerBegan(int id, Point p);
    void drawTrail(Point from, Point to);
    void leaveFingerprint(const TouchFinger& finger);
    void writeDragSample(Point holding);
    // Gestures of several fingers.
    struct GrowShrinkFlags {
        bool isStart = false, isLoop = false, isDisable = false;
    };
    // Press flat or stretch: what tells one from the other.
    struct GrowShrinkKind {
        GestureState startState, loopState;
        double angle, startRatio, loopRatio;
        bool* disabled;
        void (TouchCharacter::*start)(bool reversed);
        void (TouchCharacter::*loop)();
    };
    void detectMultiTouchGesture(const FingerPtr& liftedFinger);
    bool characterBusy() const;
    // The fingers down, in the order they went down.
    std::vector<FingerPtr> fingersDown() const;
    void detectTwoFingerGesture(const FingerPtr& first, const FingerPtr& second);
    bool inLateralBand(const TouchFinger& finger) const;
    void detectPressFlat(const FingerPtr& head, const FingerPtr& feet);
    void detectStretch(const FingerPtr& head, const FingerPtr& feet);
    void detectPressOrStretch(const FingerPtr& head, const FingerPtr& feet,
                              const GrowShrinkKind& kind);
    void detectGrowShrinkGesture(const FingerPtr& head, const FingerPtr& feet, double angle,
                                 GrowShrinkFlags& flags, double startRatio, double loopRatio);
    void detectHandstand(const TouchFinger& head, const TouchFinger& feet);
    void detectMakeThinOrFat(const TouchFinger& first, const TouchFinger& second);
    void detectRain(const std::vector<FingerPtr>& fingers);
    void detectKiss(const std::vector<FingerPtr>& down, const FingerPtr& liftedFinger);

    // Single-finger gestures.
    void detectSingleTouchGesture(const TouchFinger& finger);
    void actOnTap(const TouchFinger& finger);
    void detectDanceTapping();
    void detectDragStart(const TouchFinger& finger, bool onHead, bool onShirt);
    void detectMoonDance(const TouchFinger& finger);
    void detectForceWalk(const TouchFinger& finger);
    bool detectCircle(const TouchFinger& finger);
    bool detectStrokeBelly(const TouchFinger& finger);
    static void call(const std::function<void()>& step);
    double now() const;

    Platform& platform_;
    Group& trailLayer_;
    Group& fingerprintLayer_;
    // Dropped by `destroy`.
    TouchCharacter* character_;
    Background* background_;
    OrientationController* orientationController_;
    CharacterSteps steps_;

    bool enabled_ = true;
    GestureState state_ = GestureState::STATE_IDLE;
    std::map<int, FingerPtr> fingers_;
    std::vector<int> fingerIds_;
    int gestureFingerCount_ = 0;
    double lastTapTime_ = 0;
    double lastTouchEventTime_ = 0;
    DanceRecord dance_;
    bool isDisablePressFlatDetection_ = false;
    bool isDisableStretchDetection_ = false;
    bool isDisableHandstandDetection_ = false;
    bool isDisableMakeThinFatDetection_ = false;
    FingerPtr fingerHead_, fingerFeet_;
    DragRing drag_;
    std::vector<Subscription> fingerprintTimers_;
    Subscription stopStrokeBellyDelayTimer_;
    Subscription triggerFartTimer_;
    struct Trail {
        std::shared_ptr<LineShape> line;
        Subscription fade;
        Subscription thin;
    };
    std::vector<Trail> trails_;
};

std::unique_ptr<TouchGestureDetector> newTouchGestureDetector(
    Platform& platform, Group& trailLayer, Group& fingerprintLayer, TouchCharacter& character,
    Background* background, OrientationController& orientationController,
    TouchGestureDetector::CharacterSteps steps = {});

}  // namespace dz
