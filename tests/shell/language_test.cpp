#include "shell/language.h"

#include <gtest/gtest.h>

namespace dz {
namespace {

struct LanguageCase {
    const char* text;
    bool android;
    const char* code;
    bool unsupported;
};

TEST(ChooseGameLanguage, FollowsTheDeviceLanguageText) {
    const LanguageCase cases[] = {
        {"zh-Hans", false, "zh", false},
        {"zh_TW", true, "zh", false},
        {"中文", false, "zh", false},
        {"中文", true, "zh", false},
        {"日本語", false, "jp", false},
        {"日本語", true, "jp", false},
        {"ja", false, "jp", false},
        {"JA-jp", true, "jp", false},
        {"English", false, "en", false},
        {"ENGLISH", true, "en", false},
        {"eNgLiSh", false, "en", false},
        {"it", false, "it", false},
        {"it", true, "it", false},
        {"français", true, "en", true},
        {"français", false, "fr", false},
        {"Deutsch", true, "de", false},
        {"", false, "", false},
        {"", true, "", false},
        {"e", false, "e", false},
        // The Android rule looks at bytes 128 to 193 only: UTF-8 continuation bytes and the
        // two lead bytes that never start a valid character.
        {"\xc1x", true, "en", true},
        {"\xf5\xfe", true, "\xf5\xfe", false},
        // Chinese written another way is not one of the two known names.
        {"中文 (简体)", true, "en", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.text) + (c.android ? " on Android" : " on iOS"));
        GameLanguage language = chooseGameLanguage(c.text, c.android);
        EXPECT_EQ(language.code, c.code);
        EXPECT_EQ(language.unsupported, c.unsupported);
    }
}

}  // namespace
}  // namespace dz
