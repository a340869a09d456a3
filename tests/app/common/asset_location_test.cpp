/*
 * Builds a small folder tree for each case and asks which asset folder a program at a given path
 * should use. The installed tree, found at ../share/dezevod/assets from the program's folder, wins
 * when it exists. Failing that, a program that lies inside the build folder gets the build's own
 * assets. Otherwise the installed path is returned even though nothing is there.
 */
#include "app/common/asset_location.h"

#include <gtest/gtest.h>

#include <vector>

#include "../../support/temp_dir.h"

namespace dz::app {
namespace {

namespace fs = std::filesystem;

// Folders of the test's tree, relative to its root; the program is `exe`, the build is `build`.
struct LookupCase {
    const char* what;
    std::vector<const char*> folders;
    const char* exe;
    const char* build;  // empty: a program that knows no build
    // May name a folder that the case does not create, as the last three cases do.
    const char* expected;
};

TEST(DefaultAssetDir, PrefersTheInstalledTreeThenTheBuildsOwn) {
    const std::vector<LookupCase> cases = {
        {"installed beside the program",
         {"usr/bin", "usr/share/dezevod/assets", "build/assets"},
         "usr/bin/dezevod",
         "build",
         "usr/share/dezevod/assets"},
        {"installed inside the build folder wins over the build's tree",
         {"build/stage/bin", "build/stage/share/dezevod/assets", "build/assets"},
         "build/stage/bin/dezevod",
         "build",
         "build/stage/share/dezevod/assets"},
        {"run from the build",
         {"build/src/app/desktop", "build/assets"},
         "build/src/app/desktop/dezevod",
         "build",
         "build/assets"},
        {"a folder whose name only starts like the build's is not in it",
         {"build-other/bin", "build/assets"},
         "build-other/bin/dezevod",
         "build",
         "build-other/share/dezevod/assets"},
        {"an installed program without its tree never reads a build's",
         {"opt/bin", "build/assets"},
         "opt/bin/dezevod",
         "build",
         "opt/share/dezevod/assets"},
        {"no build known", {"opt/bin"}, "opt/bin/dezevod", "", "opt/share/dezevod/assets"},
    };
    for (const LookupCase& c : cases) {
        // A new root for each case, so that folders made for one cannot satisfy the next.
        test::TempDir root;
        for (const char* folder : c.folders)
            fs::create_directories(root.file(folder));
        // An empty name has to stay an empty path, which tells defaultAssetDir that there is no
        // build.
        const fs::path build = *c.build ? fs::path(root.file(c.build)) : fs::path();
        const fs::path found =
            defaultAssetDir(root.file(c.exe), build, build.empty() ? fs::path() : build / "assets");
        EXPECT_EQ(found, fs::path(root.file(c.expected))) << c.what;
    }
}

TEST(ExecutablePath, IsTheRunningProgramsFile) {
    // The argument names some other program, so the checks below pass only if the result is not
    // built from it.
    const fs::path self = executablePath("not-the-program");
    EXPECT_TRUE(self.is_absolute()) << self;
    EXPECT_TRUE(fs::is_regular_file(self)) << self;
    // Tied to the name of this test's executable, so renaming that target means changing this
    // line.
    EXPECT_EQ(self.filename(), "app_common_tests");
}

}  // namespace
}  // namespace dz::app
