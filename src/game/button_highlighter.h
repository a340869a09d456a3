#pragma once

#include <memory>

#include "platform/display.h"
#include "platform/life_token.h"
#include "platform/subscription.h"

namespace dz {

struct Platform;

// Flashes a glow over a control-panel button a number of times, one flash per 700 ms. The glow
// and its running fade live in two fields of the caller, so that the caller can end the
// blinking at once with `endBlink`; both are cleared when the blinking ends.
class ButtonHighlighter {
  public:
    ButtonHighlighter(Platform& platform, Group& panel, const DisplayObject& button, int blinks,
                      std::shared_ptr<Picture>& picture, Subscription& fade);
    ButtonHighlighter(const ButtonHighlighter&) = delete;
    ButtonHighlighter& operator=(const ButtonHighlighter&) = delete;

    void start() { step(); }
    int counter;

  private:
    void step();

    Platform& platform_;
    std::shared_ptr<Picture>& picture_;
    Subscription& fade_;
    // The fade lives in the caller's field: one that ends after this highlighter is gone must
    // not step it.
    LifeToken life_;
};

std::unique_ptr<ButtonHighlighter> newButtonHighlighter(Platform& platform, Group& panel,
                                                        const DisplayObject& button, int blinks,
                                                        std::shared_ptr<Picture>& picture,
                                                        Subscription& fade);

// Ends a blink in the middle: the fade stops and the glow goes.
void endBlink(std::shared_ptr<Picture>& picture, Subscription& fade);

}  // namespace dz
