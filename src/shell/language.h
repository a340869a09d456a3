#pragma once

#include <string>

namespace dz {

struct GameLanguage {
    std::string code;
    // Android gave a language name outside ASCII that the game cannot tell apart: English.
    bool unsupported = false;
};

// The game language from the device's user-interface language text (a code such as "zh-Hans"
// or the language's own name such as "English").
GameLanguage chooseGameLanguage(const std::string& deviceLanguage, bool platformIsAndroid);

}  // namespace dz
