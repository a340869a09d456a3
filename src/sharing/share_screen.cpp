/*
 * Builds the stage nodes and dialogs that the share views have in common. The functions keep no
 * state between calls: a new node goes on the stage and its pointer to the caller, who takes it
 * off again with removeNode(). showUploadedNotice() writes into the caller's own pointers instead
 * of returning them, because its button has to empty them later. What the player chooses comes
 * back through the callbacks.
 */
#include "sharing/share_screen.h"

#include "base/globals.h"
#include "platform/platform.h"
#include "sharing/localization.h"

namespace dz {

namespace {

constexpr Point OK_CENTRE{160, 270};

const PageMap& uploadedPictures() {
    static const PageMap map{{"en", "photo_uploaded_en.png"},
                             {"it", "photo_uploaded_it.png"},
                             {"jp", "photo_uploaded_jp.png"},
                             {"zh", "photo_uploaded_zh.png"}};
    return map;
}

}  // namespace

std::shared_ptr<RectShape> newDimmingLayer(Platform& platform, int topAlpha, int bottomAlpha) {
    auto layer = newRect(platform.engine.stage(), 0, 0, CONTENT_WIDTH, CONTENT_HEIGHT);
    layer->fill.color = Color{0, 0, 0, static_cast<std::uint8_t>(topAlpha)};
    // Equal alphas give one flat colour; a gradient is needed only when top and bottom differ.
    layer->fill.gradient = topAlpha != bottomAlpha;
    layer->fill.bottom = Color{0, 0, 0, static_cast<std::uint8_t>(bottomAlpha)};
    return layer;
}

std::shared_ptr<Picture> newLocalizedPicture(Platform& platform, const PageMap& pictures,
                                             const std::string& language, double x, double y) {
    auto picture = platform.pictures.load(
        platform.files.assetPath(std::string(UI_PIC_DIR) + localizedPage(pictures, language)));
    if (!picture) {
        return nullptr;
    }
    // Half the size is taken off to centre the picture: one of 100 by 60 asked for at (160, 160)
    // is placed at (110, 130).
    picture->setPosition(x - picture->width / 2, y - picture->height / 2);
    platform.engine.stage().insert(picture);
    return picture;
}

std::shared_ptr<PushButton> newOkButton(Platform& platform, double x, double y,
                                        std::function<void()> onOk) {
    const std::string ok = platform.files.assetPath(std::string(HTML_DIR) + "im/ok.png");
    // The same file is passed twice, so the button has no separate picture for its second state.
    return newPushButton(platform.engine, platform.pictures, platform.engine.stage(), ok, ok, x, y,
                         std::move(onOk));
}

void showUploadedNotice(Platform& platform, const std::string& language,
                        std::shared_ptr<Picture>& notice, std::shared_ptr<PushButton>& okButton,
                        std::function<void()> onOk) {
    notice = newLocalizedPicture(platform, uploadedPictures(), language, NOTICE_CENTRE.x,
                                 NOTICE_CENTRE.y);
    // The two pointers are captured by reference because okButton is assigned only after the
    // lambda has been made; a copy would not hold the new button and could not remove it.
    okButton = newOkButton(platform, OK_CENTRE.x, OK_CENTRE.y,
                           [&notice, &okButton, onOk = std::move(onOk)] {
                               removeNode(notice);
                               removeNode(okButton);
                               onOk();
                           });
}

void showRetryAlert(Platform& platform, const std::string& language, const std::string& errorText,
                    std::function<void()> onRetry, std::function<void()> onCancel) {
    platform.alert.show(getLocalizedMsg(UI_ERROR, language), errorText,
                        {getLocalizedMsg(UI_RETRY, language), getLocalizedMsg(UI_CANCEL, language)},
                        [onRetry = std::move(onRetry), onCancel = std::move(onCancel)](int button) {
                            // Buttons count from 1 in the order of the list above, so 1 is Retry
                            // and any other number takes the Cancel path.
                            if (button == 1) {
                                onRetry();
                            } else {
                                onCancel();
                            }
                        });
}

}  // namespace dz
