#pragma once

#include <map>
#include <string>

namespace dz {
class Game;
}

namespace dz::headless {

// The character's, the orientation's and the discovery record's part of the dump.
void addWorldState(const Game& game, std::map<std::string, std::string>& state);

}  // namespace dz::headless
