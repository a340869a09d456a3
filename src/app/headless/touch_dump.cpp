/*
 * Adds the gesture detector's state, as the number of its enum value, and the fingerprint count; a
 * part the game does not have leaves its keys out.
 */
#include "app/headless/touch_dump.h"

#include "game/game.h"

namespace dz::headless {

void addTouchState(const Game& game, std::map<std::string, std::string>& state) {
    if (game.touchGestureDetector) {
        const TouchGestureDetector& detector = *game.touchGestureDetector;
        state["touch.state"] = std::to_string(static_cast<int>(detector.state()));
        state["touch.fingers"] = std::to_string(detector.fingerCount());
    }
    if (game.dezevod)
        state["character.fingerprints"] = std::to_string(game.dezevod->fingerprintImages().size());
}

}  // namespace dz::headless
