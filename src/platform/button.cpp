/*
 * Turns the touches of one finger into a press and a release, shown by swapping two pictures in a
 * group. Which picture is visible is the pressed state itself: showPressed writes it and isPressed
 * reads it back. onTouch runs from the touch that begins, through moves, to the end or cancel that
 * gives the focus back.
 */
#include "platform/button.h"

#include "platform/engine.h"
#include "platform/services.h"

namespace dz {

PushButton::PushButton(Engine& engine, std::shared_ptr<Picture> normal,
                       std::shared_ptr<Picture> pressed, std::function<void()> onRelease)
    : engine_(engine),
      normal_(std::move(normal)),
      pressed_(std::move(pressed)),
      onRelease_(std::move(onRelease)) {
    // A picture 100 wide and 40 high goes to (-50, -20).
    for (auto* p : {&normal_, &pressed_}) {
        (*p)->setPosition(-(*p)->width / 2, -(*p)->height / 2);
        insert(*p);
    }
    showPressed(false);
    touch_ = addTouchListener([this](const TouchEvent& e) { return onTouch(e); });
}

bool PushButton::isPressed() const {
    return pressed_->isVisible;
}

void PushButton::showPressed(bool pressed) {
    normal_->isVisible = !pressed;
    pressed_->isVisible = pressed;
}

bool PushButton::onTouch(const TouchEvent& e) {
    // Inside means on the normal picture's box, whichever picture shows.
    bool ok = false;
    // A transform that cannot be inverted leaves ok false, and the finger then counts as outside.
    Point local = normal_->contentTransform().inverted(&ok).map({e.x, e.y});
    bool inside = ok && normal_->localBounds().contains(local);
    // With no finger held, the empty optional differs from every id, so stray moves and ends stop
    // here.
    if (e.phase != TouchPhase::Began && e.id != heldFinger_)
        return false;  // a finger that began elsewhere only passes over
    switch (e.phase) {
        case TouchPhase::Began:
            engine_.setFocus(shared_from_this(), e.id);
            heldFinger_ = e.id;
            showPressed(true);
            break;
        case TouchPhase::Moved:
            showPressed(inside);
            break;
        case TouchPhase::Ended:
        case TouchPhase::Cancelled: {
            engine_.setFocus(nullptr, e.id);
            heldFinger_.reset();
            // Must be worked out before showPressed(false), which makes isPressed() false. A
            // cancelled touch does not count as a release.
            bool release = e.phase == TouchPhase::Ended && isPressed() && inside;
            showPressed(false);
            if (release && onRelease_) {
                auto handler = onRelease_;  // the handler may replace or destroy the button
                handler();
            }
            break;
        }
    }
    return true;
}

std::shared_ptr<PushButton> newPushButton(Engine& engine, PictureService& pictures, Group& parent,
                                          const std::string& normalPath,
                                          const std::string& pressedPath, double centerX,
                                          double centerY, std::function<void()> onRelease) {
    auto normal = pictures.load(normalPath);
    auto pressed = pictures.load(pressedPath);
    if (!normal || !pressed)
        return nullptr;
    // onTouch calls shared_from_this(), which needs a shared_ptr to own the button.
    auto button = std::make_shared<PushButton>(engine, normal, pressed, std::move(onRelease));
    button->setPosition(centerX, centerY);
    parent.insert(button);
    return button;
}

}  // namespace dz
