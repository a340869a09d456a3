/*
 * Runs a chain of fades on one glow picture: step() shows it at full strength and starts a fade,
 * and the end of that fade calls step() again until the counter runs out. Picture and fade are
 * references to the caller's fields, so those must outlive the highlighter.
 */
#include "game/button_highlighter.h"

#include "base/globals.h"
#include "game/uitools.h"
#include "platform/platform.h"

namespace dz {

namespace {
constexpr double BLINK_MS = 700;
}

ButtonHighlighter::ButtonHighlighter(Platform& platform, Group& panel, const DisplayObject& button,
                                     int blinks, std::shared_ptr<Picture>& picture,
                                     Subscription& fade)
    : counter(blinks), platform_(platform), picture_(picture), fade_(fade) {
    // A blink still running in the same fields would otherwise leave its glow behind.
    endBlink(picture_, fade_);
    // Sits slightly right of and above the button's own position: x 160, y 401 gives 161, 396.
    picture_ = newCentredPicture(platform, panel, std::string(UI_PIC_DIR) + "menu_blink.png",
                                 button.x + 1, button.y - 5);
}

std::unique_ptr<ButtonHighlighter> newButtonHighlighter(Platform& platform, Group& panel,
                                                        const DisplayObject& button, int blinks,
                                                        std::shared_ptr<Picture>& picture,
                                                        Subscription& fade) {
    return std::make_unique<ButtonHighlighter>(platform, panel, button, blinks, picture, fade);
}

void ButtonHighlighter::step() {
    // A count of 2 gives two fades, 1.4 seconds, and the third step clears up. A count of zero or
    // a missing picture ends at once.
    if (counter <= 0 || !picture_) {
        endBlink(picture_, fade_);
        return;
    }
    --counter;
    // The previous fade left the glow at alpha 0.
    picture_->alpha = 1;
    fade_ = platform_.engine.tween(picture_, {.time = BLINK_MS,
                                              .easing = Easing::InOutExpo,
                                              .alpha = 0,
                                              .onComplete = life_.guard([this] { step(); })});
}

void endBlink(std::shared_ptr<Picture>& picture, Subscription& fade) {
    fade.cancel();
    if (picture) {
        picture->removeSelf();
        picture.reset();
    }
}

}  // namespace dz
