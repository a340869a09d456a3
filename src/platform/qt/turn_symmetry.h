#pragma once

#include <QImage>

namespace dz::qt {

// The fewest and the most equal parts that count: a picture that repeats every 36 degrees or
// less is served at every angle by a few turned copies; below 10 parts that many copies would
// not pay for their memory.
inline constexpr int MIN_TURN_PARTS = 10;
inline constexpr int MAX_TURN_PARTS = 36;

// Into how many equal parts a turn about its centre takes `image` (premultiplied or plain ARGB):
// the most n, from MIN_TURN_PARTS to MAX_TURN_PARTS, such that turned by 360/n degrees it looks
// as it is, up to resampling at its edges (a light of 14 rays: 14; a plain disk: the most).
// 1 when there is none. Only what lies within `reach` of the centre is compared.
int turnSymmetry(const QImage& image, double reach);

}  // namespace dz::qt
