#pragma once

#include <QPainter>
#include <QTransform>
#include <cstdint>
#include <functional>

#include "platform/display.h"

namespace dz::qt {

// Draws a display tree with QPainter. The painter paints in device pixels; `contentToDevice`
// places content points on them (the letterbox offset and the device scale).
class Renderer {
  public:
    // The scale of content points to device pixels; a change drops the pre-scaled pictures.
    void setDeviceScale(double scale);
    double deviceScale() const { return scale_; }
    // Told every new device scale (the picture loader picks each file's density by it).
    void onDeviceScale(std::function<void(double)> listener) {
        scaleListener_ = std::move(listener);
    }

    void render(QPainter& painter, const DisplayObject& root, const QTransform& contentToDevice);

  private:
    void draw(QPainter& p, const DisplayObject& node, const QTransform& parent, double opacity);
    void drawPicture(QPainter& p, const Picture& picture, const QTransform& t);
    void drawText(QPainter& p, const TextShape& text);

    double scale_ = 1;
    std::function<void(double)> scaleListener_;
    std::uint64_t generation_ = 1;
    std::uint64_t frame_ = 0;
};

QTransform toQTransform(const Affine& m);

}  // namespace dz::qt
