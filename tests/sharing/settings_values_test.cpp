// What the settings page may send: volumes, backgrounds, and which URLs are settings pages.
#include <gtest/gtest.h>

#include <optional>

#include "../support/temp_dir.h"
#include "base/configuration.h"
#include "platform/headless/headless_platform.h"
#include "sharing/settings_values.h"

namespace dz {
namespace {

TEST(SettingsValues, AVolumeIsAWholeFiniteNumberClampedToOne) {
    struct Case {
        const char* text;
        // Empty means the text is refused, which differs from a volume of 0.
        std::optional<double> volume;
    };
    // Finite numbers out of range are clamped: -1 gives 0 and 1e9 gives 1. 1e999 does not fit a
    // double and is refused, not clamped. Spaces, trailing characters and hexadecimal are refused
    // too, although strtod reads past a leading space and accepts 0x1p-1.
    for (const Case& c : {
             Case{"0.75", 0.75},
             Case{"0", 0.0},
             Case{"1", 1.0},
             Case{".5", 0.5},
             Case{"-1", 0.0},
             Case{"-0.0001", 0.0},
             Case{"1e9", 1.0},
             Case{"1.0000001", 1.0},
             Case{"nan", std::nullopt},
             Case{"NaN", std::nullopt},
             Case{"inf", std::nullopt},
             Case{"-inf", std::nullopt},
             Case{"1e999", std::nullopt},
             Case{"", std::nullopt},
             Case{"0.5x", std::nullopt},
             Case{" 0.5", std::nullopt},
             Case{"0.5 ", std::nullopt},
             Case{"0.4.5", std::nullopt},
             Case{"0x1p-1", std::nullopt},
         }) {
        EXPECT_EQ(parseMusicVolume(c.text), c.volume) << '"' << c.text << '"';
    }
}

TEST(SettingsValues, OnlyTheOfferedBackgroundsAreAccepted) {
    // Declared first so that the folder outlives the platform and the configuration using it.
    test::TempDir docs;
    headless::HeadlessPlatform hp("assets", docs.path());
    Configuration conf(hp.files, hp.console);
    struct Case {
        bool second, third;
        const char* name;
        bool accepted;
    };
    // The first background needs no unlock, and unlocking the second does not open the third. With
    // both unlocked, an unknown number, a path, a seasonal name and the empty text are still
    // refused.
    for (const Case& c : {
             Case{false, false, "anim_background_01", true},
             Case{false, false, "anim_background_02", false},
             Case{false, false, "anim_background_03", false},
             Case{true, false, "anim_background_02", true},
             Case{true, false, "anim_background_03", false},
             Case{true, true, "anim_background_03", true},
             Case{true, true, "anim_background_04", false},
             Case{true, true, "../../x", false},
             Case{true, true, "anim_background_christmas_01", false},
             Case{true, true, "", false},
         }) {
        conf.background_2_unlocked = c.second;
        conf.background_3_unlocked = c.third;
        EXPECT_EQ(isOfferedBackground(c.name, conf), c.accepted) << c.name;
    }
    // The configured one is re-applied as it stands, a seasonal one included; a locked second
    // background that is not configured stays refused.
    conf.background_2_unlocked = false;
    // Being configured is enough: the same name was refused in the table above, while it was not
    // configured.
    conf.background = "anim_background_christmas_01";
    EXPECT_TRUE(isOfferedBackground("anim_background_christmas_01", conf));
    EXPECT_FALSE(isOfferedBackground("anim_background_02", conf));
}

TEST(SettingsValues, SettingsPagesAreNamedByTheirFile) {
    struct Case {
        const char* url;
        bool settings;
    };
    // After "configuration" the accepted names have nothing, an underscore with one or two small
    // letters, or two small letters directly, then .html. Three letters or capitals are refused.
    // The query is not searched, so a settings name after back= does not count.
    for (const Case& c : {
             Case{"html/configuration_en.html?cid=1", true},
             Case{"html/android_configuration_it.html", true},
             Case{"html/configuration.html", true},
             Case{"html/configuration_x.html", true},
             Case{"html/configurationzh.html", true},
             Case{"html/accounts_en.html", false},
             Case{"html/configuration_eng.html", false},
             Case{"html/configuration_EN.html", false},
             Case{"html/configuration_en.htm", false},
             Case{"html/configuration", false},
             Case{"html/accounts_en.html?back=configuration_en.html", false},
         }) {
        EXPECT_EQ(isSettingsPageUrl(c.url), c.settings) << c.url;
    }
}

}  // namespace
}  // namespace dz
