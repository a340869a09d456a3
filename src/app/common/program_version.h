#pragma once

#include <string>
#include <string_view>

namespace dz::app {

// What --version prints: the program's name and the game's version, as in "dezevod 1.5".
std::string versionLine(std::string_view program);

}  // namespace dz::app
