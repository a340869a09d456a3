/*
 * Shows a line with a dot at its end and removes both when the timer fires, destroy is called or
 * the object dies; a recolour starts the delay anew.
 */
#include "input/vector_overlay.h"

#include "platform/engine.h"

namespace dz {

VectorOverlay::VectorOverlay(Engine& engine, Group& layer, Point from, Point to, Color color,
                             double delay)
    : engine_(engine), delay_(delay) {
    line_ = newLine(layer, {from, to}, Stroke{color, 1});
    dot_ = newCircle(layer, to.x, to.y, DOT_RADIUS);
    paint(color);
    startRemoval();
}

VectorOverlay::~VectorOverlay() {
    destroy();
}

void VectorOverlay::paint(Color color) {
    line_->stroke.color = color;
    dot_->fill.color = color;
}

void VectorOverlay::startRemoval() {
    removal_ = engine_.after(delay_, [this] { destroy(); });
}

void VectorOverlay::updateColor(Color color) {
    if (!isValid_)
        return;
    paint(color);
    startRemoval();
}

void VectorOverlay::destroy() {
    // Cancelled first, because the timer's callback holds this and must not fire after the object
    // is gone.
    removal_.cancel();
    if (!isValid_)
        return;
    isValid_ = false;
    line_->removeSelf();
    dot_->removeSelf();
}

}  // namespace dz
