// One hour of accelerometer samples at 50 per second through the orientation controller and the
// shake detector, with the character and the scenery on the headless backend: what one sample
// costs the two handlers, and how much faster than real time the hour runs with its frames.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "anim/audioctrl.h"
#include "base/animation_ids.h"
#include "base/configuration.h"
#include "base/globals.h"
#include "character/dezevod.h"
#include "character/happiness_bar.h"
#include "discovery/discovery.h"
#include "input/orientation.h"
#include "input/shaking.h"
#include "platform/headless/headless_platform.h"
#include "scenery/background.h"

namespace dz {
namespace {

constexpr double HOUR_MS = 60 * 60 * 1000;
constexpr double SAMPLE_MS = 20;
constexpr double CYCLE_MS = 90000;

AccelSample gravity(double x, double y, double z) {
    AccelSample s;
    s.xGravity = x, s.yGravity = y, s.zGravity = z;
    return s;
}

// A minute and a half of handling the phone, over and over: turned a quarter and back, upside
// down and back, swung, laid face down and tilted, laid face up and tilted, shaken (for two
// seconds and for four in turn), and flicked in landscape.
AccelSample sampleAt(double t) {
    double m = std::fmod(t, CYCLE_MS);
    bool longShake = static_cast<long>(t / CYCLE_MS) % 2 != 0;
    bool odd = static_cast<long>(t / SAMPLE_MS) % 2 != 0;
    struct Span {
        double until;
        double x, y, z;
    };
    static constexpr Span poses[] = {
        {6000, 0, -1, 0},           // upright
        {12000, -1, 0, 0},          // a quarter to the left
        {18000, 0, -1, 0},          // and back
        {26000, 0, 1, 0},           // upside down
        {32000, 0, -1, 0},          // and back
        {38000, 0, 0, 0},           // swung (below)
        {42000, 0, 0, 1},           // face down
        {48000, 0.342, 0, 0.94},    // and tilted 20 degrees
        {52000, 0, -1, 0},          // held up
        {56000, 0, 0, -0.99},       // face up, flat
        {60000, 0.574, 0, -0.819},  // and tilted 35 degrees
        {64000, 0, -1, 0},          // held up
        {78000, 0, -1, 0},          // shaken (below), then at rest
        {90000, 0.643, 0, -0.766},  // landscape, tipped back, flicked (below)
    };
    const Span* p = poses;
    while (m >= p->until)
        ++p;
    AccelSample s = gravity(p->x, p->y, p->z);
    if (p->until == 38000) {
        double a = 40 * M_PI / 180 * std::sin(2 * M_PI * m / 1200);  // there and back in 1.2 s
        s = gravity(std::sin(a), -std::cos(a), 0);
    } else if (p->until == 78000 && m < (longShake ? 68000 : 66000)) {
        s.xInstant = odd ? 2 : -2;
        s.yInstant = odd ? -0.5 : 0.5;
    } else if (p->until == 90000 && m >= 80000 && static_cast<long>(m / 200) % 2 == 0) {
        s.xInstant = odd ? 0.55 : -0.55;
        s.zInstant = 0.1;
    }
    return s;
}

void BM_MotionHour(benchmark::State& state) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "dz-motion-bench-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no documents folder");
        return;
    }
    double perSampleNs = 0, ratio = 0;
    long samples = 0;
    std::map<std::string, int> switches;
    for (auto _ : state) {
        headless::HeadlessPlatform machine(DZ_ASSET_DIR, pattern);
        Configuration configuration(machine.files, machine.console);
        auto scenery = newGroup(machine.engine.stage());
        auto world = newGroup(machine.engine.stage());
        auto barLayer = newGroup(machine.engine.stage());
        auto panel = newGroup(machine.engine.stage());
        Background background(machine.platform(), *scenery, configuration);
        HappinessBar bar(machine.platform(), *barLayer);
        AnimDiscoveryAccountant accountant(machine.platform(), *panel, configuration, "en");
        AudioController audio(configuration, machine.platform());
        OrientationController orientation(machine.platform(), &background);
        Subscription barTurns = orientation.addOrientationChangedListener(bar);
        Subscription accountantTurns = orientation.addOrientationChangedListener(accountant);
        Dezevod dezevod({.platform = machine.platform(),
                         .layer = *world,
                         .configuration = configuration,
                         .orientationController = orientation,
                         .happinessBar = bar,
                         .discoveryAccountant = accountant,
                         .audioController = audio,
                         .menuBtnEnabled = [] { return true; }});
        orientation.setCharacter(dezevod);
        ShakeDetector shake(machine.platform(), dezevod);
        background.play();
        dezevod.play();

        using Clock = std::chrono::steady_clock;
        Clock::duration handling{};
        auto start = Clock::now();
        for (double t = 0; t < HOUR_MS; t += SAMPLE_MS) {
            AccelSample s = sampleAt(t);
            auto before = Clock::now();
            orientation.accelerometer(s);
            shake.accelerometer(s);
            handling += Clock::now() - before;
            ++samples;
            machine.wait(SAMPLE_MS);
        }
        double real = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        ratio = HOUR_MS / real;
        perSampleNs = std::chrono::duration<double, std::nano>(handling).count() / samples;
        for (const std::string& line : machine.trace.lines) {
            auto at = line.find(" anim ");
            if (at != std::string::npos)
                ++switches[line.substr(at + 6, line.find(' ', at + 6) - at - 6)];
        }
        benchmark::DoNotOptimize(dezevod.happiness());
    }
    std::filesystem::remove_all(pattern);
    state.counters["ns_per_sample"] = perSampleNs;
    state.counters["sim_to_real"] = ratio;
    std::printf(
        "motion hour: %ld samples, %.0f ns per sample in the two handlers, simulated/real "
        "time %.0f x\n",
        samples, perSampleNs, ratio);
    for (const char* id : {TUMBLE_90_DEGREE_FRONT, START_FALL_FRONT, FALL_ON_SCREEN_START_FRONT,
                           FALL_ON_SCREEN_MOVE_FRONT, HANG_DOWN_FALL, HANG_DOWN_WALK_PART1,
                           DIZZY_FRONT, NAUSEA_FRONT, DIZZY3_LOOP_FRONT, OFFENDED_LOOP})
        std::printf("  %s: %d switches\n", id, switches[id]);
}
BENCHMARK(BM_MotionHour)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace dz

BENCHMARK_MAIN();
