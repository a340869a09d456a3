#pragma once

#include <cstddef>

namespace dz::bench {

// Counts every global operator new of the process (the definitions live in alloc_counter.cpp,
// linked into each benchmark program).
std::size_t allocationCount();

}  // namespace dz::bench
