/*
 * Runs the game's clock: advanceTo merges the timer queue and the fixed frame grid into one order
 * of time, and each frame steps the tweens before calling the frame listeners. Timers, tweens and
 * frame listeners share a SubscriptionState with the handle given to the caller; once its `active`
 * is false the entry is skipped and later dropped. Callbacks may re-enter the engine, so the loops
 * hold their own references and check the state again after a call. Touches go to the finger's
 * focus first, then through the stage, then to the global listeners.
 */
#include "platform/engine.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace dz {

struct Engine::TweenEntry {
    std::shared_ptr<SubscriptionState> state;
    std::weak_ptr<DisplayObject> target;
    TweenSpec spec;
    double createdAt;
    bool started = false;
    // Ends the entry without erasing it, since stepTweens walks tweens_ by index and erases only
    // after its loop.
    bool done = false;
    // Values at the start of the tween, taken on its first step after the delay.
    double alpha = 0, x = 0, y = 0, xScale = 0, yScale = 0, width = 0;
};

Engine::Engine() : stage_(newGroup()) {}

Engine::~Engine() = default;

Subscription Engine::onFrame(std::function<void(double)> listener,
                             std::function<double()> nextDue) {
    // Minus infinity reads as already due, which nextWakeTime turns into the next frame of the
    // grid.
    if (!nextDue)
        nextDue = [] { return -std::numeric_limits<double>::infinity(); };
    auto state = std::make_shared<SubscriptionState>();
    frameListeners_.addSharing(std::move(listener), state);
    frameDues_.addSharing(std::move(nextDue), state);
    return Subscription(std::move(state));
}

Subscription Engine::after(double delayMs, std::function<void()> callback) {
    return every(delayMs, std::move(callback), 1);
}

Subscription Engine::every(double intervalMs, std::function<void()> callback, int iterations) {
    auto state = std::make_shared<SubscriptionState>();
    // NaN would break the queue's ordering, so it becomes 0, as does infinity.
    double interval = std::isfinite(intervalMs) ? std::max(0.0, intervalMs) : 0.0;
    // A repeating timer of no interval would fire forever within one instant.
    if (iterations != 1)
        interval = std::max(interval, 1.0);
    timers_.push(std::make_shared<TimerEntry>(TimerEntry{now_ + interval, timerSeq_++, interval,
                                                         std::max(0, iterations),
                                                         std::move(callback), state}));
    return Subscription(std::move(state));
}

Subscription Engine::tween(const DisplayPtr& target, TweenSpec spec) {
    auto state = std::make_shared<SubscriptionState>();
    auto entry = std::make_unique<TweenEntry>();
    entry->state = state;
    entry->target = target;
    entry->spec = std::move(spec);
    entry->createdAt = now_;
    tweens_.push_back(std::move(entry));
    return Subscription(std::move(state));
}

Subscription Engine::onTouch(std::function<bool(const TouchEvent&)> listener) {
    return touchListeners_.add(std::move(listener));
}

Subscription Engine::onAccelerometer(std::function<void(const AccelSample&)> listener) {
    return accelListeners_.add(std::move(listener));
}

Subscription Engine::onSystemEvent(std::function<void(SystemEvent)> listener) {
    return systemListeners_.add(std::move(listener));
}

Subscription Engine::onMemoryWarning(std::function<void()> listener) {
    return memoryListeners_.add(std::move(listener));
}

void Engine::setFocus(const DisplayPtr& target, int touchId) {
    if (target)
        focus_[touchId] = target;
    else
        focus_.erase(touchId);
}

double Engine::nextFrameTime() const {
    // Worked out from the index rather than by adding periods, so rounding errors do not pile up:
    // frame 3 is at 50 ms.
    return static_cast<double>(frameIndex_) * 1000.0 / FRAMES_PER_SECOND;
}

