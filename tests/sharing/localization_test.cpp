#include "sharing/localization.h"

#include <gtest/gtest.h>

namespace dz {
namespace {

struct LookupCase {
    int id;
    const char* language;
    const char* expected;
};

void PrintTo(const LookupCase& c, std::ostream* os) {
    *os << c.id << " " << c.language;
}

class LocalizedMsg : public testing::TestWithParam<LookupCase> {};

TEST_P(LocalizedMsg, FallsBackToEnglishOrTheMarker) {
    EXPECT_EQ(getLocalizedMsg(GetParam().id, GetParam().language), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, LocalizedMsg,
    testing::Values(LookupCase{UI_CANCEL, "fr", "Cancel"},
                    LookupCase{UI_CANCEL, "jp", "キャンセル"},
                    LookupCase{UI_CANCEL, "ja", "Cancel"},  // the game's code is "jp"
                    LookupCase{UI_RETRY, "zh", "重试"}, LookupCase{UI_ERROR, "it", "Errore"},
                    LookupCase{UI_ERROR, "", "Error"},
                    LookupCase{ERR_SCREENSHOT_UPLOAD_NO_CONNECTION_TO_SERVER, "it",
                               "Impossibile stabilire conessione con il server"},
                    LookupCase{999, "en", "*** STRING NOT FOUND ***"},
                    LookupCase{999, "jp", "*** STRING NOT FOUND ***"},
                    LookupCase{999, "xx", "*** STRING NOT FOUND ***"}));

TEST(LocalizedMsg, AnEmptyTextIsMarkedAndShowsTheEnglishOne) {
    const MessageCatalogue catalogue = {{7, {{"en", "Send"}, {"it", ""}}}};
    EXPECT_EQ(getLocalizedMsg(catalogue, 7, "it"), "***Send");
    EXPECT_EQ(getLocalizedMsg(catalogue, 7, "en"), "Send");
}

TEST(LocalizedMsg, TheUnknownErrorTakesItsStatusInDecimal) {
    EXPECT_EQ(getLocalizedMsgWithPlaceholders(ERR_SCREENSHOT_UPLOAD_UNKNOWN_HTTP, "zh",
                                              {{"%s", std::to_string(500)}}),
              "未知HTTP错误，状态代码=500");
    // A "%d" or "%n" in a text is only text: nothing reads it as a format.
    EXPECT_EQ(fillPlaceholders("100%d %n %s", {{"%s", "x"}}), "100%d %n x");
}

struct FillCase {
    const char* text;
    Placeholders placeholders;
    const char* expected;
};

void PrintTo(const FillCase& c, std::ostream* os) {
    *os << testing::PrintToString(std::string(c.text));
}

class FillPlaceholders : public testing::TestWithParam<FillCase> {};

TEST_P(FillPlaceholders, OnePassLeftToRight) {
    EXPECT_EQ(fillPlaceholders(GetParam().text, GetParam().placeholders), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, FillPlaceholders,
    testing::Values(FillCase{"a %s b %s", {{"%s", "1"}}, "a 1 b 1"},
                    // Inserted text is never read again, whichever key comes first in any order.
                    FillCase{"[A][B]", {{"A", "B"}, {"B", "A"}}, "[B][A]"},
                    FillCase{"%s", {{"%s", "%s%s"}}, "%s%s"},
                    // An empty key would match everywhere for ever: it is ignored.
                    FillCase{"abc", {{"", "x"}, {"b", "y"}}, "ayc"},
                    // Where two keys start at one place, the longer one is taken.
                    FillCase{"%s1 %s", {{"%s", "a"}, {"%s1", "b"}}, "b a"},
                    FillCase{"", {{"%s", "x"}}, ""}, FillCase{"no keys", {}, "no keys"}));

}  // namespace
}  // namespace dz
