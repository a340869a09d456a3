#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <queue>
#include <vector>

#include "platform/accelerometer.h"
#include "platform/display.h"
#include "platform/listener_list.h"
#include "platform/subscription.h"
#include "platform/system_event.h"
#include "platform/touch.h"
#include "platform/tween.h"

namespace dz {

// Fixed display settings of the game.
inline constexpr double CONTENT_WIDTH = 320;
inline constexpr double CONTENT_HEIGHT = 480;
inline constexpr double FRAMES_PER_SECOND = 60;
inline constexpr double FRAME_PERIOD_MS = 1000.0 / FRAMES_PER_SECOND;
inline constexpr int AUDIO_MIX_RATE = 22050;

// Where the screen lies in content points once the content is letterboxed into it: the screen's
// top-left corner (negative where bands are left outside the content) and its size.
struct ScreenShape {
    double originX = 0, originY = 0;
    double width = CONTENT_WIDTH, height = CONTENT_HEIGHT;
};

// The engine of the game: one thread, one clock. Backends drive it with `advanceTo` and the
// dispatch calls; the game subscribes to it. Time is milliseconds since the app started.
//
// Dispatch rules, the same for every listener list: a listener added during a dispatch is first
// called by the next one; one removed during a dispatch is not called again. Timers due at the
// same time fire in the order they were started.
class Engine {
  public:
    Engine();
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    double now() const { return now_; }
    Group& stage() { return *stage_; }
    const std::shared_ptr<Group>& stagePtr() { return stage_; }

    // Frames: every listener gets the frame's time. `nextDue`, when given, tells the earliest
    // time at which the listener will act: it does nothing on the frames before, so a backend may
    // sleep through them (without it, the listener may act on every frame).
    Subscription onFrame(std::function<void(double timeMs)> listener,
                         std::function<double()> nextDue = {});

    // Timers. `every` fires `iterations` times (0: until cancelled).
    Subscription after(double delayMs, std::function<void()> callback);
    Subscription every(double intervalMs, std::function<void()> callback, int iterations = 0);

    // Tweens step on frames, before the frame listeners. A tween of a node that is freed ends.
    Subscription tween(const DisplayPtr& target, TweenSpec spec);

    // Touch: global listeners get what no node's listener took. Focus sends every later event of
    // that finger to `target` (nullptr clears it); it ends with the finger.
    Subscription onTouch(std::function<bool(const TouchEvent&)> listener);
    void setFocus(const DisplayPtr& target, int touchId);
    void setMultitouch(bool on) { multitouch_ = on; }
    bool multitouch() const { return multitouch_; }

    Subscription onAccelerometer(std::function<void(const AccelSample&)> listener);
    void setAccelerometerInterval(double hz) { accelHz_ = hz; }
    double accelerometerInterval() const { return accelHz_; }

    Subscription onSystemEvent(std::function<void(SystemEvent)> listener);
    Subscription onMemoryWarning(std::function<void()> listener);

    void setScreenShape(const ScreenShape& s) { screen_ = s; }
    const ScreenShape& screenShape() const { return screen_; }
    void setStatusBarHidden(bool hidden) { statusBarHidden_ = hidden; }
    bool statusBarHidden() const { return statusBarHidden_; }

    // --- driving, for backends ---

    // Runs, in time order, every timer due and every frame of the 60 Hz grid up to `timeMs`,
    // then sets the clock to it. A timer due on a frame's time fires before that frame.
    void advanceTo(double timeMs);
    // Drops the frames of the grid before `timeMs` without running them (a real clock that
    // stalled, such as a suspended window), so they are not replayed in a burst.
    void skipFramesBefore(double timeMs);
    double nextFrameTime() const;
    // The earliest time at which anything may happen: a timer due, or the first frame on which a
    // tween steps or a frame listener acts. Advancing to just before it changes nothing but the
    // clock; infinity when nothing is waiting.
    double nextWakeTime() const;

    void dispatchTouch(TouchEvent e);
    // The backend's sensor samples; dropped while a feed stands in for the sensor.
    void dispatchAccelerometer(const AccelSample& s) {
        if (!sensorReplaced_)
            accelListeners_.dispatch(s);
    }
    // The simulator's feed replaces the sensor, so that the world does not flip between the two.
    void setSensorReplaced(bool on) { sensorReplaced_ = on; }
    void dispatchFeedAccelerometer(const AccelSample& s) { accelListeners_.dispatch(s); }
    void dispatchSystemEvent(SystemEvent e) { systemListeners_.dispatch(e); }
    void dispatchMemoryWarning() { memoryListeners_.dispatch(); }

    std::size_t pendingTimers() const;
    std::size_t activeTweens() const;

  private:
    struct TimerEntry {
        double due;
        std::uint64_t seq;  // start order, kept across repeats
        double interval;
        int remaining;  // 0: endless
        std::function<void()> callback;
        std::shared_ptr<SubscriptionState> state;
    };
    struct TimerLater {
        bool operator()(const std::shared_ptr<TimerEntry>& a,
                        const std::shared_ptr<TimerEntry>& b) const {
            return a->due != b->due ? a->due > b->due : a->seq > b->seq;
        }
    };
    struct TweenEntry;

    void runFrame(double t);
    void stepTweens(double t);
    void dropCancelledTimers();
    bool deliverTouch(Group& group, const TouchEvent& e);

    double now_ = 0;
    std::uint64_t frameIndex_ = 1;  // the next frame runs at frameIndex_ * FRAME_PERIOD_MS
    std::shared_ptr<Group> stage_;

    ListenerList<void(double)> frameListeners_;
    ListenerList<double()> frameDues_;  // one per frame listener, cancelled with it
    ListenerList<bool(const TouchEvent&)> touchListeners_;
    ListenerList<void(const AccelSample&)> accelListeners_;
    ListenerList<void(SystemEvent)> systemListeners_;
    ListenerList<void()> memoryListeners_;

    std::priority_queue<std::shared_ptr<TimerEntry>, std::vector<std::shared_ptr<TimerEntry>>,
                        TimerLater>
        timers_;
    std::uint64_t timerSeq_ = 0;

    std::vector<std::unique_ptr<TweenEntry>> tweens_;
    bool steppingTweens_ = false;

    std::map<int, std::weak_ptr<DisplayObject>> focus_;
    bool multitouch_ = false;
    int singleTouchId_ = -1;  // the finger that owns the screen while multitouch is off
    double accelHz_ = 10;
    bool sensorReplaced_ = false;
    ScreenShape screen_;
    bool statusBarHidden_ = false;
};

}  // namespace dz
