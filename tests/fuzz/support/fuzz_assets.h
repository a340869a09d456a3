#pragma once

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace dz::fuzz {

// The asset tree the fuzzers play on: $DZ_ASSETS, else the one named when the build was set up.
// Without the character's animations a fuzzer still runs, but reaches little: it says so once.
inline std::string fuzzAssets() {
    const char* given = std::getenv("DZ_ASSETS");
    std::string assets = given && *given ? given : DZ_FUZZ_ASSETS;
    std::error_code ignored;
    if (!std::filesystem::exists(assets + "/anim_breath_front.data", ignored))
        std::fprintf(stderr,
                     "no generated asset tree at %s (set DZ_ASSETS): the game plays "
                     "without its animations\n",
                     assets.c_str());
    return assets;
}

}  // namespace dz::fuzz
