#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/desktop_options.h"

namespace dz::desktop {
namespace {

std::optional<DesktopOptions> parse(std::vector<const char*> args, std::string& error) {
    args.insert(args.begin(), "dezevod");
    return parseDesktopOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(DesktopOptions, ReadsEveryOption) {
    std::string error;
    auto o = parse({"--documents", "/d", "--assets", "/a", "--lang", "fr", "--timing", "--record",
                    "game.txt", "--platform", "android", "--version", "--simulator",
                    "--feed-listen", "0.0.0.0", "--touch-port", "19090", "--accel-port", "18080"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->documents, "/d");
    EXPECT_EQ(o->assets, "/a");
    EXPECT_EQ(o->language, "fr");
    EXPECT_TRUE(o->timing);
    EXPECT_EQ(o->record, "game.txt");
    EXPECT_EQ(o->platform, "Android");
    EXPECT_TRUE(o->version);
    EXPECT_TRUE(o->simulator);
    EXPECT_EQ(o->feedListen, "0.0.0.0");
    EXPECT_EQ(o->touchPort, 19090);
    EXPECT_EQ(o->accelPort, 18080);

    auto defaults = parse({}, error);
    ASSERT_TRUE(defaults);
    EXPECT_FALSE(defaults->documents);
    EXPECT_FALSE(defaults->timing);
    EXPECT_FALSE(defaults->version);
    EXPECT_EQ(defaults->platform, "iPhone OS");
    EXPECT_FALSE(defaults->simulator);
    EXPECT_EQ(defaults->feedListen, "127.0.0.1");
    EXPECT_EQ(defaults->touchPort, 9090);
    EXPECT_EQ(defaults->accelPort, 8080);
}

TEST(DesktopOptions, RefusesWhatItDoesNotKnow) {
    const std::vector<std::vector<const char*>> bad = {{"--documents"},
                                                       {"--feed-listen"},
                                                       {"--fast"},
                                                       {"--platform", "symbian"},
                                                       {"game.txt"},
                                                       {"--touch-port", "0"},
                                                       {"--touch-port", "65536"},
                                                       {"--accel-port", "80x"},
                                                       {"--accel-port", ""},
                                                       {"--accel-port", "-1"}};
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args[0];
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

}  // namespace
}  // namespace dz::desktop
