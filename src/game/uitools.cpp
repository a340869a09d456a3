/*
 * Shared helpers for the dialogs: choosing a picture language, placing a picture by its centre,
 * and clearing a dialog's nodes.
 */
#include "game/uitools.h"

#include "base/globals.h"
#include "platform/platform.h"

namespace dz {

std::string localizedLanguage(const std::string& gameLanguage) {
    return LOCALIZATION_DIRS().contains(gameLanguage) ? gameLanguage : DEFAULT_LOCALIZATION_LANG;
}

std::shared_ptr<Picture> newCentredPicture(Platform& platform, Group& parent,
                                           const std::string& asset, double x, double y) {
    auto picture = platform.pictures.load(platform.files.assetPath(asset));
    if (!picture) {
        return nullptr;
    }
    // Position is the top left corner: a picture 100 wide centred at 160 starts at 110.
    picture->setPosition(x - picture->width / 2, y - picture->height / 2);
    parent.insert(picture);
    return picture;
}

void ScreenItems::removeAll() {
    for (auto& node : items_) {
        node->removeSelf();
    }
    // Emptying the list makes a second call do nothing.
    items_.clear();
}

}  // namespace dz
