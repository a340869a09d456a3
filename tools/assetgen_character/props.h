#pragma once

#include <QPainter>

#include "pose.h"
#include "rig.h"

namespace dz::assetgen {

// Draws the pose's props and effects: behind him (`back`) or in front of him.
void drawProps(QPainter& p, const Pose& pose, const Skeleton& s, bool back);

}  // namespace dz::assetgen
