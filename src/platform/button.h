#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <string>

#include "platform/display.h"

namespace dz {

class Engine;
class PictureService;

// A push button of a normal and a pressed picture, centred on its position. A touch that begins
// on it takes the finger's focus; while the finger is inside, the pressed picture shows; lifting
// it inside calls `onRelease`.
class PushButton : public Group {
  public:
    PushButton(Engine& engine, std::shared_ptr<Picture> normal, std::shared_ptr<Picture> pressed,
               std::function<void()> onRelease);
    void setOnRelease(std::function<void()> onRelease) { onRelease_ = std::move(onRelease); }
    bool isPressed() const;

  private:
    bool onTouch(const TouchEvent& e);
    void showPressed(bool pressed);

    Engine& engine_;
    std::shared_ptr<Picture> normal_, pressed_;
    std::function<void()> onRelease_;
    std::optional<int> heldFinger_;  // the finger that began on the button, while it is down
    Subscription touch_;
};

// nullptr when either picture cannot be loaded. The button is placed on top of `parent`.
std::shared_ptr<PushButton> newPushButton(Engine& engine, PictureService& pictures, Group& parent,
                                          const std::string& normalPath,
                                          const std::string& pressedPath, double centerX,
                                          double centerY, std::function<void()> onRelease);

}  // namespace dz
