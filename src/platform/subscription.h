#pragma once

#include <memory>
#include <utility>

namespace dz {

// The shared flag between a registration (listener, timer, tween) and its owner's handle.
// The registry drops entries whose flag went inactive; the handle may outlive the registry.
struct SubscriptionState {
    bool active = true;
};

// Move-only handle of a registration. Destroying or resetting it cancels the registration, so an
// owner that keeps its handles as members can never be called back after it is gone. Cancelling
// a registration that already ended (a fired one-shot timer, a finished tween) is harmless.
class [[nodiscard]] Subscription {
  public:
    Subscription() = default;
    explicit Subscription(std::shared_ptr<SubscriptionState> state) : state_(std::move(state)) {}
    Subscription(const Subscription&) = delete;
    Subscription& operator=(const Subscription&) = delete;
    Subscription(Subscription&& o) noexcept : state_(std::move(o.state_)) {}
    Subscription& operator=(Subscription&& o) noexcept {
        if (this != &o) {
            cancel();
            state_ = std::move(o.state_);
        }
        return *this;
    }
    ~Subscription() { cancel(); }

    void cancel() {
        if (state_) {
            state_->active = false;
            state_.reset();
        }
    }
    // True while the registration can still call back.
    bool active() const { return state_ && state_->active; }

  private:
    std::shared_ptr<SubscriptionState> state_;
};

}  // namespace dz
