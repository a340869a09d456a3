#pragma once

#include "platform/engine.h"
#include "platform/geometry.h"

namespace dz::qt {

// The content fitted whole into a surface of `width` by `height` pixels, centred: its scale in
// pixels per content point and the pixel offset of its top-left corner.
struct Letterbox {
    double scale = 1;
    double offsetX = 0, offsetY = 0;
    double surfaceWidth = CONTENT_WIDTH, surfaceHeight = CONTENT_HEIGHT;

    Point toContent(double px, double py) const {
        return {(px - offsetX) / scale, (py - offsetY) / scale};
    }
    Point toSurface(Point content) const {
        return {content.x * scale + offsetX, content.y * scale + offsetY};
    }
    // The whole surface in content points, for the engine.
    ScreenShape screenShape() const {
        return {-offsetX / scale, -offsetY / scale, surfaceWidth / scale, surfaceHeight / scale};
    }
};

Letterbox fitContent(double width, double height);

}  // namespace dz::qt
