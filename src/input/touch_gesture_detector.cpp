/*
 * Turns raw touch events into character reactions. touch() matches an event to a recorded finger,
 * the began, moved and ended handlers update that record, and detectGestures() passes the result
 * to the single-finger or multi-finger detectors. They all share state_, which resetAnims() reads
 * to decide how a held animation has to finish. The number of fingers that took part is kept apart
 * from the number still down, so a gesture can be judged while its fingers lift. Delayed timers
 * capture this, so destroy() cancels them before it clears the pointers.
 */
#include <algorithm>

#include "base/globals.h"
#include "input/touch_character.h"
#include "input/touch_gesture.h"
#include "platform/platform.h"

namespace dz {

using enum GestureState;

namespace {
constexpr double TRAIL_WIDTH = 10;
}

// The character, background and orientation controller are borrowed by address, so they must stay
// alive until destroy() drops them.
TouchGestureDetector::TouchGestureDetector(Platform& platform, Group& trailLayer,
                                           Group& fingerprintLayer, TouchCharacter& character,
                                           Background* background,
                                           OrientationController& orientationController,
                                           CharacterSteps steps)
    : platform_(platform),
      trailLayer_(trailLayer),
      fingerprintLayer_(fingerprintLayer),
      character_(&character),
      background_(background),
      orientationController_(&orientationController),
      steps_(std::move(steps)) {}

TouchGestureDetector::~TouchGestureDetector() {
    destroy();
}

std::unique_ptr<TouchGestureDetector> newTouchGestureDetector(
    Platform& platform, Group& trailLayer, Group& fingerprintLayer, TouchCharacter& character,
    Background* background, OrientationController& orientationController,
    TouchGestureDetector::CharacterSteps steps) {
    return std::make_unique<TouchGestureDetector>(platform, trailLayer, fingerprintLayer, character,
                                                  background, orientationController,
                                                  std::move(steps));
}

double TouchGestureDetector::now() const {
    return platform_.engine.now();
}

void TouchGestureDetector::call(const std::function<void()>& step) {
    // A step may be left unset; calling an empty std::function would throw std::bad_function_call.
    if (step)
        step();
}

const TouchFinger* TouchGestureDetector::finger(int id) const {
    // The result is non-owning, null for an unknown id, and good only while some FingerPtr still
    // holds the record.
    auto found = fingers_.find(id);
    return found == fingers_.end() ? nullptr : found->second.get();
}

bool TouchGestureDetector::touch(const TouchEvent& event) {
    // destroy() nulls character_, so a late event is refused here before a handler can dereference
    // it.
    if (!enabled_ || !character_)
        return false;
    Point p{event.x, event.y};
    auto found = fingers_.find(event.id);
    bool known = found != fingers_.end();
    // A copy: the record leaves the map while it is still being looked at.
    FingerPtr finger = known ? found->second : nullptr;
    // After reset() has dropped the records, a finger still on the screen is unknown. Its next
    // Moved or Ended therefore lands in the last branch, and detection resumes with a fresh Began.
    if (known && (event.phase == TouchPhase::Ended || event.phase == TouchPhase::Cancelled))
        onFingerEnded(event.id, finger, p);
    else if (known && event.phase == TouchPhase::Moved)
        onFingerMoved(finger, p);
    else if (!known && event.phase == TouchPhase::Began)
        onFingerBegan(event.id, p);
    else
        resetEverything();  // an event that fits no recorded finger
    // Set after the handlers, because onFingerBegan() needs the time of the previous event.
    lastTouchEventTime_ = now();
    return true;
}

void TouchGestureDetector::onFingerEnded(int id, const FingerPtr& finger, Point p) {
    // A pending fingerprint timer holds this same record and checks its phase, so it is marked
    // even though the map entry is about to go.
    finger->phase = FingerPhase::Ended;
    finger->points.push_back(p);
    // fingerIds_ and fingers_ must list the same ids: fingersDown() looks them up with at(), which
    // throws on a missing key.
    std::erase(fingerIds_, id);
    fingers_.erase(id);
    triggerFartTimer_.cancel();
    // A lift that ended a held animation is used up by that and must not also count as a tap or
    // another gesture.
    if (!resetAnims())
        detectGestures(finger);
    if (fingers_.empty()) {
        if (state_ == STATE_MAKE_FAT) {
            character_->enableMakeFatRaising();
        } else if (state_ == STATE_DRAG_MAKE_FAT) {
            state_ = STATE_MAKE_FAT;
            character_->enableMakeFatRaising();
        } else if (state_ != STATE_TAP) {
            // STATE_TAP outlives the last finger; the multi-finger detectors accept it as a
            // starting state just like STATE_IDLE.
            state_ = STATE_IDLE;
        }
        gestureFingerCount_ = 0;
        forgetGestureFingers();
    } else {
        character_->enableMakeFatRaising();
    }
}

void TouchGestureDetector::onFingerMoved(const FingerPtr& finger, Point p) {
    finger->phase = FingerPhase::Moved;
    // Drawn first, while back() is still the previous position.
    drawTrail(finger->points.back(), p);
    // The list grows to FINGER_MAX_POINTS + 1 entries, then its last entry is overwritten. front()
    // thus stays the start and back() the newest position without unbounded growth.
    if (finger->points.size() <= FINGER_MAX_POINTS)
        finger->points.push_back(p);
    else
        finger->points.back() = p;
    // Crossing this limit abandons the whole gesture, including the other fingers that are down.
    if (p.y < TOUCH_AREA_MAX_Y)
        detectGestures();
    else
        reset();
}

void TouchGestureDetector::onFingerBegan(int id, Point p) {
    // Fingers still recorded after a long silence are treated as stale; left in place they would
    // inflate gestureFingerCount_ below.
    if (now() - lastTouchEventTime_ > TOUCH_MAX_INACTIVE_TIME_DELTA && !fingers_.empty())
        reset();
    auto finger = std::make_shared<TouchFinger>();
    finger->start = now();
    finger->points.push_back(p);
    fingers_[id] = finger;
    fingerIds_.push_back(id);
    // Not lowered when one of several fingers lifts. With two down and one lifted it stays 2 while
    // fingers_.size() is 1, so the remaining finger is not mistaken for a single touch.
    gestureFingerCount_ = static_cast<int>(fingers_.size());
    resetAnims();
    triggerFartTimer_.cancel();
    if (character_->containsPointAt(p.x, p.y, "layer_tshirt", TRIGGER_FART_ADD_BORDER))
        createFartDetectionHandler(finger);
    else
        createFingerprintHandler(finger);
}

// The disable flags latch for the rest of a gesture once a detector has ruled itself out; clearing
// them lets the next gesture be judged afresh.
void TouchGestureDetector::forgetGestureFingers() {
    isDisablePressFlatDetection_ = false;
    isDisableStretchDetection_ = false;
    isDisableHandstandDetection_ = false;
    isDisableMakeThinFatDetection_ = false;
    fingerHead_.reset();
    fingerFeet_.reset();
}

void TouchGestureDetector::resetEverything() {
    fingers_.clear();
    fingerIds_.clear();
    gestureFingerCount_ = 0;
    forgetGestureFingers();
    reset();
    state_ = STATE_IDLE;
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
            // Halfway through the fade the width is 10 * (1 - 0.5) = 5. The clamp at 0 matters
            // because the trail entry can outlast the fade until the next drawTrail() prunes it.
            if (auto l = weak.lock())
                l->stroke.width = std::max(
                    0.0, TRAIL_WIDTH * (1 - (t - start) / HIGHLIGHT_TOUCH_FADE_OUT_TIME_DELTA));
        });
    trails_.push_back({std::move(line), std::move(tween), std::move(thin)});
}

