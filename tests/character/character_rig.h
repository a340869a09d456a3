#pragma once

#include <gtest/gtest.h>

#include <array>
#include <initializer_list>
#include <memory>
#include <string>

#include "anim/anim_timeline.h"
#include "base/configuration.h"
#include "base/globals.h"
#include "character/dezevod.h"
#include "discovery/discovery.h"
#include "input/orientation.h"
#include "test_rig.h"

namespace dz::test {

// Sets the wall clock to a second whose reseeded draw from lo to hi lies in [want, wantTo].
inline void seedDraw(headless::HeadlessPlatform& machine, int lo, int hi, int want, int wantTo) {
    for (int k = 0; k < 100000; ++k) {
        machine.clock.set({2026, 1, 1 + k / 86400, (k / 3600) % 24, (k / 60) % 60, k % 60});
        Random draw(static_cast<std::uint32_t>(machine.clock.epochSeconds()));
        int r = draw.range(lo, hi);
        if (r >= want && r <= wantTo)
            return;
    }
    ADD_FAILURE() << "no second gives that draw";
}

// The same, for a series of draws that follow the reseeding: {lo, hi, want, wantTo} each.
inline void seedDraws(headless::HeadlessPlatform& machine,
                      std::initializer_list<std::array<int, 4>> draws) {
    for (int k = 0; k < 100000; ++k) {
        machine.clock.set({2026, 1, 1 + k / 86400, (k / 3600) % 24, (k / 60) % 60, k % 60});
        Random draw(static_cast<std::uint32_t>(machine.clock.epochSeconds()));
        bool all = true;
        for (const auto& [lo, hi, want, wantTo] : draws) {
            int r = draw.range(lo, hi);
            all = all && r >= want && r <= wantTo;
        }
        if (all)
            return;
    }
    ADD_FAILURE() << "no second gives those draws";
}

// The character on the generated asset set, with real collaborators.
class CharacterTest : public ::testing::Test {
  protected:
    CharacterTest() { orientation.setCharacter(*dezevod); }

    TempDir documents;
    headless::HeadlessPlatform machine{generatedAssets(), documents.path()};
    Configuration configuration{machine.files, machine.console};
    CharacterWorld world{machine, configuration};
    std::shared_ptr<Group>& layer = world.layer;
    AnimDiscoveryAccountant& accountant = world.accountant;
    HappinessBar& bar = world.bar;
    OrientationController& orientation = world.orientation;
    std::unique_ptr<Dezevod> dezevod = world.newCharacter();

    // A new character in place of the first, with nothing remembered.
    void renewCharacter() {
        dezevod = world.newCharacter();
        orientation.setCharacter(*dezevod);
    }

    const std::string& current() const { return dezevod->currentAnimation(); }
    Timeline& timeline() const { return *dezevod->currentTimeline(); }

    void seedDraw(int lo, int hi, int want, int wantTo) {
        test::seedDraw(machine, lo, hi, want, wantTo);
    }

    // Runs frames until `id` becomes the current animation; false after `limitMs`.
    bool waitFor(const std::string& id, double limitMs = 60000) {
        return waitForAnimation(machine, *dezevod, id, limitMs);
    }

    // The trace lines of animation switches since `from`, as their identifiers.
    std::vector<std::string> switchesSince(std::size_t from) const {
        return animationSwitchesSince(machine.trace, from);
    }
};

}  // namespace dz::test
