/*
 * Collects the wall and CPU time spent on each frame and formats it as a text report. beginFrame
 * opens a record, and each Span adds its time to the newest record when it is destroyed, so
 * several spans of one frame sum up.
 */
#include "platform/qt/frame_times.h"

#include <algorithm>
#include <cstdio>

namespace dz::qt {

namespace {

constexpr double REFRESH_MS = 1000.0 / 60;
// Upper edges of the histogram rows; a row starts at the edge before it, the first at 0.
constexpr double BUCKETS_MS[] = {0.1, 0.2, 0.3, 0.5, 1, 2, 4, 8, REFRESH_MS};

// Takes its own copy because nth_element reorders it. With 10 values, p = 0.5 picks index 5, the
// sixth smallest; p = 1 would give index 10 and is clamped to 9, the maximum. An empty list gives
// 0.
double percentile(std::vector<double> v, double p) {
    if (v.empty())
        return 0;
    std::size_t i = std::min(v.size() - 1, static_cast<std::size_t>(p * double(v.size())));
    std::nth_element(v.begin(), v.begin() + static_cast<std::ptrdiff_t>(i), v.end());
    return v[i];
}

}  // namespace

double threadCpuMs() {
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return double(t.tv_sec) * 1e3 + double(t.tv_nsec) / 1e6;
}

FrameTimes::Span::Span(FrameTimes* times)
    : times_(times), wall_(std::chrono::steady_clock::now()), cpu_(times ? threadCpuMs() : 0) {}

FrameTimes::Span::~Span() {
    // A null times turns the span into a no-op, and time measured before the first beginFrame is
    // dropped.
    if (!times_ || times_->frames_.empty())
        return;
    FrameTimes::Frame& f = times_->frames_.back();
    f.wall +=
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - wall_).count();
    f.cpu += threadCpuMs() - cpu_;
}

void FrameTimes::beginFrame(double atMs) {
    frames_.push_back({atMs, 0, 0});
}

std::string FrameTimes::report() const {
    std::vector<double> wall, cpu;
    int late = 0;
    for (const Frame& f : frames_) {
        wall.push_back(f.wall);
        cpu.push_back(f.cpu);
        // Frames of the first 1000 ms are left out of this count but stay in the histogram and
        // percentiles.
        late += f.at > 1000 && f.wall > REFRESH_MS;
    }
    std::string out;
    char line[160];
    std::snprintf(line, sizeof line,
                  "frames %zu; event-thread time per frame (update and paint):\n", frames_.size());
    out += line;
    double below = 0;
    for (double edge : BUCKETS_MS) {
        // The lower edge is included and the upper is not, so a frame of exactly 0.5 ms counts
        // once, in the 0.5 to 1 row.
        auto n = std::count_if(wall.begin(), wall.end(),
                               [&](double w) { return w >= below && w < edge; });
        std::snprintf(line, sizeof line, "  %5.1f to %5.1f ms %8ld %6.2f%%\n", below, edge, long(n),
                      wall.empty() ? 0.0 : 100.0 * double(n) / double(wall.size()));
        out += line;
        below = edge;
    }
    // Here below holds the last edge, REFRESH_MS.
    auto over = std::count_if(wall.begin(), wall.end(), [&](double w) { return w >= below; });
    std::snprintf(line, sizeof line, "  %5.1f ms and more %6ld %6.2f%%\n", below, long(over),
                  wall.empty() ? 0.0 : 100.0 * double(over) / double(wall.size()));
    out += line;
    std::snprintf(line, sizeof line,
                  "wall: p50 %.3f ms, p90 %.3f ms, p99 %.3f ms, max %.3f ms\n"
                  "cpu:  p50 %.3f ms, p90 %.3f ms, p99 %.3f ms, max %.3f ms\n",
                  percentile(wall, 0.5), percentile(wall, 0.9), percentile(wall, 0.99),
                  percentile(wall, 1), percentile(cpu, 0.5), percentile(cpu, 0.9),
                  percentile(cpu, 0.99), percentile(cpu, 1));
    out += line;
    std::snprintf(line, sizeof line, "frames over %.1f ms after the first second: %d\n", REFRESH_MS,
                  late);
    out += line;
    return out;
}

}  // namespace dz::qt
