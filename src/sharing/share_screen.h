#pragma once

#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "platform/button.h"
#include "platform/display.h"
#include "platform/geometry.h"
#include "sharing/web_bridge.h"

namespace dz {

struct Platform;

// What the two share views put on the screen above everything else.

// Where the "uploading" picture and the "uploaded" notice stand, centred.
inline constexpr Point NOTICE_CENTRE{160, 160};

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

// The "uploaded" notice for the player's language at NOTICE_CENTRE with its OK button below it;
// OK takes both off the screen, then calls `onOk`. `notice` and `okButton` hold them meanwhile
// and must outlive the button.
void showUploadedNotice(Platform& platform, const std::string& language,
                        std::shared_ptr<Picture>& notice, std::shared_ptr<PushButton>& okButton,
                        std::function<void()> onOk);

// The native error alert after a failed post, with `errorText` and the buttons Retry and Cancel in
// the player's language. Dismissed without a button, it counts as Cancel, so the game is never
// left locked.
void showRetryAlert(Platform& platform, const std::string& language, const std::string& errorText,
                    std::function<void()> onRetry, std::function<void()> onCancel);

// Takes `node` off the screen and lets it go; nothing when there is none.
template <typename Node>
void removeNode(std::shared_ptr<Node>& node) {
    if (node) {
        node->removeSelf();
        node.reset();
    }
}

// Lets `callback` go and then calls it, so that it runs at most once, also when it ends the
// view that holds it; nothing when there is none.
inline void callOnce(std::function<void()>& callback) {
    std::function<void()> once = std::move(callback);
    callback = nullptr;
    if (once) {
        once();
    }
}

}  // namespace dz
