// Fingers from anywhere: touch sequences of up to five fingers, inside and far outside the
// content, go to the gesture detector with the real character, and accelerometer samples, through
// the engine as the game takes them, to the orientation controller and the shake detector, with
// time passing in between. The character keeps one current animation and a happiness from 0 to
// 100, and once the fingers are gone he breathes again within a minute.
#include <fuzzer/FuzzedDataProvider.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <map>
#include <memory>

#include "../support/fuzz_assets.h"
#include "../support/scratch_folder.h"
#include "anim/audioctrl.h"
#include "base/animation_ids.h"
#include "base/configuration.h"
#include "base/globals.h"
#include "character/bannerad.h"
#include "character/dezevod.h"
#include "character/happiness_bar.h"
#include "discovery/discovery.h"
#include "input/orientation.h"
#include "input/shaking.h"
#include "input/touch_gesture.h"
#include "platform/headless/headless_platform.h"

namespace {

constexpr int MAX_EVENTS = 400;
constexpr double MAX_WAIT_MS = 3000;
constexpr double QUIET_MS = 60000;
constexpr double SAMPLE_PERIOD_MS = 20;

// The character, the detector and the orientation controller, as a game puts them together.
struct World {
    World(const std::string& assets, const dz::fuzz::ScratchFolder& documents)
        : machine(assets, documents.path) {
        orientation.setCharacter(*dezevod, {[this] { dezevod->stopAndPlayTarzan(); },
                                            [this] { dezevod->stopAndPlayKendama(); }});
        globals.userPrefLang = "en";
        machine.clock.set({2026, 6, 1, 10, 0, 0});
        dezevod->stopAndPlayBreathing();
    }

    dz::headless::HeadlessPlatform machine;
    dz::Configuration configuration{machine.files, machine.console};
    dz::AppGlobals globals;
    std::shared_ptr<dz::Group> layer = dz::newGroup(machine.engine.stage());
    std::shared_ptr<dz::Group> prints = dz::newGroup(machine.engine.stage());
    std::shared_ptr<dz::Group> panel = dz::newGroup(machine.engine.stage());
    std::shared_ptr<dz::Group> barLayer = dz::newGroup(machine.engine.stage());
    dz::BannerAds banners{machine.platform(), *panel, globals};
    dz::HappinessBar bar{machine.platform(), *barLayer};
    dz::AnimDiscoveryAccountant accountant{machine.platform(), *panel, configuration, "en"};
    dz::AudioController audio{configuration, machine.platform()};
    dz::OrientationController orientation{machine.platform(), nullptr};
    std::unique_ptr<dz::Dezevod> dezevod = dz::newDezevod({.platform = machine.platform(),
                                                           .layer = *layer,
                                                           .configuration = configuration,
                                                           .orientationController = orientation,
                                                           .happinessBar = bar,
                                                           .discoveryAccountant = accountant,
                                                           .audioController = audio,
                                                           .menuBtnEnabled = [] { return true; },
                                                           .happiness = 80,
                                                           .bannerAds = &banners});
    std::unique_ptr<dz::TouchGestureDetector> detector = dz::newTouchGestureDetector(
        machine.platform(), *layer, *prints, *dezevod, nullptr, orientation);
    dz::ShakeDetector shake{machine.platform(), *dezevod};
    // The game hands the detectors finite samples only; so do the samples here.
    dz::Subscription samples = machine.engine.onAccelerometer([this](const dz::AccelSample& s) {
        orientation.accelerometer(s);
        shake.accelerometer(s);
    });
};

// Mostly inside the content and its edges, sometimes anywhere a double reaches.
double coordinate(FuzzedDataProvider& in, double size) {
    if (in.ConsumeIntegralInRange(0, 7) != 0)
        return in.ConsumeFloatingPointInRange(-40.0, size + 40);
    double far = in.ConsumeFloatingPoint<double>();
    return std::isfinite(far) ? far : 0;
}

// Gravity and instant acceleration in g: usually a phone's, sometimes wild.
double acceleration(FuzzedDataProvider& in) {
    if (in.ConsumeBool())
        return in.ConsumeFloatingPointInRange(-2.0, 2.0);
    double wild = in.ConsumeFloatingPoint<double>();
    return std::isfinite(wild) ? wild : 1e300;
}

void check(const dz::Dezevod& dezevod) {
    if (dezevod.currentAnimation().empty() || !(dezevod.happiness() >= 0) ||
        !(dezevod.happiness() <= 100))
        std::abort();
}

bool breathing(const dz::Dezevod& d) {
    const std::string& now = d.currentAnimation();
    return now == dz::BREATHE_FRONT || now == dz::BREATHE_CONCERNED_FRONT ||
           now == dz::BREATHE_ANNOYED_FRONT;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const dz::fuzz::ScratchFolder documents("dz-gesture-fuzz");
    static const std::string assets = dz::fuzz::fuzzAssets();
    documents.clear();
    World world(assets, documents);
    dz::Engine& engine = world.machine.engine;
    FuzzedDataProvider in(data, size);
    std::map<int, dz::Point> down;  // where each finger that is down went down

    auto touch = [&](int id, dz::Point at, dz::TouchPhase phase) {
        if (phase == dz::TouchPhase::Began)
            down[id] = at;
        dz::Point start = down.count(id) ? down[id] : at;
        world.detector->touch({id, at.x, at.y, phase, start.x, start.y, engine.now()});
        if (phase == dz::TouchPhase::Ended || phase == dz::TouchPhase::Cancelled)
            down.erase(id);
    };

    for (int n = 0; n < MAX_EVENTS && in.remaining_bytes() > 0; ++n) {
        switch (in.ConsumeIntegralInRange(0, 6)) {
            case 0:
            case 1:
            case 2:
            case 3: {
                static constexpr dz::TouchPhase PHASES[] = {
                    dz::TouchPhase::Began, dz::TouchPhase::Moved, dz::TouchPhase::Ended,
                    dz::TouchPhase::Cancelled};
                auto phase = PHASES[in.ConsumeIntegralInRange(0, 3)];
                int id = in.ConsumeIntegralInRange(1, 5);
                double x = coordinate(in, 320), y = coordinate(in, 480);
                touch(id, {x, y}, phase);
                break;
            }
            case 4:
                world.machine.wait(in.ConsumeFloatingPointInRange(0.0, MAX_WAIT_MS));
                break;
            case 5: {
                dz::AccelSample s;
                s.xGravity = acceleration(in);
                s.yGravity = acceleration(in);
                s.zGravity = acceleration(in);
                s.xInstant = acceleration(in);
                s.yInstant = acceleration(in);
                s.zInstant = acceleration(in);
                s.deltaTime = SAMPLE_PERIOD_MS / 1000;
                engine.dispatchAccelerometer(s);
                break;
            }
            case 6:
                world.machine.wait(dz::FRAME_PERIOD_MS);
                break;
        }
        check(*world.dezevod);
    }

    // The fingers leave and the phone rests upright, still sending its samples (they get him up
    // from the glass); within a minute he is back to breathing.
    while (!down.empty())
        touch(down.begin()->first, down.begin()->second, dz::TouchPhase::Ended);
    bool breathed = breathing(*world.dezevod);
    for (double t = 0; t < QUIET_MS && !breathed; t += SAMPLE_PERIOD_MS) {
        engine.dispatchAccelerometer({0, -1, 0, 0, 0, 0, false, SAMPLE_PERIOD_MS / 1000});
        world.machine.wait(SAMPLE_PERIOD_MS);
        check(*world.dezevod);
        breathed = breathing(*world.dezevod);
    }
    if (!breathed)
        std::abort();
    return 0;
}
