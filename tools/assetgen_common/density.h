#pragma once

#include <QImage>
#include <QRect>
#include <string>

namespace dz::assetgen {

// Every picture is drawn twice: at one pixel per point, and at `kDenseScale` pixels per point for
// screens of two device pixels per point or more. The dense file has the same name with "@2x"
// before the extension, the same content in the same points, and exactly twice the size.
inline constexpr int kDenseScale = 2;

// "animpic/a.png" -> "animpic/a@2x.png".
std::string densePath(const std::string& path);

// The rectangle of a dense picture that covers `points` (a rectangle of the 1x picture).
QRect denseRect(const QRect& points);

// The smallest 1x rectangle that holds every opaque pixel of both drawings of one picture, so
// that neither crop cuts what the other shows.
QRect opaqueBoundsOfPair(const QImage& single, const QImage& dense);

}  // namespace dz::assetgen
