#pragma once

#include <string>

#include "anim/anim_frames.h"

namespace dz {

// Some scenery objects only make sense to start at certain points of their background's loop
// (the wolf must be on screen, the bird on its branch): whether the special animation of
// `layerName` may start while the main timeline `animationName` is at `frame`.
bool specialLayerMayStart(const std::string& animationName, const std::string& layerName,
                          FrameNumber frame);

}  // namespace dz
