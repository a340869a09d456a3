/*
 * Builds the hint dialog on the stage in its constructor and takes it down again in close. The
 * background goes in first, so the OK button, the hint picture and the banner lie over it.
 * Whatever was added to items_ leaves the screen together, whether OK, the owner or the destructor
 * calls close. The button holds this object by address and the banner's listener holds the
 * platform, so both must stay alive while the dialog is open.
 */
#include "game/hint_dialog.h"

#include <vector>

#include "base/globals.h"
#include "discovery/discovery.h"
#include "platform/button.h"
#include "platform/platform.h"

namespace dz {

namespace {

constexpr Point OK_CENTRE{160, WORLD_HEIGHT - 52};
constexpr Point HINT_CENTRE{160, 74};
constexpr Point BANNER_CENTRE{160, 184};
const std::vector<const char*> BANNERS = {"banner_QZ2.png"};

}  // namespace

HintDialog::HintDialog(Platform& platform, const AppGlobals& globals,
                       AnimDiscoveryAccountant& accountant, const std::string& hint,
                       std::function<void()> onOk) {
    Group& top = platform.engine.stage();
    if (auto background = platform.pictures.load(
            platform.files.assetPath(std::string(UI_PIC_DIR) + "hint_dialog_background.png"))) {
        top.insert(background);
        items_.add(background);
    }
    const std::string ok = platform.files.assetPath(std::string(HTML_DIR) + "im/ok.png");
    items_.add(newPushButton(platform.engine, platform.pictures, top, ok, ok, OK_CENTRE.x,
                             OK_CENTRE.y, [this, onOk = std::move(onOk)] {
                                 // Closing comes first, so onOk already finds isOpen false; an
                                 // empty onOk is skipped.
                                 close();
                                 if (onOk)
                                     onOk();
                             }));

    const std::string folder = accountant.hintLanguageFolder();
    const std::string dir = std::string(HINTS_DIR) + folder + "/";
    auto picture = newCentredPicture(platform, top, dir + hint, HINT_CENTRE.x, HINT_CENTRE.y);
    shownHint_ = hint;
    // A second failure clears shownHint_ but does not stop the dialog: the banner and OK are still
    // put up.
    if (!picture) {
        platform.console.line("*** HINT IMAGE DOES NOT EXIST: " + folder + "/" + hint);
        shownHint_ = accountant.randomGenericHint();
        picture = newCentredPicture(platform, top, dir + shownHint_, HINT_CENTRE.x, HINT_CENTRE.y);
        if (!picture) {
            platform.console.line("*** GENERIC HINT IMAGE DOES NOT EXIST: " + folder + "/" +
                                  shownHint_);
            shownHint_.clear();
        }
    }
    items_.add(picture);

    // The random range counts from 1, hence the -1: with one banner, range(1, 1) - 1 gives index
    // 0.
    const char* bannerName =
        BANNERS[platform.random.range(1, static_cast<int>(BANNERS.size())) - 1];
    auto banner =
        newCentredPicture(platform, top, dir + bannerName, BANNER_CENTRE.x, BANNER_CENTRE.y);
    if (banner) {
        const std::string url = globals.platformIsAndroid ? globals.QUIBBY_ZIBBO_2_MARKET_URL
                                                          : globals.QUIBBY_ZIBBO_2_ITUNES_URL;
        // The address is copied into the listener. Acting on Began alone keeps one press from
        // opening the page again on release.
        bannerTouch_ = banner->addTouchListener([&platform, url](const TouchEvent& e) {
            if (e.phase == TouchPhase::Began)
                platform.links.openUrl(url);
            return true;
        });
        items_.add(banner);
    }
}

void HintDialog::close() {
    bannerTouch_.cancel();
    items_.removeAll();
    open_ = false;
}

}  // namespace dz
