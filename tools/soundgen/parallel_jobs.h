#pragma once

#include <cstddef>
#include <functional>

namespace dz::soundgen {

// Runs job(0) .. job(count - 1) on every core, each exactly once; jobs are taken in index
// order, so the longest should come first. Each job writes only its own output.
void runParallel(std::size_t count, const std::function<void(std::size_t)>& job);

}  // namespace dz::soundgen