void TouchGestureDetector::detectGestures(const FingerPtr& liftedFinger) {
    // This hold ends through resetAnims(), so movement in the meantime must not start another
    // gesture.
    if (state_ == STATE_FART)
        return;
    bool single = gestureFingerCount_ == 1 &&
                  ((liftedFinger && fingers_.empty()) || (!liftedFinger && fingers_.size() == 1));
    if (single) {
        FingerPtr finger = liftedFinger ? liftedFinger : fingers_.begin()->second;
        detectSingleTouchGesture(*finger);
        actOnTap(*finger);
        return;
    }
    detectMultiTouchGesture(liftedFinger);
    // Rain and the kiss are acted on at once.
    if (state_ == STATE_RAIN) {
        character_->stopAndPlayRain();
        state_ = STATE_IDLE;
    } else if (state_ == STATE_KISS) {
        character_->stopAndPlayKiss();
        state_ = STATE_IDLE;
    }
}

// Ends the held animation that state_ stands for and returns whether there was one. The default
// branch leaves state_ alone and returns false, which lets onFingerEnded() go on to detection.
bool TouchGestureDetector::resetAnims() {
    bool ended = true;
    switch (state_) {
        case STATE_DRAG_FROM_HAIR:
        case STATE_DRAG_FROM_SHIRT: {
            auto [speed, vector] = calcDragSpeedAndVector(drag_);
            bool hair = state_ == STATE_DRAG_FROM_HAIR;
            if (speed > DRAG_THROW_MIN_SPEED) {
                if (hair)
                    character_->stopAndPlayThrowDragFromHair(speed, vector);
                else
                    character_->stopAndPlayThrowDragFromShirt(speed, vector);
            } else if (hair) {
                character_->stopAndPlayStopDragFromHair();
            } else {
                character_->stopAndPlayStopDragFromShirt();
            }
            state_ = STATE_IDLE;
            break;
        }
        case STATE_PRESS_FLAT_START:
            // The argument true marks the end of the hold; detectPressOrStretch() passes false
            // when the gesture begins.
            character_->stopAndPlayStartPressFlat(true);
            state_ = STATE_IDLE;
            break;
        case STATE_STRETCH_START:
            character_->stopAndPlayStartStretch(true);
            state_ = STATE_IDLE;
            break;
        case STATE_STROKE_BELLY:
            // A delay that is already running is not restarted, so repeated calls do not postpone
            // the return to breathing.
            if (!stopStrokeBellyDelayTimer_.active()) {
                stopStrokeBellyDelayTimer_ =
                    platform_.engine.after(STOP_STROKE_BELLY_DELAY, [this] {
                        stopStrokeBellyDelayTimer_.cancel();
                        character_->stopAndPlayBreathing();
                        state_ = STATE_IDLE;
                    });
            }
            break;
        case STATE_STRETCH_LOOP:
            character_->stopAndPlayStretchLoop();
            state_ = STATE_IDLE;
            break;
        case STATE_FART:
            character_->stopAndPlayFart();
            state_ = STATE_IDLE;
            break;
        default:
            ended = false;
            break;
    }
    return ended;
}

