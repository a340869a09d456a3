#pragma once

#include <cstddef>
#include <functional>
#include <string_view>

namespace dz::assetgen {

// Runs fn(0) .. fn(count - 1) on `threads` threads (0: as many as the build allows, see
// buildJobs). Each index runs exactly once; the order of completion is free, so fn must write
// only its own outputs.
void parallelFor(std::size_t count, const std::function<void(std::size_t)>& fn,
                 unsigned threads = 0);

// The threads a generator may use: DZ_JOBS when set, else the -j of the make that runs it (read
// from MAKEFLAGS), else every core. `jobs` and `makeFlags` are those variables (null: unset).
unsigned buildJobs(const char* jobs, const char* makeFlags, unsigned cores);

}  // namespace dz::assetgen
