/*
 * Three independent checks that keep no changing state and only read what they are given. A number
 * is parsed and clamped, a name is looked up in a table tied to the unlock flags, and a URL's path
 * is searched for the page name.
 */
#include "sharing/settings_values.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "base/configuration.h"
#include "base/globals.h"

namespace dz {

std::optional<double> parseMusicVolume(std::string_view text) {
    double value = 0;
    const char* end = text.data() + text.size();
    auto [stop, error] = std::from_chars(text.data(), end, value);
    // from_chars stops at the first character that does not fit, so "0.5x" is refused by `stop`.
    // It accepts "nan" and "inf", hence the finite check. "1.7" passes and becomes 1.
    if (text.empty() || error != std::errc() || stop != end || !std::isfinite(value)) {
        return std::nullopt;
    }
    return std::clamp(value, 0.0, 1.0);
}

bool isOfferedBackground(const std::string& name, const Configuration& configuration) {
    struct Offer {
        const char* name;
        const bool Configuration::*unlocked;  // nullptr: always offered
    };
    static const Offer offers[] = {
        {DEFAULT_BACKGROUND, nullptr},
        {"anim_background_02", &Configuration::background_2_unlocked},
        {"anim_background_03", &Configuration::background_3_unlocked},
    };
    for (const Offer& offer : offers) {
        if (name == offer.name) {
            // The flag is read through the member pointer at each call, so the static table stays
            // right when a background is unlocked later.
            return !offer.unlocked || configuration.*offer.unlocked;
        }
    }
    return name == configuration.background;
}

bool isSettingsPageUrl(std::string_view url) {
    const std::string_view path = url.substr(0, url.find_first_of("?#"));
    const std::string_view word = "configuration";
    auto isLower = [](char c) { return c >= 'a' && c <= 'z'; };
    // The text after `at` continues with up to two letters, one character and "html".
    auto endsPage = [&](std::size_t at) {
        for (std::size_t letters = 0; letters <= 2; ++letters) {
            if (at + letters > path.size()) {
                return false;
            }
            if (letters > 0 && !isLower(path[at + letters - 1])) {
                return false;
            }
            // For "configuration_en.html" `at` is 14: with two letters the dot is at 16 and "html"
            // at 17, which just fits the 21 characters. What follows "html" is not looked at.
            if (at + letters + 5 <= path.size() && path.substr(at + letters + 1, 4) == "html") {
                return true;
            }
        }
        return false;
    };
    for (auto at = path.find(word); at != std::string_view::npos; at = path.find(word, at + 1)) {
        std::size_t after = at + word.size();
        if (endsPage(after) || (after < path.size() && path[after] == '_' && endsPage(after + 1))) {
            return true;
        }
    }
    return false;
}

}  // namespace dz
