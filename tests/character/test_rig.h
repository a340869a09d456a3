#pragma once

#include <string>
#include <vector>

#include "../support/temp_dir.h"
#include "character/dezevod.h"
#include "platform/headless/headless_platform.h"

namespace dz::test {

// The generated asset set of this build tree.
inline std::string generatedAssets() {
    return std::string(DZ_BINARY_DIR) + "/assets";
}

// Runs frames until `id` becomes the character's current animation; false after `limitMs`.
inline bool waitForAnimation(headless::HeadlessPlatform& machine, const Dezevod& dezevod,
                             const std::string& id, double limitMs) {
    for (double t = 0; t <= limitMs; t += FRAME_PERIOD_MS) {
        if (dezevod.currentAnimation() == id)
            return true;
        machine.wait(FRAME_PERIOD_MS);
    }
    return dezevod.currentAnimation() == id;
}

// The animation switches in the trace since line `from`, as their identifiers.
inline std::vector<std::string> animationSwitchesSince(const headless::HeadlessTrace& trace,
                                                       std::size_t from) {
    std::vector<std::string> ids;
    for (std::size_t i = from; i < trace.lines.size(); ++i) {
        const std::string& line = trace.lines[i];
        auto at = line.find(" anim ");
        if (at == std::string::npos)
            continue;
        auto begin = at + 6;
        ids.push_back(line.substr(begin, line.find(' ', begin) - begin));
    }
    return ids;
}

}  // namespace dz::test
