/*
 * Works out the scale and centring offsets that fit the content whole into a surface.
 */
#include "platform/qt/letterbox.h"

#include <algorithm>

namespace dz::qt {

Letterbox fitContent(double width, double height) {
    Letterbox box;
    // An empty surface keeps the default scale of 1, which toContent can divide by.
    if (width <= 0 || height <= 0)
        return box;
    box.scale = std::min(width / CONTENT_WIDTH, height / CONTENT_HEIGHT);
    box.offsetX = (width - CONTENT_WIDTH * box.scale) / 2;
    box.offsetY = (height - CONTENT_HEIGHT * box.scale) / 2;
    box.surfaceWidth = width;
    box.surfaceHeight = height;
    return box;
}

}  // namespace dz::qt
