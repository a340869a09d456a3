#pragma once

#include <cstddef>
#include <functional>

namespace dz::assetgen {

// Runs fn(0) .. fn(count - 1) on all cores (or `threads` of them). Each index runs exactly once;
// the order of completion is free, so fn must write only its own outputs.
void parallelFor(std::size_t count, const std::function<void(std::size_t)>& fn,
                 unsigned threads = 0);

}  // namespace dz::assetgen
