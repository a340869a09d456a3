#pragma once

#include <map>
#include <string>

namespace dz {
class Application;
}

namespace dz::headless {

// The start screen's, the game's and the scenery's part of the dump.
void addGameState(Application& app, std::map<std::string, std::string>& state);

}  // namespace dz::headless
