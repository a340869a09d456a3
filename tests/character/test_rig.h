#pragma once

#include <memory>
#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "anim/audioctrl.h"
#include "base/configuration.h"
#include "base/globals.h"
#include "character/dezevod.h"
#include "character/happiness_bar.h"
#include "discovery/discovery.h"
#include "input/orientation.h"
#include "platform/headless/headless_platform.h"

namespace dz {

// Brings about the flags that only the clock and the screen-edge states set.
struct DezevodProbe {
    static void setEating(Dezevod& d, bool on) { d.isEating_ = on; }
    static void setSleeping(Dezevod& d, bool on) { d.isSleeping_ = on; }
    static void setHangFromScreen(Dezevod& d, bool on) { d.isHangFromScreen_ = on; }
};

}  // namespace dz

namespace dz::test {

// The generated asset set of this build tree.
inline std::string generatedAssets() {
    return std::string(DZ_BINARY_DIR) + "/assets";
}

// What the character works with on one machine: his layer, the happiness bar, the discovery
// record, the audio controller and the orientation controller.
struct CharacterWorld {
    CharacterWorld(headless::HeadlessPlatform& machine, Configuration& configuration,
                   BannerAds* banners = nullptr)
        : machine(machine), configuration(configuration), banners(banners) {}

    // A character among them, calm unless told; the orientation controller does not turn him
    // until it is given him.
    std::unique_ptr<Dezevod> newCharacter(double happiness = DEFAULT_HAPPINESS) {
        return newDezevod({.platform = machine.platform(),
                           .layer = *layer,
                           .configuration = configuration,
                           .orientationController = orientation,
                           .happinessBar = bar,
                           .discoveryAccountant = accountant,
                           .audioController = audio,
                           .menuBtnEnabled = [] { return true; },
                           .happiness = happiness,
                           .bannerAds = banners});
    }

    headless::HeadlessPlatform& machine;
    Configuration& configuration;
    BannerAds* banners;
    std::shared_ptr<Group> layer = newGroup(machine.engine.stage());
    std::shared_ptr<Group> barLayer = newGroup(machine.engine.stage());
    std::shared_ptr<Group> panel = newGroup(machine.engine.stage());
    HappinessBar bar{machine.platform(), *barLayer};
    AnimDiscoveryAccountant accountant{machine.platform(), *panel, configuration, "en"};
    AudioController audio{configuration, machine.platform()};
    OrientationController orientation{machine.platform(), nullptr};
};

// Runs frames until `id` becomes the character's current animation; false after `limitMs`.
inline bool waitForAnimation(headless::HeadlessPlatform& machine, const Dezevod& dezevod,
                             const std::string& id, double limitMs) {
    for (double t = 0; t <= limitMs; t += FRAME_PERIOD_MS) {
        if (dezevod.currentAnimation() == id)
            return true;
        machine.wait(FRAME_PERIOD_MS);
    }
    return dezevod.currentAnimation() == id;
}

// The animation switches in the trace since line `from`, as their identifiers.
inline std::vector<std::string> animationSwitchesSince(const headless::HeadlessTrace& trace,
                                                       std::size_t from) {
    std::vector<std::string> ids;
    for (std::size_t i = from; i < trace.lines.size(); ++i) {
        const std::string& line = trace.lines[i];
        auto at = line.find(" anim ");
        if (at == std::string::npos)
            continue;
        auto begin = at + 6;
        ids.push_back(line.substr(begin, line.find(' ', begin) - begin));
    }
    return ids;
}

}  // namespace dz::test
