#pragma once

#include <memory>
#include <utility>

#include "platform/subscription.h"

namespace dz {

// A look at an owner's life from a callback it gave out: cheap to copy, and it outlives the
// owner, so a step that may run after the owner is gone checks it before touching the owner.
class LifeWatch {
  public:
    explicit LifeWatch(std::shared_ptr<const SubscriptionState> state) : state_(std::move(state)) {}
    bool alive() const { return state_->active; }

  private:
    std::shared_ptr<const SubscriptionState> state_;
};

// Held by an object whose callbacks live in registries it does not own (a fade kept by another
// object, a mixer's end report, a callback that may delete the object): the life ends with the
// object's destroy or destructor, and the callbacks it guarded do nothing from then on.
class LifeToken {
  public:
    LifeToken() : state_(std::make_shared<SubscriptionState>()) {}
    ~LifeToken() { end(); }
    LifeToken(const LifeToken&) = delete;
    LifeToken& operator=(const LifeToken&) = delete;

    void end() { state_->active = false; }
    bool alive() const { return state_->active; }
    LifeWatch watch() const { return LifeWatch(state_); }

    // `callback` wrapped so that it runs only while the owner lives.
    template <typename Callback>
    auto guard(Callback callback) const {
        return [watch = watch(), callback = std::move(callback)](auto&&... args) {
            if (watch.alive())
                callback(std::forward<decltype(args)>(args)...);
        };
    }

  private:
    std::shared_ptr<SubscriptionState> state_;
};

}  // namespace dz