void TouchGestureDetector::reset() {
    fingers_.clear();
    fingerIds_.clear();
    gestureFingerCount_ = 0;
    forgetGestureFingers();
    if (character_) {
        character_->enableMakeFatRaising();
        // Has to run before state_ becomes STATE_IDLE, since the ending is chosen from the old
        // state.
        resetAnims();
    }
    state_ = STATE_IDLE;
    // The dropped records were not marked Ended, so a timer left pending could still leave a
    // print.
    fingerprintTimers_.clear();  // each handle cancels its timer
    triggerFartTimer_.cancel();
}

void TouchGestureDetector::createFingerprintHandler(const FingerPtr& finger) {
    Point first = finger->points.front();
    if (first.y >= WORLD_HEIGHT)
        return;
    double delay = character_->containsPoint(first.x, first.y)
                       ? LEAVE_FINGERPRINT_ON_DEZEVOD_MIN_TIME_DELTA
                       : LEAVE_FINGERPRINT_ON_BACKGROUND_MIN_TIME_DELTA;
    // The lambda shares ownership of the record, so it can read the phase and path after the
    // finger has left the map.
    fingerprintTimers_.push_back(platform_.engine.after(delay, [this, finger] {
        if (finger->phase != FingerPhase::Ended &&
            calcDistance(*finger) <= FINGERPRINT_MAX_DISTANCE)
            leaveFingerprint(*finger);
    }));
}

void TouchGestureDetector::leaveFingerprint(const TouchFinger& finger) {
    std::string path = platform_.files.assetPath(std::string(UI_PIC_DIR) + "fingerprint.png");
    auto print = platform_.pictures.load(path);
    if (!print) {
        platform_.console.line("[touch gesture detector] ERROR fingerprint picture missing: " +
                               path);
        return;
    }
    Point first = finger.points.front();
    // A centred pivot keeps the print on the touched point whatever the random rotation is.
    print->pivotX = print->width / 2;
    print->pivotY = print->height / 2;
    print->setPosition(first.x, first.y);
    print->rotation = platform_.random.range(0, 360);
    fingerprintLayer_.insert(print);
    character_->addFingerprint(std::move(print));
}

void TouchGestureDetector::createFartDetectionHandler(const FingerPtr& finger) {
    // No phase check is needed: a lift, another finger landing and reset() all cancel this timer
    // first.
    triggerFartTimer_ = platform_.engine.after(TRIGGER_FART_TIME_DELTA, [this, finger] {
        if (calcDistance(*finger) <= TRIGGER_FART_MAX_DISTANCE && !character_->isWalking().first &&
            !character_->isPlayReactionAnim() && !character_->isOffended()) {
            triggerFartTimer_.cancel();
            state_ = STATE_FART;
            character_->stopAndPlayStartFart();
        }
    });
}

// May run before the destructor calls it again; by then the timers are cancelled and trails_ is
// empty, so the second pass has nothing to do.
void TouchGestureDetector::destroy() {
    triggerFartTimer_.cancel();
    stopStrokeBellyDelayTimer_.cancel();
    fingerprintTimers_.clear();
    for (Trail& t : trails_)
        t.line->removeSelf();
    trails_.clear();
    character_ = nullptr;
    background_ = nullptr;
    orientationController_ = nullptr;
}

}  // namespace dz
