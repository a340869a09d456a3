/*
 * Applies the seasonal background for one date per row and compares flags, background and number
 * of saves with the table. A season's flag records that its background has been set, so a choice
 * the player makes afterwards survives the rest of the season. Entering a season sets its flag and
 * clears the other two; outside the seasons all three are cleared, which lets a season apply again
 * the next time. Each row has its own folder and configuration, so the order of the rows doesn't
 * matter.
 */
#include "shell/seasons.h"

#include <gtest/gtest.h>

#include <string>

#include "../support/temp_dir.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"

namespace dz {
namespace {

struct Flags {
    bool christmas, valentine, cny;
    // Lets a row compare its three flags in a single check.
    bool operator==(const Flags&) const = default;
};

struct SeasonCase {
    const char* name;
    LocalTime today;
    Flags before;
    Flags after;
    const char* background;  // with "player_choice" before the start
    // False only for a season that was already applied. Dates outside the windows expect a save
    // even when the flags were clear before.
    bool saved;
};

TEST(ApplySeasonalBackground, WindowsFlagsAndSaves) {
    // Christmas runs from 20 to 31 December and Valentine's day from 13 to 15 February. Chinese
    // new year has a window in 2013 only, open on 10 February and over by the 21st, with
    // Valentine's day cutting into it. So 12 February sets the new year flag, the 13th clears it
    // for Valentine's day, and the 16th finds it clear and applies the new year background a
    // second time.
    const SeasonCase cases[] = {
        {"Christmas, first start in the window",
         {2013, 12, 20},
         {false, false, false},
         {true, false, false},
         "anim_background_christmas_01",
         true},
        {"Christmas, last day",
         {2020, 12, 31},
         {false, true, true},
         {true, false, false},
         "anim_background_christmas_01",
         true},
        {"Christmas already applied keeps the player's choice",
         {2013, 12, 21},
         {true, false, false},
         {true, false, false},
         "player_choice",
         false},
        {"outside every window clears the flags",
         {2014, 1, 5},
         {true, true, true},
         {false, false, false},
         "player_choice",
         true},
        {"the day before Christmas",
         {2013, 12, 19},
         {false, false, false},
         {false, false, false},
         "player_choice",
         true},
        {"Chinese new year 2013",
         {2013, 2, 12},
         {false, false, false},
         {false, false, true},
         "anim_background_newyear",
         true},
        {"Chinese new year window opens",
         {2013, 2, 10},
         {false, false, false},
         {false, false, true},
         "anim_background_newyear",
         true},
        {"Valentine's day wins over Chinese new year",
         {2013, 2, 13},
         {false, false, true},
         {false, true, false},
         "anim_background_valentinesday",
         true},
        {"Valentine's day already applied",
         {2013, 2, 15},
         {false, true, false},
         {false, true, false},
         "player_choice",
         false},
        {"Chinese new year again after Valentine's day",
         {2013, 2, 16},
         {false, true, false},
         {false, false, true},
         "anim_background_newyear",
         true},
        {"Chinese new year window closes",
         {2013, 2, 21},
         {false, false, true},
         {false, false, false},
         "player_choice",
         true},
        {"no Chinese new year in 2014",
         {2014, 2, 12},
         {false, false, false},
         {false, false, false},
         "player_choice",
         true},
        {"Valentine's day in 2014",
         {2014, 2, 13},
         {false, false, false},
         {false, true, false},
         "anim_background_valentinesday",
         true},
        {"no Chinese new year in 2014 after Valentine's day",
         {2014, 2, 16},
         {false, true, false},
         {false, false, false},
         "player_choice",
         true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        test::TempDir docs;
        FileSystem files("", docs.path());
        int saves = 0;
        // Counts every file written, so a second save within one call would show as 2.
        files.setWriteObserver([&saves](const std::string&) { ++saves; });
        headless::HeadlessConsole console;
        Configuration conf(files, console);
        // These values are set in memory only, so the count is still 0 when the function runs.
        conf.background = "player_choice";
        conf.christmas_season_special_shown = c.before.christmas;
        conf.valentine_season_special_shown = c.before.valentine;
        conf.cny_season_special_shown = c.before.cny;

        applySeasonalBackground(conf, c.today);

        EXPECT_EQ((Flags{conf.christmas_season_special_shown, conf.valentine_season_special_shown,
                         conf.cny_season_special_shown}),
                  c.after);
        EXPECT_EQ(conf.background, c.background);
        EXPECT_EQ(saves, c.saved ? 1 : 0);
        if (c.saved) {
            // Reads the file into a second configuration. Equal fields prove that the save came
            // after the last change; a save made too early would have stored an old flag or
            // background.
            Configuration reread(files, console);
            EXPECT_TRUE(reread.loadConfiguration());
            EXPECT_EQ(reread.fields(), conf.fields());
        }
    }
}

}  // namespace
}  // namespace dz
