#pragma once

#include <filesystem>

namespace dz::app {

// Where an installed program keeps its asset tree, relative to the program's own folder.
inline constexpr const char* INSTALLED_ASSET_DIR = "../share/dezevod/assets";

// The asset tree a program reads when no --assets is given. The tree installed beside the
// program comes first, so that an installed game never reads a build's tree; a program that runs
// inside its build tree reads that build's generated tree. Otherwise it is the installed place,
// missing, and the game reports the files it cannot find there.
std::filesystem::path defaultAssetDir(const std::filesystem::path& executable,
                                      const std::filesystem::path& buildDir,
                                      const std::filesystem::path& buildAssets);

// The same for the running program and the build that made it.
std::filesystem::path defaultAssetDir(const char* argv0);

// The running program's own file, found through /proc; `argv0` made absolute when that fails.
std::filesystem::path executablePath(const char* argv0);

}  // namespace dz::app