double Engine::nextWakeTime() const {
    constexpr double inf = std::numeric_limits<double>::infinity();
    double frameWork = inf;
    frameDues_.forEachActive([&frameWork](const std::function<double()>& due) {
        frameWork = std::min(frameWork, due());
    });
    for (const auto& e : tweens_)
        if (!e->done && e->state->active)
            frameWork = std::min(frameWork, e->createdAt + e->spec.delay);
    // A cancelled timer on top only makes the wake early; advancing drops it.
    double wake = timers_.empty() ? inf : timers_.top()->due;
    // Work due at 40 ms gives ceil(2.4), frame 3, so the wake is at 50 ms. A tween already running
    // has a start time in the past, and the max with frameIndex_ makes that the next frame.
    if (frameWork < inf) {
        // The first frame of the grid at that time, less a rounding error (a frame early is
        // harmless, a frame late is not).
        double first = std::max(static_cast<double>(frameIndex_),
                                std::ceil(frameWork * FRAMES_PER_SECOND / 1000.0 - 1e-6));
        wake = std::min(wake, first * 1000.0 / FRAMES_PER_SECOND);
    }
    return wake;
}

void Engine::skipFramesBefore(double timeMs) {
    // Rounds up, so a frame exactly at `timeMs` is kept: 100 ms gives frame 6. The max keeps
    // frames already run from running again.
    auto first = static_cast<std::uint64_t>(std::ceil(timeMs * FRAMES_PER_SECOND / 1000.0));
    frameIndex_ = std::max(frameIndex_, first);
}

void Engine::dropCancelledTimers() {
    // Only the top is examined; cancelled timers deeper in the queue stay until they surface.
    while (!timers_.empty() && !timers_.top()->state->active)
        timers_.pop();
}

void Engine::advanceTo(double timeMs) {
    for (;;) {
        // Needed on every pass, because the timer branch below fires the top entry without
        // checking that it is still active.
        dropCancelledTimers();
        double frameAt = nextFrameTime();
        double timerAt =
            timers_.empty() ? std::numeric_limits<double>::infinity() : timers_.top()->due;
        if (std::min(frameAt, timerAt) > timeMs)
            break;
        if (timerAt <= frameAt) {
            std::shared_ptr<TimerEntry> t = timers_.top();
            // Popped before the callback, which may itself push timers or advance the clock; `t`
            // keeps the entry alive meanwhile.
            timers_.pop();
            now_ = std::max(now_, t->due);
            bool last = t->remaining == 1;
            if (last)
                t->state->active = false;  // a one-shot has ended before its callback runs
            t->callback();
            // The callback may have cancelled its own timer. A `remaining` of 0 is never counted
            // down, which makes it endless.
            if (!last && t->state->active) {
                if (t->remaining > 1)
                    --t->remaining;
                // Counted from the due time, not the clock, so repeats do not drift. The change is
                // made while the entry is out of the queue, which is ordered by `due`.
                t->due += t->interval;
                timers_.push(std::move(t));
            }
        } else {
            // Moved on before the frame runs, so a nested advance does not run the same frame
            // twice.
            ++frameIndex_;
            runFrame(frameAt);
        }
    }
    now_ = std::max(now_, timeMs);
}

void Engine::runFrame(double t) {
    now_ = std::max(now_, t);
    stepTweens(t);
    frameListeners_.dispatch(t);
    // This list is never dispatched, so its cancelled entries are cleared here.
    frameDues_.dropCancelled();
}

