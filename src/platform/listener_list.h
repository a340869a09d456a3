#pragma once

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <utility>

#include "platform/subscription.h"

namespace dz {

// An ordered list of listeners with the engine's dispatch rules: a listener added during a
// dispatch is first called by the next dispatch; a listener removed during a dispatch is not
// called again, not even later in the same dispatch. Dispatches may nest.
template <typename Signature>
class ListenerList;

template <typename R, typename... Args>
class ListenerList<R(Args...)> {
  public:
    using Callback = std::function<R(Args...)>;

    Subscription add(Callback cb) {
        auto state = std::make_shared<SubscriptionState>();
        addSharing(std::move(cb), state);
        return Subscription(std::move(state));
    }
    // Registers `cb` under the state of another registration: that one's handle cancels both.
    void addSharing(Callback cb, std::shared_ptr<SubscriptionState> state) {
        entries_.push_back(Entry{std::move(state), std::move(cb)});
    }

    // Calls every listener in order. For a bool result, stops at the first that returns true and
    // reports whether one did.
    auto dispatch(Args... args) {
        DispatchScope scope(*this);
        std::size_t n = entries_.size();  // later additions wait for the next dispatch
        if constexpr (std::is_same_v<R, bool>) {
            for (std::size_t i = 0; i < n; ++i) {
                Entry& e = entries_[i];  // deque: references survive push_back
                if (e.state->active && e.callback(args...))
                    return true;
            }
            return false;
        } else {
            for (std::size_t i = 0; i < n; ++i) {
                Entry& e = entries_[i];
                if (e.state->active)
                    e.callback(args...);
            }
        }
    }

    // Removes every listener; their handles report them inactive.
    void clear() {
        for (Entry& e : entries_)
            e.state->active = false;
        if (depth_ == 0)
            compact();
    }

    // Calls `f` with every listener that is still registered, without dispatching.
    template <typename F>
    void forEachActive(F&& f) const {
        for (const Entry& e : entries_)
            if (e.state->active)
                f(e.callback);
    }

    // Erases the cancelled entries of a list that is never dispatched.
    void dropCancelled() {
        if (depth_ == 0)
            compact();
    }

    bool empty() const {
        for (const Entry& e : entries_)
            if (e.state->active)
                return false;
        return true;
    }

    std::size_t size() const {
        std::size_t n = 0;
        for (const Entry& e : entries_)
            n += e.state->active ? 1 : 0;
        return n;
    }

  private:
    struct Entry {
        std::shared_ptr<SubscriptionState> state;
        Callback callback;
    };

    struct DispatchScope {
        ListenerList& list;
        explicit DispatchScope(ListenerList& l) : list(l) { ++list.depth_; }
        ~DispatchScope() {
            if (--list.depth_ == 0)
                list.compact();
        }
    };

    // Cancelled entries are only erased outside dispatches, so indices stay valid during one.
    void compact() {
        std::erase_if(entries_, [](const Entry& e) { return !e.state->active; });
    }

    std::deque<Entry> entries_;
    int depth_ = 0;
};

}  // namespace dz
