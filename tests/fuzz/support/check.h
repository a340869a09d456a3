#pragma once

#include <cstdio>
#include <cstdlib>

namespace dz::fuzz {

// A property that does not hold is a finding: the fuzzer stops on it and keeps the input. The
// line tells which property it was.
inline void check(bool ok, const char* file = __builtin_FILE(), int line = __builtin_LINE()) {
    if (ok)
        return;
    std::fprintf(stderr, "%s:%d: a checked property does not hold\n", file, line);
    std::abort();
}

}  // namespace dz::fuzz
