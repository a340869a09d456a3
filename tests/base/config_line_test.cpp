/*
 * Checks the steps that settings text goes through: splitting a line into key and value, telling
 * boolean keys from others, and turning numbers into text and back. Each test is a table walked by
 * one loop. An empty optional stands for refused input, so accepted and refused cases can share a
 * table.
 */
#include "base/config_line.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>

namespace dz {
namespace {

struct ScanCase {
    std::string line;
    // Empty when the line holds no usable key and value.
    std::optional<std::pair<std::string, std::string>> entry;
};

TEST(ScanConfigLine, FindsTheKeyAndValueAroundTheFirstUsableEquals) {
    // In "=x a= =b c=d" the first three signs lack a key character before or a value character
    // after, so c=d wins. A capital is no value character, which is why "Key=Value" is passed over
    // and "True" gives nothing. A dot ends the key, so "x.y=1=2" gives y. The explicit length of 4
    // keeps the zero byte inside the string.
    const ScanCase cases[] = {
        {"configuration.soundbgvol=0.4", {{"soundbgvol", "0.4"}}},
        {"soundfx=false", {{"soundfx", "false"}}},
        // The value stops at the first character outside its set.
        {"configuration.background=anim_background_01!", {{"background", "anim_background_01"}}},
        {"configuration.head=head_2 trailing words", {{"head", "head_2"}}},
        {"configuration.soundbg=true\r", {{"soundbg", "true"}}},
        // An "=" without a key character before or a value character after is skipped.
        {"=x a= =b c=d", {{"c", "d"}}},
        {"Key=Value k=v", {{"k", "v"}}},
        {"x.y=1=2", {{"y", "1"}}},
        {"", std::nullopt},
        {"configuration.soundfx", std::nullopt},
        {"configuration.soundfx=", std::nullopt},
        {"configuration.soundfx=True", std::nullopt},
        {"configuration.=true", std::nullopt},
        {"configuration.soundfx= true", std::nullopt},
        {std::string("a=\0b", 4), std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.line);
        auto entry = scanConfigLine(c.line);
        // Stops the test on a mismatch, so c.entry is not read below when it is empty.
        ASSERT_EQ(entry.has_value(), c.entry.has_value());
        if (entry) {
            EXPECT_EQ(entry->key, c.entry->first);
            EXPECT_EQ(entry->value, c.entry->second);
        }
    }
}

// The named keys must match whole, so soundfx2 is refused. The background pattern takes exactly
// one digit but may sit inside a longer key, and the season pattern needs a letter right before
// it.
TEST(IsBooleanConfigKey, NamedKeysAndThePatterns) {
    const std::pair<const char*, bool> cases[] = {
        {"soundfx", true},
        {"soundbg", true},
        {"highlight_screenshot_button", true},
        {"intro_shown", true},
        {"background_2_unlocked", true},
        {"background_7_unlocked", true},
        {"old_background_9_unlocked_too", true},
        {"background_12_unlocked", false},
        {"background__unlocked", false},
        {"christmas_season_special_shown", true},
        {"easter_season_special_shown", true},
        {"x_season_special_shown", true},
        {"_season_special_shown", false},
        {"9_season_special_shown", false},
        {"soundbgvol", false},
        {"soundfx2", false},
        {"background", false},
        {"uuid", false},
    };
    for (const auto& [key, expected] : cases) {
        EXPECT_EQ(isBooleanConfigKey(key), expected) << key;
    }
}

// The whole text has to be a number, so "4x" is refused instead of read as 4. "1e999" is too big
// for a double and is refused like "inf".
TEST(ConfigNumber, ReadsWholeFiniteNumbersOnly) {
    const std::pair<const char*, std::optional<double>> cases[] = {
        {"0.4", 0.4},
        {"0", 0.0},
        {"2013021212", 2013021212.0},
        {"1e3", 1000.0},
        {"0.4.5", std::nullopt},
        {"abc", std::nullopt},
        {"4x", std::nullopt},
        {"nan", std::nullopt},
        {"inf", std::nullopt},
        {"1e999", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, expected] : cases) {
        EXPECT_EQ(parseConfigNumber(text), expected) << text;
    }
}

// Fourteen significant digits hide binary rounding: 0.1 + 0.2 is stored as 0.30000000000000004 and
// written as 0.3. Large and small values are written out in full, without an exponent.
TEST(ConfigNumber, WritesTheShortestFormWithFourteenDigits) {
    const std::pair<double, const char*> cases[] = {
        {0.4, "0.4"},
        {0, "0"},
        {1, "1"},
        {2013021212, "2013021212"},
        {0.1 + 0.2, "0.3"},
        {0.123456789012345678, "0.12345678901235"},
        {1e20, "100000000000000000000"},
        {123456789012345678.0, "123456789012350000"},
        {0.00000125, "0.00000125"},
    };
    for (const auto& [value, expected] : cases) {
        EXPECT_EQ(formatConfigNumber(value), expected);
    }
}

}  // namespace
}  // namespace dz
