#pragma once

#include <cstdint>

#include "platform/display.h"

namespace dz::qt {

// A hash of everything in a display tree that shows on the screen. When it has not changed
// since the last drawn frame, the window need not draw again.
std::uint64_t sceneSignature(const DisplayObject& root);

}  // namespace dz::qt
