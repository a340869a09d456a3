/*
 * Runs the command-line parser on lists of arguments and compares the options it returns. A
 * refusal gives an empty optional and a message in the error string; a success gives a full set in
 * which options that were not named hold their defaults. The start time for the clock has its own
 * parser, also tested directly, which takes a date and time in a fixed layout and checks them
 * against the calendar.
 */
#include <gtest/gtest.h>

#include <vector>

#include "app/desktop/desktop_options.h"

namespace dz::desktop {
namespace {

std::optional<DesktopOptions> parse(std::vector<const char*> args, std::string& error) {
    // The first element stands for the program's name, as in main, so the options begin after it.
    // The list was passed by value, so the caller's own stays unchanged.
    args.insert(args.begin(), "dezevod");
    return parseDesktopOptions(static_cast<int>(args.size()), args.data(), error);
}

TEST(DesktopOptions, ReadsEveryOption) {
    std::string error;
    // An option with a value takes the argument after it. --timing, --version and --simulator
    // stand alone and are each followed by another option, so one that wrongly took a value would
    // swallow its neighbour.
    auto o = parse({"--documents",
                    "/d",
                    "--assets",
                    "/a",
                    "--lang",
                    "fr",
                    "--timing",
                    "--record",
                    "game.txt",
                    "--platform",
                    "android",
                    "--version",
                    "--simulator",
                    "--feed-listen",
                    "0.0.0.0",
                    "--touch-port",
                    "19090",
                    "--accel-port",
                    "18080",
                    "--clock",
                    "2026-06-01 11:57:05"},
                   error);
    ASSERT_TRUE(o) << error;
    EXPECT_EQ(o->documents, "/d");
    EXPECT_EQ(o->assets, "/a");
    EXPECT_EQ(o->language, "fr");
    EXPECT_TRUE(o->timing);
    EXPECT_EQ(o->record, "game.txt");
    // The argument is written android, but the stored name is Android, so code that compares
    // platforms has to use the stored form.
    EXPECT_EQ(o->platform, "Android");
    EXPECT_TRUE(o->version);
    EXPECT_TRUE(o->simulator);
    EXPECT_EQ(o->feedListen, "0.0.0.0");
    EXPECT_EQ(o->touchPort, 19090);
    EXPECT_EQ(o->accelPort, 18080);
    ASSERT_TRUE(o->clock);
    EXPECT_EQ(o->clock->hour, 11);
    EXPECT_EQ(o->clock->minute, 57);
    EXPECT_EQ(o->clock->second, 5);

    // No arguments at all is valid and gives the defaults.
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
    EXPECT_FALSE(defaults->clock);
}

TEST(DesktopOptions, RefusesWhatItDoesNotKnow) {
    // Covers missing values, an unknown option, an unknown platform, a bare word and malformed
    // values. Ports run from 1 to 65535, so 0 and 65536 lie just outside, and 80x shows that the
    // whole text has to be a number.
    const std::vector<std::vector<const char*>> bad = {{"--documents"},
                                                       {"--feed-listen"},
                                                       {"--fast"},
                                                       {"--platform", "symbian"},
                                                       {"game.txt"},
                                                       {"--clock", "noon"},
                                                       {"--touch-port", "0"},
                                                       {"--touch-port", "65536"},
                                                       {"--accel-port", "80x"},
                                                       {"--accel-port", ""},
                                                       {"--accel-port", "-1"}};
    for (const auto& args : bad) {
        std::string error;
        EXPECT_FALSE(parse(args, error)) << args[0];
        // A refusal has to explain itself, or the caller would have nothing to show.
        EXPECT_FALSE(error.empty()) << args[0];
    }
}

TEST(DesktopOptions, ClockStartIsARealDateAndTime) {
    struct Case {
        const char* text;
        std::vector<int> fields;  // year, month, day, hour, minute, second
    };
    // The seconds may be left out and then count as 0. 2024 is a leap year as a multiple of 4, and
    // 2000 is one because it is divisible by 400, which 2100 is not.
    const Case good[] = {
        {"2026-06-01 23:59", {2026, 6, 1, 23, 59, 0}},
        {"2026-06-01 00:00:59", {2026, 6, 1, 0, 0, 59}},
        {"2024-02-29 12:00", {2024, 2, 29, 12, 0, 0}},
        {"2000-02-29 12:00", {2000, 2, 29, 12, 0, 0}},
    };
    for (const Case& c : good) {
        auto t = parseClockStart(c.text);
        ASSERT_TRUE(t) << c.text;
        // Compared as one vector, so that a failure prints the whole date and time and not just
        // the first wrong field.
        EXPECT_EQ(std::vector<int>({t->year, t->month, t->day, t->hour, t->minute, t->second}),
                  c.fields)
            << c.text;
    }
    // Apart from dates and times that do not exist, these are one step off the layout: a T for the
    // space, a month of one digit, a letter in the hour, a colon with no or too few digits after
    // it, a trailing space. Each part has a fixed width, and nothing may follow the last one.
    const char* bad[] = {
        "2026-02-29 12:00",  // not a leap year
        "2100-02-29 12:00",  // a century that is not one either
        "2026-04-31 12:00",  // April has 30 days
        "2026-13-01 12:00",    "2026-00-01 12:00",   "2026-06-01 24:00",  "2026-06-01 12:60",
        "2026-06-01 12:00:60", "2026-06-01 12:00:",  "2026-06-01T12:00",  "2026-6-01 12:00",
        "2026-06-01 1a:00",    "2026-06-01 12:00:0", "2026-06-01 12:00 ", "",
    };
    for (const char* text : bad)
        EXPECT_FALSE(parseClockStart(text)) << text;
}

}  // namespace
}  // namespace dz::desktop
