#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/button.h"
#include "platform/display.h"
#include "sharing/web_bridge.h"

namespace dz {

struct Platform;

// What the two share views put on the screen above everything else.

// A black rectangle over the whole screen, at `topAlpha` (of 255) at the top and `bottomAlpha` at
// the bottom.
std::shared_ptr<RectShape> newDimmingLayer(Platform& platform, int topAlpha, int bottomAlpha);

// The picture of `pictures` for the player's language (the "en" one where it has none), centred
// at (x, y); nullptr when it cannot be read.
std::shared_ptr<Picture> newLocalizedPicture(Platform& platform, const PageMap& pictures,
                                             const std::string& language, double x, double y);

// The OK button of a notice, centred at (x, y).
std::shared_ptr<PushButton> newOkButton(Platform& platform, double x, double y,
                                        std::function<void()> onOk);

// Takes `node` off the screen and lets it go; nothing when there is none.
template <typename Node>
void removeNode(std::shared_ptr<Node>& node) {
    if (node) {
        node->removeSelf();
        node.reset();
    }
}

}  // namespace dz
