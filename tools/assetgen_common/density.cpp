/*
 * Relates a 1x picture to its dense twin: the file name, the matching rectangle and the crop both
 * share.
 */
#include "density.h"

#include "painting.h"

namespace dz::assetgen {

std::string densePath(const std::string& path) {
    const std::size_t slash = path.find_last_of('/');
    const std::size_t dot = path.find_last_of('.');
    // A dot before the last slash belongs to a folder: "a.b/c" becomes "a.b/c@2x".
    if (dot == std::string::npos || (slash != std::string::npos && dot < slash))
        return path + "@2x";
    return path.substr(0, dot) + "@2x" + path.substr(dot);
}

QRect denseRect(const QRect& points) {
    return {points.x() * kDenseScale, points.y() * kDenseScale, points.width() * kDenseScale,
            points.height() * kDenseScale};
}

QRect opaqueBoundsOfPair(const QImage& single, const QImage& dense) {
    const QRect a = opaqueBounds(single);
    const QRect d = opaqueBounds(dense);
    // An empty rectangle must not reach the division: its right edge of -1 would become 0 and turn
    // into one pixel at the origin.
    if (d.isEmpty())
        return a;
    // Pixel coordinates are not negative here, so the division rounds toward the origin.
    const QRect b(QPoint(d.left() / kDenseScale, d.top() / kDenseScale),
                  QPoint(d.right() / kDenseScale, d.bottom() / kDenseScale));
    return a.isEmpty() ? b : a.united(b);
}

}  // namespace dz::assetgen
