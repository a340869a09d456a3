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
class Dezevod;
class OrientationController;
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
inline constexpr double STROKE_MIN_TIME_DELTA = 1200;
inline constexpr double STROKE_MIN_DISTANCE = 200;
inline constexpr double STROKE_ADD_BORDER = 35;
inline constexpr double MIN_RATIO_POINTS_ON_BELLY_FOR_STROKE = 0.35;

// Gesture states.
inline constexpr int STATE_IDLE = 100;
inline constexpr int STATE_TAP = 110;
inline constexpr int STATE_DOUBLE_TAP = 120;
inline constexpr int STATE_CIRCLE = 150;
inline constexpr int STATE_STROKE_BELLY = 200;
inline constexpr int STATE_PRESS_FLAT_START = 300;
inline constexpr int STATE_PRESS_FLAT_LOOP = 305;
inline constexpr int STATE_STRETCH_START = 310;
inline constexpr int STATE_STRETCH_LOOP = 315;
inline constexpr int STATE_MAKE_THIN = 325;
inline constexpr int STATE_MAKE_FAT = 335;
inline constexpr int STATE_DRAG_MAKE_FAT = 336;
inline constexpr int STATE_DRAG_FROM_HAIR = 400;
inline constexpr int STATE_DRAG_FROM_SHIRT = 410;
inline constexpr int STATE_RAIN = 500;
inline constexpr int STATE_MOON_DANCE = 510;
inline constexpr int STATE_FORCE_WALK = 515;
inline constexpr int STATE_KISS = 520;
inline constexpr int STATE_HANDSTAND = 530;
inline constexpr int STATE_FART = 600;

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
                         Dezevod& dezevod, Background* background,
                         OrientationController& orientationController);
    ~TouchGestureDetector();
    TouchGestureDetector(const TouchGestureDetector&) = delete;
    TouchGestureDetector& operator=(const TouchGestureDetector&) = delete;

    // The touch handler: true after processing, nothing while disabled.
    std::optional<bool> touch(const TouchEvent& event);
    void reset();
    bool resetAnims();
    void detectGestures(const FingerPtr& liftedFinger = nullptr);
    void createFingerprintHandler(const FingerPtr& finger);
    void createFartDetectionHandler(const FingerPtr& finger);
    void destroy();
    void log(const std::string&) {}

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
    std::pair<double, Vect> calcDragSpeedAndVector() const;

    bool enabled = true;
    int state = STATE_IDLE;
    std::map<int, FingerPtr> fingers;
    std::vector<int> fingerIds;
    int gestureFingerCount = 0;
    double lastTapTime = 0;
    double lastTouchEventTime = 0;
    DanceRecord dance;
    bool isDisablePressFlatDetection = false;
    bool isDisableStretchDetection = false;
    bool isDisableHandstandDetection = false;
    bool isDisableMakeThinFatDetection = false;
    FingerPtr fingerHead, fingerFeet;
    struct {
        std::vector<std::optional<DragSample>> points =
            std::vector<std::optional<DragSample>>(DRAG_SPEED_MAX_POINTS);
        std::size_t index = 1;  // slot written next, 1 to DRAG_SPEED_MAX_POINTS
    } drag;
    std::vector<Subscription> fingerprintTimers;
    Subscription stopStrokeBellyDelayTimer;
    Subscription triggerFartTimer;
    CharacterSteps steps;

  private:
    void resetEverything();
    void forgetGestureFingers();
    void onFingerEnded(int id, const FingerPtr& finger, Point p);
    void onFingerMoved(const FingerPtr& finger, Point p);
    void onFingerBegan(int id, Point p);
    void drawTrail(Point from, Point to);
    void leaveFingerprint(const TouchFinger& finger);
    void clearDragRing();
    void writeDragSample(Point holding);
    void detectMultiTouchGesture(const FingerPtr& liftedFinger);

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
    Dezevod* dezevod_;
    Background* background_;
    OrientationController* orientationController_;
    struct Trail {
        std::shared_ptr<LineShape> line;
        Subscription fade;
        Subscription thin;
    };
    std::vector<Trail> trails_;
};

std::unique_ptr<TouchGestureDetector> newTouchGestureDetector(
    Platform& platform, Group& trailLayer, Group& fingerprintLayer, Dezevod& dezevod,
    Background* background, OrientationController& orientationController);

}  // namespace dz
