#include "sharing/share_screen.h"

#include "base/globals.h"
#include "platform/platform.h"

namespace dz {

std::shared_ptr<RectShape> newDimmingLayer(Platform& platform, int topAlpha, int bottomAlpha) {
    auto layer = newRect(platform.engine.stage(), 0, 0, CONTENT_WIDTH, CONTENT_HEIGHT);
    layer->fill.color = Color{0, 0, 0, static_cast<std::uint8_t>(topAlpha)};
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
    picture->setPosition(x - picture->width / 2, y - picture->height / 2);
    platform.engine.stage().insert(picture);
    return picture;
}

std::shared_ptr<PushButton> newOkButton(Platform& platform, double x, double y,
                                        std::function<void()> onOk) {
    const std::string ok = platform.files.assetPath(std::string(HTML_DIR) + "im/ok.png");
    return newPushButton(platform.engine, platform.pictures, platform.engine.stage(), ok, ok, x, y,
                         std::move(onOk));
}

}  // namespace dz