void Engine::stepTweens(double t) {
    // A tween callback may lead to a nested step. Only the outermost call erases, or entries would
    // shift and `e` could be destroyed under the outer loop.
    bool outer = !steppingTweens_;
    steppingTweens_ = true;
    std::size_t n = tweens_.size();  // tweens made during this step start on the next frame
    for (std::size_t i = 0; i < n; ++i) {
        TweenEntry& e = *tweens_[i];
        if (e.done || !e.state->active)
            continue;
        // Holds the node through this step, even if a callback drops its last other holder.
        DisplayPtr node = e.target.lock();
        if (!node) {
            e.done = true;
            continue;
        }
        // Made at 50 ms with a delay of 100, a tween takes its first step on the frame at 150 ms,
        // with elapsed 0.
        double elapsed = t - e.createdAt - e.spec.delay;
        if (elapsed < 0)
            continue;
        auto* box = dynamic_cast<BoxObject*>(node.get());
        if (!e.started) {
            e.started = true;
            // Taken before onStart, so a value set there does not become the tween's starting
            // point.
            e.alpha = node->alpha;
            e.x = node->x;
            e.y = node->y;
            e.xScale = node->xScale;
            e.yScale = node->yScale;
            e.width = box ? box->width.get() : 0.0;
            if (e.spec.onStart)
                e.spec.onStart();
            if (!e.state->active)
                continue;
        }
        // A time of 0 finishes on the first step. At 50 ms of 200, a linear fade from 1 to 0 has
        // progress 0.25 and alpha 0.75.
        double progress = e.spec.time > 0 ? std::min(1.0, elapsed / e.spec.time) : 1.0;
        double k = ease(e.spec.easing, progress);
        // At the end the target value itself is returned, free of rounding error.
        auto mix = [k](double from, double to) { return k >= 1 ? to : from + (to - from) * k; };
        if (e.spec.alpha)
            node->alpha = mix(e.alpha, *e.spec.alpha);
        if (e.spec.x)
            node->x = mix(e.x, *e.spec.x);
        if (e.spec.y)
            node->y = mix(e.y, *e.spec.y);
        if (e.spec.xScale)
            node->xScale = mix(e.xScale, *e.spec.xScale);
        if (e.spec.yScale)
            node->yScale = mix(e.yScale, *e.spec.yScale);
        if (e.spec.width && box)
            box->width = mix(e.width, *e.spec.width);
        if (progress >= 1) {
            // Marked as ended before the callback, so a nested step passes over it.
            e.done = true;
            e.state->active = false;
            if (e.spec.onComplete) {
                auto onComplete = std::move(e.spec.onComplete);
                onComplete();
            }
        }
    }
    if (outer) {
        steppingTweens_ = false;
        std::erase_if(tweens_, [](const std::unique_ptr<TweenEntry>& e) {
            return e->done || !e->state->active;
        });
    }
}

std::size_t Engine::pendingTimers() const {
    // A priority queue cannot be iterated, so a copy is emptied; the entries themselves are
    // shared, not copied.
    auto copy = timers_;
    std::size_t n = 0;
    for (; !copy.empty(); copy.pop())
        n += copy.top()->state->active ? 1 : 0;
    return n;
}

std::size_t Engine::activeTweens() const {
    return static_cast<std::size_t>(std::count_if(
        tweens_.begin(), tweens_.end(),
        [](const std::unique_ptr<TweenEntry>& e) { return !e->done && e->state->active; }));
}

bool Engine::deliverTouch(Group& group, const TouchEvent& e) {
    // A snapshot: listeners may change the tree while the event travels through it.
    std::vector<DisplayPtr> children = group.children();
    // Backwards, because the last child is topmost.
    for (auto it = children.rbegin(); it != children.rend(); ++it) {
        DisplayObject& node = **it;
        // The parent check passes over nodes that a listener has moved out since the snapshot.
        if (!node.isVisible || node.alpha <= 0 || node.parent() != &group)
            continue;
        // Children come before the group's own listeners, which get the event only if no child
        // handled it.
        if (node.kind() == DisplayKind::Group && deliverTouch(static_cast<Group&>(node), e))
            return true;
        if (node.hasTouchListeners() && node.hitTest({e.x, e.y}) && node.dispatchTouch(e))
            return true;
    }
    return false;
}

void Engine::dispatchTouch(TouchEvent e) {
    bool ending = e.phase == TouchPhase::Ended || e.phase == TouchPhase::Cancelled;
    if (!multitouch_) {
        // The first finger down owns the screen until it ends; events of other fingers are dropped
        // until then.
        if (singleTouchId_ < 0 && e.phase == TouchPhase::Began)
            singleTouchId_ = e.id;
        if (e.id != singleTouchId_)
            return;
        if (ending)
            singleTouchId_ = -1;
    }
    if (auto it = focus_.find(e.id); it != focus_.end()) {
        DisplayPtr target = it->second.lock();
        if (ending)
            focus_.erase(it);
        if (target) {
            // The result is ignored: a focused finger's event goes no further, even when
            // unhandled.
            target->dispatchTouch(e);
            return;
        }
        // The focused node was freed, so the stale focus goes and the event is delivered as usual.
        if (!ending)
            focus_.erase(e.id);
    }
    if (deliverTouch(*stage_, e)) {
        // A listener may have set focus during this last event, and focus must not outlive the
        // finger.
        if (ending)
            focus_.erase(e.id);
        return;
    }
    touchListeners_.dispatch(e);
    if (ending)
        focus_.erase(e.id);
}

}  // namespace dz
