#pragma once

#include <map>
#include <string>

namespace dz {
class Game;
}

namespace dz::headless {

// The touch gesture detector's part of the dump, and the fingerprints it left.
void addTouchState(const Game& game, std::map<std::string, std::string>& state);

}  // namespace dz::headless
