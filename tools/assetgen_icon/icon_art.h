#pragma once

#include <QPainter>

namespace dz::icon_gen {

// The side of the square the icon is designed on.
inline constexpr double kDesignSize = 256;

// The application icon: the little man's head and shoulders in an arched window of teal, on a
// square of `kDesignSize` points; scale the painter for other sizes.
void paintIcon(QPainter& p);

}  // namespace dz::icon_gen
