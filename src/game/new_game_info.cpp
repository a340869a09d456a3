/*
 * Shows a start picture that fades in and then gets an OK button, which pops once to draw the eye.
 * The constructor starts the fade, the fade's end calls showOkButton, and the button calls close,
 * which hands control to onClose. The tween and button callbacks hold this object by address, so
 * the destructor cancels both tweens before it removes the nodes. Destroying the notice without OK
 * does not call onClose.
 */
#include "game/new_game_info.h"

#include "base/globals.h"
#include "game/uitools.h"
#include "platform/platform.h"

namespace dz {

namespace {
constexpr double OK_BELOW_CENTRE = 92;
constexpr double POP_SCALE = 1.15;
constexpr double POP_MS = 100;
}  // namespace

NewGameInfo::NewGameInfo(Platform& platform, const std::string& gameLanguage,
                         std::function<void()> onClose)
    : platform_(platform), onClose_(std::move(onClose)) {
    const std::string asset =
        std::string(INTRO_DIR) + localizedLanguage(gameLanguage) + "/start.png";
    picture = newCentredPicture(platform, platform.engine.stage(), asset, CENTER.x, CENTER.y);
    if (!picture) {
        // Without its picture there is nothing to read: the player can go on at once.
        showOkButton();
        return;
    }
    // Starts invisible for the tween to raise: after a delay of 400 and a fade of 300, OK follows
    // at 700 ms.
    picture->alpha = 0;
    fade_ = platform.engine.tween(
        picture,
        {.time = 300, .delay = 400, .easing = Easing::InExpo, .alpha = 1, .onComplete = [this] {
             showOkButton();
         }});
}

NewGameInfo::~NewGameInfo() {
    fade_.cancel();
    pop_.cancel();
    if (picture) {
        picture->removeSelf();
    }
    if (okButton) {
        okButton->removeSelf();
    }
}

std::unique_ptr<NewGameInfo> showNewGameInfo(Platform& platform, const std::string& gameLanguage,
                                             std::function<void()> onClose) {
    return std::make_unique<NewGameInfo>(platform, gameLanguage, std::move(onClose));
}

void NewGameInfo::showOkButton() {
    const std::string ok = std::string(HTML_DIR) + "im/ok.png";
    okButton = newPushButton(platform_.engine, platform_.pictures, platform_.engine.stage(),
                             platform_.files.assetPath(ok), platform_.files.assetPath(ok), CENTER.x,
                             CENTER.y + OK_BELOW_CENTRE, [this] { close(); });
    if (!okButton) {
        return;
    }
    // Grows to 1.15 and then shrinks back to 1. The second tween replaces the first in pop_, so
    // one cancel stops whichever is running.
    pop_ = platform_.engine.tween(
        okButton, {.time = POP_MS,
                   .easing = Easing::InExpo,
                   .xScale = POP_SCALE,
                   .yScale = POP_SCALE,
                   .onComplete = [this] {
                       pop_ = platform_.engine.tween(
                           okButton,
                           {.time = POP_MS, .easing = Easing::InExpo, .xScale = 1, .yScale = 1});
                   }});
}

// The fade needs no cancel here, since OK appears after it has ended or when it never began.
void NewGameInfo::close() {
    pop_.cancel();
    if (okButton) {
        okButton->removeSelf();
        okButton.reset();
    }
    if (picture) {
        picture->removeSelf();
        picture.reset();
    }
    if (onClose_) {
        // The callback is moved out first: it runs at most once, and may destroy this notice, as
        // no member is touched afterwards.
        auto onClose = std::move(onClose_);
        onClose_ = nullptr;
        onClose();
    }
}

}  // namespace dz
