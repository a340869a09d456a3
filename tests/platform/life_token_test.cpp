#include "platform/life_token.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "platform/engine.h"
#include "platform/serial.h"

namespace dz {
namespace {

// An owner whose step waits in a timer that someone else keeps, as a blink's fade waits in the
// game's field.
struct Owner {
    explicit Owner(std::vector<int>& log) : log(log) {}
    std::function<void()> step(int n) {
        return life.guard([this, n] { log.push_back(n); });
    }
    std::vector<int>& log;
    LifeToken life;
};

TEST(LifeToken, AStepQueuedBeforeTheOwnerWentIsNotRun) {
    Engine e;
    std::vector<int> log;
    auto owner = std::make_unique<Owner>(log);
    Subscription early = e.after(10, owner->step(1));
    Subscription late = e.after(20, owner->step(2));
    e.advanceTo(15);
    owner.reset();
    e.advanceTo(30);
    EXPECT_EQ(log, (std::vector<int>{1}));
}

TEST(LifeToken, EndingTheLifeStopsTheStepsBeforeTheOwnerIsFreed) {
    Engine e;
    std::vector<int> log;
    Owner owner(log);
    Subscription a = e.after(10, owner.step(1));
    LifeWatch watch = owner.life.watch();
    owner.life.end();  // a destroy that leaves the object in place
    e.advanceTo(20);
    EXPECT_TRUE(log.empty());
    EXPECT_FALSE(watch.alive());
}

TEST(LifeToken, GuardedCallbacksGetTheirArguments) {
    std::vector<int> ends;
    LifeToken life;
    std::function<void(int, bool)> onEnd =
        life.guard([&](int channel, bool completed) { ends.push_back(completed ? channel : -1); });
    onEnd(3, true);
    onEnd(4, false);
    EXPECT_EQ(ends, (std::vector<int>{3, -1}));
}

TEST(LifeToken, AWatchKeptInAStepSeesTheOwnerDeletedByItsOwnCallback) {
    // A timeline's step calls a callback that may delete the timeline, and must stop there.
    struct Stepper {
        std::function<void()> callback;
        LifeToken life;
        bool step() {
            LifeWatch watch = life.watch();
            callback();
            return watch.alive();
        }
    };
    auto kept = std::make_unique<Stepper>();
    kept->callback = [] {};
    EXPECT_TRUE(kept->step());
    auto stepper = std::make_unique<Stepper>();
    Stepper* raw = stepper.get();
    stepper->callback = [&stepper] { stepper.reset(); };
    EXPECT_FALSE(raw->step());
}

TEST(Serial, ANewObjectDiffersFromAFreedOneAtTheSameAddress) {
    struct Thing {
        Serial<Thing> serial;
    };
    auto first = std::make_unique<Thing>();
    const auto firstSerial = first->serial.value();
    first.reset();
    auto second = std::make_unique<Thing>();  // the allocator may well reuse the address
    EXPECT_GT(second->serial.value(), firstSerial);
    Thing third;
    EXPECT_GT(third.serial.value(), second->serial.value());
}

}  // namespace
}  // namespace dz
