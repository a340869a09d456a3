// The engine's cost of one frame with a busy world: 200 display nodes in groups, 50 repeating
// timers of various intervals, frame listeners that move nodes, and running tweens.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <vector>

#include "alloc_counter.h"
#include "platform/engine.h"

namespace dz {
namespace {

void BM_EngineFrame(benchmark::State& state) {
    Engine engine;
    std::vector<std::shared_ptr<DisplayObject>> nodes;
    for (int g = 0; g < 10; ++g) {
        auto group = newGroup(engine.stage());
        for (int i = 0; i < 19; ++i)
            nodes.push_back(newRect(*group, i, g, 10, 10));
        nodes.push_back(group);
    }
    std::vector<Subscription> subs;
    int fired = 0;
    for (int i = 0; i < 50; ++i)
        subs.push_back(engine.every(20 + i * 7, [&fired] { ++fired; }));
    // A timeline-like subscriber per group moves its nodes every frame.
    for (int g = 0; g < 10; ++g) {
        subs.push_back(engine.onFrame([&nodes, g](double t) {
            for (int i = 0; i < 20; ++i)
                nodes[static_cast<std::size_t>(g * 20 + i)]->x = t * 0.001 + i;
        }));
    }
    // Endless back-and-forth tweens would allocate when renewed; long ones keep the steady state.
    for (int i = 0; i < 20; ++i)
        subs.push_back(
            engine.tween(nodes[static_cast<std::size_t>(i * 10)], {.time = 1e9, .alpha = 0.0}));

    engine.advanceTo(1000);  // warm up: queues and lists reach their steady size
    std::size_t allocsBefore = bench::allocationCount();
    std::int64_t frames = 0;
    auto start = std::chrono::steady_clock::now();
    for (auto _ : state) {
        engine.advanceTo(engine.nextFrameTime());
        ++frames;
    }
    auto elapsed = std::chrono::steady_clock::now() - start;
    std::size_t allocs = bench::allocationCount() - allocsBefore;
    benchmark::DoNotOptimize(fired);
    state.counters["ns_per_frame"] =
        static_cast<double>(std::chrono::duration_cast<std::chrono::nanoseconds>(elapsed).count()) /
        static_cast<double>(frames);
    state.counters["allocs_per_frame"] = static_cast<double>(allocs) / static_cast<double>(frames);
}
BENCHMARK(BM_EngineFrame);

}  // namespace
}  // namespace dz

BENCHMARK_MAIN();
