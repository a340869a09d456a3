/*
 * Picks the asset folder from the place of the executable: the installed tree if it exists, then
 * the build's tree for a program inside the build folder, else the installed path even though it
 * is missing. The one-argument form feeds the running program's path and the build's constants
 * into the other.
 */
#include "app/common/asset_location.h"

#include <algorithm>
#include <system_error>

namespace dz::app {

namespace fs = std::filesystem;

namespace {

bool isInside(const fs::path& path, const fs::path& folder) {
    std::error_code ignored;
    const fs::path p = fs::weakly_canonical(path, ignored);
    const fs::path f = fs::weakly_canonical(folder, ignored);
    // weakly_canonical keeps a trailing separator as an empty last element; it is not a folder.
    auto folderEnd = f.end();
    if (!f.has_filename())
        --folderEnd;
    // Compares whole path elements, not characters, so /a/build2/game is not inside /a/build.
    return std::mismatch(f.begin(), folderEnd, p.begin(), p.end()).first == folderEnd;
}

}  // namespace

fs::path defaultAssetDir(const fs::path& executable, const fs::path& buildDir,
                         const fs::path& buildAssets) {
    std::error_code ignored;
    // /usr/bin/dezevod gives /usr/share/dezevod/assets; the ".." is removed from the text alone.
    const fs::path installed = (executable.parent_path() / INSTALLED_ASSET_DIR).lexically_normal();
    if (fs::is_directory(installed, ignored))
        return installed;
    if (!buildDir.empty() && isInside(executable, buildDir))
        return buildAssets;
    return installed;
}

fs::path defaultAssetDir(const char* argv0) {
    return defaultAssetDir(executablePath(argv0), DZ_BUILD_DIR, DZ_BUILD_ASSET_DIR);
}

fs::path executablePath(const char* argv0) {
    std::error_code error;
    fs::path self = fs::read_symlink("/proc/self/exe", error);
    if (!error)
        return self;
    return fs::absolute(argv0 ? argv0 : "", error);
}

}  // namespace dz::app
