#pragma once

#include <cstdlib>
#include <string>

namespace dz::fuzz {

// The asset tree the fuzzers play on: $DZ_ASSETS, else the one named when the build was set up.
inline std::string fuzzAssets() {
    const char* given = std::getenv("DZ_ASSETS");
    return given && *given ? given : DZ_FUZZ_ASSETS;
}

}  // namespace dz::fuzz
