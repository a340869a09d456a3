#pragma once

#include <QString>

#include "anim_def.h"

namespace dz::assetgen {

// The shared transparent picture of frames in which a layer shows nothing.
inline constexpr const char* kBlankPicture = "blank_1x1.png";

// Draws every frame of the animation and writes its data file, its costume files (head and
// t-shirt in both variants) and its pictures into the asset folder. Returns false on a write error.
bool renderAnimation(const AnimDef& def, const QString& assetDir);

}  // namespace dz::assetgen
