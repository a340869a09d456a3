/*
 * Tests the include rules on small made-up tables and trees, then applies the real table to the
 * project's own source tree. The made-up tree lives in a temporary folder, and its findings are
 * compared as one complete list of messages, so a surplus finding fails as well as a lacking one.
 * The last test is the one that guards the layering itself: it fails with the list of forbidden
 * includes.
 */
#include "include_rules.h"

#include <gtest/gtest.h>

#include <fstream>
#include <sstream>
#include <stdexcept>

#include "../support/temp_dir.h"

namespace dz::layering {
namespace {

std::string readFile(const std::string& path) {
    std::ifstream in(path);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

// The raw string opens with a line break, so the parser has to skip an empty first line. The game
// entry ends in a comment that must not become names.
const char* SMALL_RULES = R"(
platform:
platform/headless: platform
platform/qt: platform <qt>
game: platform generated   # a comment
)";

std::vector<std::string> messages(const std::vector<Violation>& found) {
    std::vector<std::string> out;
    for (const Violation& v : found)
        out.push_back(v.file + ":" + std::to_string(v.line) + ": " + v.message);
    return out;
}

TEST(IncludeRules, ForbiddenIncludesAreReportedWithFileLineAndRule) {
    test::TempDir src;
    src.write("game/game.cpp",
              "#include \"game/game.h\"\n"
              "#include <vector>\n"
              "#include \"platform/headless/headless_platform.h\"\n"
              "#include <SDL2/SDL.h>\n"
              "  #  include <QWidget>\n"
              "#include \"build_settings.h\"\n"
              "#include \"platform/engine.h\"\n");
    src.write("platform/qt/window.cpp", "#include <QWidget>\n#include \"game/game.h\"\n");
    src.write("platform/headless/h.cpp", "#include \"platform/engine.h\"\n");
    src.write("sharing/view.cpp", "#include \"platform/engine.h\"\n");
    src.write("game/game.h", "#include \"nowhere/else.h\"\n");

    std::vector<Violation> found = checkIncludes(src.path(), parseIncludeRules(SMALL_RULES));

    EXPECT_EQ(messages(found),
              (std::vector<std::string>{
                  "game/game.cpp:3: game may not include platform/headless "
                  "(platform/headless/headless_platform.h); it may include generated platform",
                  "game/game.cpp:4: game may not include <sdl> (SDL2/SDL.h); it may include "
                  "generated platform",
                  "game/game.cpp:5: game may not include <qt> (QWidget); it may include "
                  "generated platform",
                  "game/game.h:1: nowhere/else.h is in no folder of the rules",
                  "platform/qt/window.cpp:2: platform/qt may not include game (game/game.h); it "
                  "may include <qt> platform",
                  "sharing/view.cpp:0: the folder sharing is not in the include rules",
              }));
}

TEST(IncludeRules, MalformedTablesAreRefusedWithTheirLine) {
    EXPECT_THROW(parseIncludeRules("platform:\nno colon here\n"), std::invalid_argument);
    EXPECT_THROW(parseIncludeRules("game: platform\ngame: base\n"), std::invalid_argument);
    try {
        parseIncludeRules("\n: platform\n");
        FAIL() << "an entry without a folder was taken";
    } catch (const std::invalid_argument& e) {
        EXPECT_NE(std::string(e.what()).find("line 2"), std::string::npos) << e.what();
    }
}

TEST(IncludeRules, TheSourceTreeKeepsThem) {
    IncludeRules rules =
        parseIncludeRules(readFile(DZ_SOURCE_DIR "/tests/layering/include_rules.txt"));
    // An unreadable table gives empty text and so no rules. Stopping here avoids one finding for
    // each source file instead.
    ASSERT_FALSE(rules.allowed.empty());
    std::vector<std::string> found = messages(checkIncludes(DZ_SOURCE_DIR "/src", rules));
    EXPECT_TRUE(found.empty()) << ::testing::PrintToString(found);
}

}  // namespace
}  // namespace dz::layering
