#pragma once

#include <QImage>
#include <QPoint>
#include <QTransform>
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>

#include "platform/display.h"

namespace dz::qt {

// Shapes and texts rasterised once at their device size and style, so a frame blits them instead
// of filling antialiased outlines again. Kept while they are drawn; dropped after a while unused.
class ShapeCache {
  public:
    struct Raster {
        QImage image;
        QPoint offset;  // of its top-left pixel from the node's origin in device pixels
        std::uint64_t lastUsed = 0;
    };
    using Paint = std::function<void(QPainter&)>;

    // The raster of `node` under the straight (unturned) linear map `scale` (the device scale
    // with the node's own, mirrors included): `paint` draws the node in its local points and
    // `bounds` is what it covers there.
    const Raster& get(const DisplayObject& node, const QTransform& scale, const QRectF& bounds,
                      std::uint64_t frame, const Paint& paint);
    // Forgets what has not been drawn for a while.
    void dropUnused(std::uint64_t frame);
    void clear() { rasters_.clear(); }
    std::size_t size() const { return rasters_.size(); }

  private:
    std::unordered_map<std::string, Raster> rasters_;
};

}  // namespace dz::qt
