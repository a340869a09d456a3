/*
 * Puts up two dialogs, the win dialog and the unlocked background notice, each built in its
 * constructor from a localized picture and buttons. Pictures go in before the link area and the
 * buttons, so those lie on top. A button first closes its dialog and then runs the caller's
 * callback, which may therefore open the next screen on a cleared stage. The callbacks hold the
 * dialog by address, so it must not be destroyed while its buttons are up without removing them,
 * which the destructors do.
 */
#include "game/win_dialog.h"

#include "base/globals.h"
#include "platform/button.h"
#include "platform/platform.h"

namespace dz {

namespace {

std::shared_ptr<PushButton> okButton(Platform& platform, double x, double y,
                                     std::function<void()> onOk) {
    const std::string ok = platform.files.assetPath(std::string(HTML_DIR) + "im/ok.png");
    return newPushButton(platform.engine, platform.pictures, platform.engine.stage(), ok, ok, x, y,
                         std::move(onOk));
}

// The sequel link lies over the picture: the content width less 52, from 160 points above the
// content's bottom edge.
constexpr Rect LINK_AREA{26, CONTENT_HEIGHT - 160, CONTENT_WIDTH - 52, 80};

}  // namespace

// Both callbacks must hold a function, because they are called unchecked and an empty
// std::function throws.
WinDialog::WinDialog(Platform& platform, const AppGlobals& globals, std::function<void()> onOk,
                     std::function<void()> onShare) {
    Group& top = platform.engine.stage();
    const std::string lang = localizedLanguage(globals.userPrefLang);
    items_.add(newCentredPicture(platform, top,
                                 std::string(UI_PIC_DIR) + "win_game_" + lang + ".png",
                                 CONTENT_WIDTH / 2, CONTENT_HEIGHT / 2));

    auto link = newRect(top, LINK_AREA.left, LINK_AREA.top, LINK_AREA.width, LINK_AREA.height);
    // The rectangle is not painted but stays on the stage to carry the touch listener.
    link->fill.enabled = false;
    const std::string url = globals.platformIsAndroid ? globals.QUIBBY_ZIBBO_2_MARKET_URL
                                                      : globals.QUIBBY_ZIBBO_2_ITUNES_URL;
    linkTouch_ = link->addTouchListener([&platform, url](const TouchEvent& e) {
        if (e.phase == TouchPhase::Began)
            platform.links.openUrl(url);
        return true;
    });
    items_.add(link);

    items_.add(okButton(platform, 270, 430, [this, onOk = std::move(onOk)] {
        close();
        onOk();
    }));
    // The Chinese share button sits elsewhere: x 80 and 49 above the bottom edge, against 130 and
    // 41 for other languages.
    const bool zh = lang == "zh";
    const std::string share =
        platform.files.assetPath(std::string(UI_PIC_DIR) + "win_share_" + lang + ".png");
    items_.add(newPushButton(platform.engine, platform.pictures, top, share, share, zh ? 80 : 130,
                             CONTENT_HEIGHT - (zh ? 49 : 41), [this, onShare = std::move(onShare)] {
                                 close();
                                 onShare();
                             }));
}

// Runs from a button and again from the destructor; the second pass finds the list already empty.
void WinDialog::close() {
    linkTouch_.cancel();
    items_.removeAll();
    open_ = false;
}

BackgroundUnlockedNotice::BackgroundUnlockedNotice(Platform& platform,
                                                   const std::string& gameLanguage,
                                                   std::function<void()> onOk) {
    Group& top = platform.engine.stage();
    items_.add(newCentredPicture(
        platform, top,
        std::string(UI_PIC_DIR) + "background_unlocked_" + localizedLanguage(gameLanguage) + ".png",
        160, 173));
    // As in the win dialog, onOk must not be empty, and it runs after the notice is gone.
    items_.add(okButton(platform, 160, 263, [this, onOk = std::move(onOk)] {
        close();
        onOk();
    }));
}

}  // namespace dz
