#pragma once

#include <map>
#include <string>

namespace dz {
class Game;
}

namespace dz::headless {

// The part of the dump that lies over the world: the happiness bar and the sequel banner.
void addOverlayState(const Game& game, std::map<std::string, std::string>& state);

}  // namespace dz::headless
