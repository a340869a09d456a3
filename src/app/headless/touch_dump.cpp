#include "app/headless/touch_dump.h"

#include "game/game.h"

namespace dz::headless {

void addTouchState(const Game& game, std::map<std::string, std::string>& state) {
    if (game.touchGestureDetector) {
        state["touch.state"] = std::to_string(game.touchGestureDetector->state);
        state["touch.fingers"] = std::to_string(game.touchGestureDetector->fingers.size());
    }
    if (game.dezevod)
        state["character.fingerprints"] = std::to_string(game.dezevod->fingerprintImages.size());
}

}  // namespace dz::headless
