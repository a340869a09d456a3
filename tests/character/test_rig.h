#pragma once

#include <string>

#include "../support/temp_dir.h"
#include "platform/headless/headless_platform.h"

namespace dz::test {

// The generated asset set of this build tree.
inline std::string generatedAssets() {
    return std::string(DZ_BINARY_DIR) + "/assets";
}

}  // namespace dz::test
