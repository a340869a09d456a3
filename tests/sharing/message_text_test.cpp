/*
 * Pins how a message is cleaned for posting and how text is escaped for the log. Cleaning leaves
 * valid UTF-8 with line feeds as the one control, puts U+FFFD for bad bytes and stops at a
 * character limit. Escaping drops nothing: controls and stray bytes become visible codes on one
 * line.
 */
#include "sharing/message_text.h"

#include <gtest/gtest.h>

#include "sharing/utf8.h"

namespace dz {
namespace {

struct CleanCase {
    std::string raw;
    std::string expected;
};

void PrintTo(const CleanCase& c, std::ostream* os) {
    *os << testing::PrintToString(c.raw);
}

class CleanMessage : public testing::TestWithParam<CleanCase> {};

TEST_P(CleanMessage, KeepsTextAndLineFeedsOnly) {
    std::string clean = cleanMessage(GetParam().raw);
    EXPECT_EQ(clean, GetParam().expected);
    EXPECT_TRUE(isUtf8(clean));
}

const std::string REPLACEMENT = "\xEF\xBF\xBD";

// A broken sequence costs one U+FFFD for its longest valid start: E6 97 could begin a character
// and gives one, while ED cannot be followed by A0, so ED A0 80 gives three.
INSTANTIATE_TEST_SUITE_P(
    Sharing, CleanMessage,
    testing::Values(CleanCase{"hello\nworld", "hello\nworld"},
                    CleanCase{std::string("a\0b", 3), "ab"},
                    CleanCase{"tab\there\r\nbell\a del\x7F", "tabhere\nbell del"},
                    // C1 controls (U+0085 next line) go too; other non-ASCII text stays.
                    CleanCase{"x\xC2\x85y caf\xC3\xA9 \xE6\x97\xA5", "xy caf\xC3\xA9 \xE6\x97\xA5"},
                    // A lone continuation byte, an overlong slash, a surrogate, a cut sequence.
                    CleanCase{"a\x80z", "a" + REPLACEMENT + "z"},
                    CleanCase{"\xC0\xAF", REPLACEMENT + REPLACEMENT},
                    CleanCase{"\xED\xA0\x80", REPLACEMENT + REPLACEMENT + REPLACEMENT},
                    CleanCase{"end\xE6\x97", "end" + REPLACEMENT},
                    CleanCase{"\xF4\x90\x80\x80",
                              REPLACEMENT + REPLACEMENT + REPLACEMENT + REPLACEMENT}));

TEST(CleanMessage, StopsAfterFiveHundredCharactersNotBytes) {
    std::string japanese;
    for (int i = 0; i < 600; ++i) {
        japanese += "\xE3\x81\x82";  // あ, three bytes
    }
    std::string clean = cleanMessage(japanese);
    EXPECT_EQ(utf8Length(clean), MAX_MESSAGE_CHARACTERS);
    EXPECT_EQ(clean.size(), 3 * MAX_MESSAGE_CHARACTERS);

    // Dropped controls do not count; a character is never cut in half.
    std::string mixed = std::string(100, '\0') + std::string(499, 'a') + "\xE3\x81\x82" + "tail";
    // The 100 NULs go first, then 499 letters and one three-byte character make 500; a limit of
    // 500 bytes would split that last character.
    EXPECT_EQ(cleanMessage(mixed), std::string(499, 'a') + "\xE3\x81\x82");
}

TEST(LogEscaped, OneLineWhateverTheText) {
    // Backslashes are doubled so that a typed \n and a real line feed stay distinguishable in the
    // log.
    EXPECT_EQ(logEscaped("two\nlines\r\tand \\ back"), "two\\nlines\\r\\tand \\\\ back");
    EXPECT_EQ(logEscaped(std::string("nul\0\x1B[2J", 8)), "nul\\x00\\x1B[2J");
    EXPECT_EQ(logEscaped("\xC2\x85 caf\xC3\xA9 \xFF"), "\\u0085 caf\xC3\xA9 \\xFF");
    EXPECT_EQ(logEscaped(""), "");
}

}  // namespace
}  // namespace dz
