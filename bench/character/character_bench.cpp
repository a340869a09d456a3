// One hour of game time of the idle character on the headless backend: how much faster than
// real time it runs, and how much memory the whole process needs at its peak.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "anim/audioctrl.h"
#include "base/configuration.h"
#include "base/globals.h"
#include "character/dezevod.h"
#include "character/happiness_bar.h"
#include "discovery/discovery.h"
#include "input/orientation.h"
#include "platform/headless/headless_platform.h"

namespace dz {
namespace {

// In milliseconds, the unit of the simulated wait and of the real time it is divided by.
constexpr double HOUR_MS = 60 * 60 * 1000;

// The system keeps this as a high-water mark of the whole process, so it never falls and includes
// setup. A reading of 204800 gives 200 MiB.
double peakResidentMiB() {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return static_cast<double>(usage.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

void BM_IdleHour(benchmark::State& state) {
    std::string pattern =
        (std::filesystem::temp_directory_path() / "dz-character-bench-XXXXXX").string();
    // mkdtemp replaces the X's in the string itself, so from here on the pattern is the real
    // folder's name.
    if (!::mkdtemp(pattern.data())) {
        state.SkipWithError("no documents folder");
        return;
    }
    double ratio = 0;
    for (auto _ : state) {
        // The whole world is local to the iteration and is torn down in reverse order: the
        // character goes first, then the subscriptions, then the controllers and the bar they
        // refer to, and the machine last.
        headless::HeadlessPlatform machine(DZ_ASSET_DIR, pattern);
        Configuration configuration(machine.files, machine.console);
        auto world = newGroup(machine.engine.stage());
        auto barLayer = newGroup(machine.engine.stage());
        auto panel = newGroup(machine.engine.stage());
        HappinessBar bar(machine.platform(), *barLayer);
        AnimDiscoveryAccountant accountant(machine.platform(), *panel, configuration, "en");
        AudioController audio(configuration, machine.platform());
        OrientationController orientation(machine.platform(), nullptr);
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
        // The character takes the controller in its constructor and the controller needs the
        // character, so this second link waits until both exist. It is made before play starts.
        orientation.setCharacter(dezevod);
        // Started after construction, so loading and setup stay out of the ratio.
        auto start = std::chrono::steady_clock::now();
        dezevod.play();
        machine.wait(HOUR_MS);
        double real =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start)
                .count();
        // An hour simulated in 1800 ms of real time gives 3600000 / 1800 = 2000.
        ratio = HOUR_MS / real;
        benchmark::DoNotOptimize(dezevod.happiness());
    }
    // Done after the loop, when no machine uses the folder any more.
    std::filesystem::remove_all(pattern);
    state.counters["sim_to_real"] = ratio;
    state.counters["peak_rss_MiB"] = peakResidentMiB();
    std::printf("idle hour: simulated/real time %.0f x, peak resident memory %.1f MiB\n", ratio,
                peakResidentMiB());
}
// A single iteration is enough for such a long run, and the ratio would keep just the last one's
// value anyway.
BENCHMARK(BM_IdleHour)->Iterations(1)->Unit(benchmark::kSecond);

}  // namespace
}  // namespace dz

BENCHMARK_MAIN();
