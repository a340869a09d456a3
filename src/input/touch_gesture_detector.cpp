#include <algorithm>
#include <cstdio>

#include "anim/anim_timeline.h"
#include "base/globals.h"
#include "character/dezevod.h"
#include "input/orientation.h"
#include "input/touch_gesture.h"
#include "platform/platform.h"

namespace dz {

namespace {
constexpr double TRAIL_WIDTH = 10;
}

TouchGestureDetector::TouchGestureDetector(Platform& platform, Group& trailLayer,
                                           Group& fingerprintLayer, Dezevod& dezevod,
                                           Background* background,
                                           OrientationController& orientationController)
    : platform_(platform),
      trailLayer_(trailLayer),
      fingerprintLayer_(fingerprintLayer),
      dezevod_(&dezevod),
      background_(background),
      orientationController_(&orientationController) {}

TouchGestureDetector::~TouchGestureDetector() {
    destroy();
}

std::unique_ptr<TouchGestureDetector> newTouchGestureDetector(
    Platform& platform, Group& trailLayer, Group& fingerprintLayer, Dezevod& dezevod,
    Background* background, OrientationController& orientationController) {
    return std::make_unique<TouchGestureDetector>(platform, trailLayer, fingerprintLayer, dezevod,
                                                  background, orientationController);
}

double TouchGestureDetector::now() const {
    return platform_.engine.now();
}

void TouchGestureDetector::call(const std::function<void()>& step) {
    if (step)
        step();
}

std::optional<bool> TouchGestureDetector::touch(const TouchEvent& event) {
    if (!enabled || !dezevod_)
        return std::nullopt;
    Point p{event.x, event.y};
    auto found = fingers.find(event.id);
    bool known = found != fingers.end();
    // A copy: the record leaves the map while it is still being looked at.
    FingerPtr finger = known ? found->second : nullptr;
    if (known && (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Cancelled)) {
        onFingerEnded(event.id, finger, p);
    } else if (known && event.phase == TouchPhase::Moved) {
        onFingerMoved(finger, p);
    } else if (known) {
        log("ERROR illegal event, reset everything");
        resetEverything();
    } else if (event.phase == TouchPhase::Began) {
        onFingerBegan(event.id, p);
    } else {
        log("ERROR illegal event on non-existing finger, reset everything");
        resetEverything();
    }
    lastTouchEventTime = now();
    return true;
}

void TouchGestureDetector::onFingerEnded(int id, const FingerPtr& finger, Point p) {
    finger->phase = FingerPhase::Ended;
    finger->points.push_back(p);
    std::erase(fingerIds, id);
    fingers.erase(id);
    triggerFartTimer.cancel();
    if (!resetAnims())
        detectGestures(finger);
    if (fingers.empty()) {
        if (state == STATE_MAKE_FAT) {
            dezevod_->isDisableMakeFatRaising = false;
        } else if (state == STATE_DRAG_MAKE_FAT) {
            state = STATE_MAKE_FAT;
            dezevod_->isDisableMakeFatRaising = false;
        } else if (state != STATE_TAP) {
            state = STATE_IDLE;
        }
        gestureFingerCount = 0;
        forgetGestureFingers();
    } else {
        dezevod_->isDisableMakeFatRaising = false;
    }
    char text[96];
    std::snprintf(text, sizeof text, "removed finger, count=%zu, gestureFingerCount=%d",
                  fingers.size(), gestureFingerCount);
    log(text);
}

void TouchGestureDetector::onFingerMoved(const FingerPtr& finger, Point p) {
    finger->phase = FingerPhase::Moved;
    drawTrail(finger->points.back(), p);
    if (finger->points.size() <= FINGER_MAX_POINTS)
        finger->points.push_back(p);
    else
        finger->points.back() = p;
    if (p.y < TOUCH_AREA_MAX_Y)
        detectGestures();
    else
        reset();
}

void TouchGestureDetector::onFingerBegan(int id, Point p) {
    if (now() - lastTouchEventTime > TOUCH_MAX_INACTIVE_TIME_DELTA && !fingers.empty())
        reset();
    auto finger = std::make_shared<TouchFinger>();
    finger->start = now();
    finger->points.push_back(p);
    fingers[id] = finger;
    fingerIds.push_back(id);
    gestureFingerCount = static_cast<int>(fingers.size());
    resetAnims();
    triggerFartTimer.cancel();
    if (dezevod_->containsPointAt(p.x, p.y, "layer_tshirt", TRIGGER_FART_ADD_BORDER))
        createFartDetectionHandler(finger);
    else
        createFingerprintHandler(finger);
    char text[96];
    std::snprintf(text, sizeof text, "added new finger, count=%zu, gestureFingerCount=%d, state=%d",
                  fingers.size(), gestureFingerCount, state);
    log(text);
}

void TouchGestureDetector::forgetGestureFingers() {
    isDisablePressFlatDetection = false;
    isDisableStretchDetection = false;
    isDisableHandstandDetection = false;
    isDisableMakeThinFatDetection = false;
    fingerHead.reset();
    fingerFeet.reset();
}

void TouchGestureDetector::resetEverything() {
    fingers.clear();
    fingerIds.clear();
    gestureFingerCount = 0;
    forgetGestureFingers();
    reset();
    state = STATE_IDLE;
}

void TouchGestureDetector::drawTrail(Point from, Point to) {
    std::erase_if(trails_, [](const Trail& t) { return !t.fade.active(); });
    auto line = newLine(trailLayer_, {from, to}, Stroke{{255, 255, 255, 255}, TRAIL_WIDTH});
    TweenSpec fade;
    fade.time = HIGHLIGHT_TOUCH_FADE_OUT_TIME_DELTA;
    fade.alpha = 0;
    fade.onComplete = [weak = std::weak_ptr<LineShape>(line)] {
        if (auto l = weak.lock())
            l->removeSelf();
    };
    Subscription tween = platform_.engine.tween(line, std::move(fade));
    // Stroke widths are not tweened by the engine: the trail thins frame by frame.
    double start = now();
    Subscription thin =
        platform_.engine.onFrame([weak = std::weak_ptr<LineShape>(line), start](double t) {
            if (auto l = weak.lock())
                l->stroke.change().width = std::max(
                    0.0, TRAIL_WIDTH * (1 - (t - start) / HIGHLIGHT_TOUCH_FADE_OUT_TIME_DELTA));
        });
    trails_.push_back({std::move(line), std::move(tween), std::move(thin)});
}

void TouchGestureDetector::detectGestures(const FingerPtr& liftedFinger) {
    if (state == STATE_FART)
        return;
    bool single = gestureFingerCount == 1 &&
                  ((liftedFinger && fingers.empty()) || (!liftedFinger && fingers.size() == 1));
    if (single) {
        FingerPtr finger = liftedFinger ? liftedFinger : fingers.begin()->second;
        detectSingleTouchGesture(*finger);
        actOnTap(*finger);
        return;
    }
    detectMultiTouchGesture(liftedFinger);
}

// Two or more fingers: pressing, stretching, thin and fat, rain, kiss and handstand come here
// with the multi-finger gestures; until then such touches only end what was running.
void TouchGestureDetector::detectMultiTouchGesture(const FingerPtr&) {}

bool TouchGestureDetector::resetAnims() {
    bool ended = true;
    switch (state) {
        case STATE_DRAG_FROM_HAIR:
        case STATE_DRAG_FROM_SHIRT: {
            auto [speed, vector] = calcDragSpeedAndVector();
            bool hair = state == STATE_DRAG_FROM_HAIR;
            if (speed > DRAG_THROW_MIN_SPEED) {
                if (hair)
                    dezevod_->stopAndPlayThrowDragFromHair(speed, vector);
                else
                    dezevod_->stopAndPlayThrowDragFromShirt(speed, vector);
            } else if (hair) {
                dezevod_->stopAndPlayStopDragFromHair();
            } else {
                dezevod_->stopAndPlayStopDragFromShirt();
            }
            state = STATE_IDLE;
            break;
        }
        case STATE_PRESS_FLAT_START:
            dezevod_->stopAndPlayStartPressFlat(true);
            state = STATE_IDLE;
            break;
        case STATE_STRETCH_START:
            dezevod_->stopAndPlayStartStretch(true);
            state = STATE_IDLE;
            break;
        case STATE_STROKE_BELLY:
            if (!stopStrokeBellyDelayTimer.active()) {
                stopStrokeBellyDelayTimer = platform_.engine.after(STOP_STROKE_BELLY_DELAY, [this] {
                    stopStrokeBellyDelayTimer.cancel();
                    dezevod_->stopAndPlayBreathing();
                    state = STATE_IDLE;
                });
            }
            break;
        case STATE_STRETCH_LOOP:
            dezevod_->stopAndPlayStretchLoop();
            state = STATE_IDLE;
            break;
        case STATE_FART:
            dezevod_->stopAndPlayFart();
            state = STATE_IDLE;
            break;
        default:
            ended = false;
            break;
    }
    log(std::string("resetAnims result=") + (ended ? "true" : "false"));
    return ended;
}

void TouchGestureDetector::reset() {
    fingers.clear();
    fingerIds.clear();
    gestureFingerCount = 0;
    forgetGestureFingers();
    if (dezevod_) {
        dezevod_->isDisableMakeFatRaising = false;
        resetAnims();
    }
    state = STATE_IDLE;
    if (!fingerprintTimers.empty()) {
        log("reset fingerprint timers");
        fingerprintTimers.clear();  // each handle cancels its timer
    }
    triggerFartTimer.cancel();
    log("reset");
}

void TouchGestureDetector::createFingerprintHandler(const FingerPtr& finger) {
    Point first = finger->points.front();
    if (first.y >= WORLD_HEIGHT)
        return;
    double delay = dezevod_->containsPoint(first.x, first.y)
                       ? LEAVE_FINGERPRINT_ON_DEZEVOD_MIN_TIME_DELTA
                       : LEAVE_FINGERPRINT_ON_BACKGROUND_MIN_TIME_DELTA;
    fingerprintTimers.push_back(platform_.engine.after(delay, [this, finger] {
        if (finger->phase != FingerPhase::Ended &&
            calcDistance(*finger) <= FINGERPRINT_MAX_DISTANCE)
            leaveFingerprint(*finger);
    }));
}

void TouchGestureDetector::leaveFingerprint(const TouchFinger& finger) {
    auto print = platform_.pictures.load(
        platform_.files.assetPath(std::string(UI_PIC_DIR) + "fingerprint.png"));
    if (!print) {
        log("ERROR fingerprint picture missing");
        return;
    }
    Point first = finger.points.front();
    print->pivotX = print->width / 2;
    print->pivotY = print->height / 2;
    print->setPosition(first.x, first.y);
    print->rotation = platform_.random.range(0, 360);
    fingerprintLayer_.insert(print);
    dezevod_->fingerprintImages.push_back(print);
    dezevod_->fingerprintAdded();
}

void TouchGestureDetector::createFartDetectionHandler(const FingerPtr& finger) {
    triggerFartTimer = platform_.engine.after(TRIGGER_FART_TIME_DELTA, [this, finger] {
        if (calcDistance(*finger) <= TRIGGER_FART_MAX_DISTANCE && !dezevod_->isWalking().first &&
            !dezevod_->isPlayReactionAnim && !dezevod_->isOffended) {
            triggerFartTimer.cancel();
            state = STATE_FART;
            dezevod_->stopAndPlayStartFart();
        }
    });
}

void TouchGestureDetector::destroy() {
    triggerFartTimer.cancel();
    stopStrokeBellyDelayTimer.cancel();
    fingerprintTimers.clear();
    for (Trail& t : trails_)
        t.line->removeSelf();
    trails_.clear();
    dezevod_ = nullptr;
    background_ = nullptr;
    orientationController_ = nullptr;
}

}  // namespace dz
