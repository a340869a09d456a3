// Reading animation data files, and the per-frame cost of a screen full of playing timelines.
#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "alloc_counter.h"
#include "anim/anim_layer.h"
#include "anim/anim_timeline.h"
#include "anim/animdata.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"

namespace dz {
namespace {

// Both the root folder of the headless platform and the folder whose data files are read.
const std::string FIXTURES = DZ_ANIM_FIXTURES;

std::string picture(int n) {
    std::string name = "f";
    name += std::to_string(n);
    name += ".png";
    return name;
}

// Every data file of the fixtures folder, read again and again.
void BM_ReadDataFiles(benchmark::State& state) {
    headless::HeadlessPlatform hp(FIXTURES, std::filesystem::temp_directory_path().string());
    std::vector<std::string> paths;
    std::int64_t bytes = 0;
    // Paths and sizes are collected before the timed loop, so walking the folder isn't measured.
    // The sum covers one pass over the files.
    for (const auto& entry : std::filesystem::directory_iterator(FIXTURES)) {
        if (entry.path().extension() != ".data")
            continue;
        paths.push_back(entry.path().string());
        bytes += static_cast<std::int64_t>(entry.file_size());
    }
    for (auto _ : state) {
        for (const auto& path : paths) {
            AnimData data = readAnimDataFile(hp.platform(), path);
            benchmark::DoNotOptimize(data);
        }
        // Emptied after each pass, so that lines logged by the reads can't pile up over thousands
        // of iterations.
        hp.console.lines.clear();
    }
    // One pass reads the same bytes every time, so the total is passes times the sum; the library
    // divides it by time.
    state.SetBytesProcessed(state.iterations() * bytes);
    state.counters["files"] = benchmark::Counter(
        static_cast<double>(state.iterations()) * static_cast<double>(paths.size()),
        benchmark::Counter::kIsRate);
}
BENCHMARK(BM_ReadDataFiles);

// 30 looping timelines of 8 layers (one with a sub-container), 24 frames per second, on the
// 60 Hz frame event; measured once every picture has been loaded.
void BM_PlayingTimelinesFrame(benchmark::State& state) {
    headless::HeadlessPlatform hp(FIXTURES, std::filesystem::temp_directory_path().string());
    std::vector<std::unique_ptr<Timeline>> timelines;
    for (int t = 0; t < 30; ++t) {
        auto timeline = newTimeline(hp.platform(), "bench_" + std::to_string(t));
        timeline->setFrameRate(24);
        for (int l = 0; l < 8; ++l) {
            auto layer = newLayer(hp.platform(), "layer_" + std::to_string(l));
            // Twelve records of length 2 start at 1, 3, ... 23 and so fill frames 1 to 24, one
            // second at this frame rate.
            for (int f = 0; f < 12; ++f) {
                auto record = std::make_shared<FrameRecord>();
                record->x = f;
                record->y = l;
                // Layers next to each other show different pictures at the same moment: layer 2 at
                // f = 3 gives 5 % 4 + 1, so f2.png. Layer 7 names the sub-container made below
                // instead of a picture.
                record->o = l == 7 ? "part" : picture((f + l) % 4 + 1);
                layer->insertFrame(1 + f * 2, 2, record);
            }
            if (l == 7) {
                auto part = newLayer(hp.platform(), "part");
                part->insertFrame(
                    1, 3, std::make_shared<FrameRecord>(FrameRecord{0, 0, "f1.png", {}, {}, {}}));
                part->insertFrame(
                    4, 2, std::make_shared<FrameRecord>(FrameRecord{1, 1, "f2.png", {}, {}, {}}));
                layer->subContainer = part;
            }
            timeline->addLayer(layer);
        }
        timeline->play(0);
        timelines.push_back(std::move(timeline));
    }
    hp.wait(3000);  // several passes: every picture is loaded, the lists are at their size
    // Both baselines are taken after the warm-up, so the loads and allocations of building the
    // world don't count.
    int loadsBefore = hp.pictures.loads;
    std::size_t allocsBefore = bench::allocationCount();
    std::int64_t frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        // Jumps simulated time straight to the next frame event, so one iteration is one frame
        // with no real waiting.
        hp.engine.advanceTo(hp.engine.nextFrameTime());
        ++frames;
    }
    auto elapsed = std::chrono::steady_clock::now() - start;
    // Read before the counters are filled in, because inserting those allocates too.
    std::size_t allocs = bench::allocationCount() - allocsBefore;
    state.counters["ns_per_frame"] =
        static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()) /
        static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
    // A total for the measured frames, not a rate; 0 means the pictures stayed loaded throughout.
    state.counters["picture_loads"] = hp.pictures.loads - loadsBefore;
    for (auto& timeline : timelines)
        timeline->destroy();
}
// The library may call the function several times with growing iteration counts; each call builds
// and warms up its own world.
BENCHMARK(BM_PlayingTimelinesFrame);

}  // namespace
}  // namespace dz
BENCHMARK_MAIN();
