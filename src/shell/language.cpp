#include "shell/language.h"

#include <algorithm>

namespace dz {

namespace {

char lowerAscii(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Any byte from 128 to 193: in UTF-8 that is every character outside ASCII.
bool hasNonAsciiByte(const std::string& text) {
    return std::any_of(text.begin(), text.end(), [](char c) {
        auto byte = static_cast<unsigned char>(c);
        return byte >= 128 && byte <= 193;
    });
}

}  // namespace

GameLanguage chooseGameLanguage(const std::string& deviceLanguage, bool platformIsAndroid) {
    std::string code = deviceLanguage.substr(0, 2);
    std::transform(code.begin(), code.end(), code.begin(), lowerAscii);

    if (deviceLanguage == "中文") {
        return {"zh"};
    }
    if (deviceLanguage == "日本語" || code == "ja") {
        return {"jp"};  // the game's code for Japanese
    }
    if (platformIsAndroid && hasNonAsciiByte(deviceLanguage)) {
        return {"en", true};
    }
    return {code};
}

}  // namespace dz
