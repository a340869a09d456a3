#include "input/transient_message.h"

#include "platform/engine.h"

namespace dz {

TransientMessage::TransientMessage(Engine& engine, Group& layer, double y, const std::string& text,
                                   double delay)
    : engine_(engine), layer_(layer), delay_(delay) {
    textField_ = newText(layer_, text, 0, y, FONT_SIZE);
    textField_->font = FONT;
    textField_->color = {255, 0, 0, 255};
    // As wide as the content, so that the backend centres the text however wide it draws it.
    textField_->width = CONTENT_WIDTH;
    textField_->align = TextAlign::Center;
    textField_->pivotY = textField_->localBounds().height / 2;
    startRemoval();
}

TransientMessage::~TransientMessage() {
    destroy();
}

void TransientMessage::startRemoval() {
    removal_ = engine_.after(delay_, [this] { destroy(); });
}

void TransientMessage::updateMessage(const std::string& text) {
    if (!isValid_)
        return;
    textField_->text = text;
    layer_.insert(textField_);  // on top of everything else in the layer
    startRemoval();
}

void TransientMessage::destroy() {
    removal_.cancel();
    if (!isValid_)
        return;
    isValid_ = false;
    textField_->removeSelf();
}

}  // namespace dz
