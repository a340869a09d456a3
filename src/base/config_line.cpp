/*
 * Splits a configuration line into key and value, sorts keys into booleans and others, and
 * converts numbers to and from text. The scan rests on two character sets: lower-case letters,
 * digits and underscore for keys, the same plus the dot for values. Nothing here keeps state, and
 * the views in a scanned entry point into the caller's line, so that text has to outlive them.
 */
#include "base/config_line.h"

#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>

namespace dz {

namespace {

bool isLowerLetter(char c) {
    return c >= 'a' && c <= 'z';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// The match may sit anywhere in the key, with exactly one digit between head and tail:
// "background_4_unlocked" passes, "background_12_unlocked" does not.
bool containsUnlockedBackground(std::string_view key) {
    constexpr std::string_view head = "background_";
    constexpr std::string_view tail = "_unlocked";
    for (auto pos = key.find(head); pos != std::string_view::npos; pos = key.find(head, pos + 1)) {
        std::size_t digit = pos + head.size();
        if (digit < key.size() && isDigit(key[digit]) && key.substr(digit + 1).starts_with(tail)) {
            return true;
        }
    }
    return false;
}

bool containsSeasonFlag(std::string_view key) {
    constexpr std::string_view tail = "_season_special_shown";
    for (auto pos = key.find(tail); pos != std::string_view::npos; pos = key.find(tail, pos + 1)) {
        // A letter has to stand right before the tail, so a bare "_season_special_shown" is no
        // flag.
        if (pos > 0 && isLowerLetter(key[pos - 1])) {
            return true;
        }
    }
    return false;
}

}  // namespace

bool isConfigKeyChar(char c) {
    return isLowerLetter(c) || isDigit(c) || c == '_';
}

bool isConfigValueChar(char c) {
    return isConfigKeyChar(c) || c == '.';
}

// The dot is no key character, so the walk back from "=" leaves a dotted prefix out:
// "configuration.soundbgvol=0.4" gives "soundbgvol" and "0.4".
std::optional<ConfigEntry> scanConfigLine(std::string_view line) {
    for (std::size_t eq = line.find('='); eq != std::string_view::npos;
         eq = line.find('=', eq + 1)) {
        if (eq == 0 || eq + 1 >= line.size() || !isConfigKeyChar(line[eq - 1]) ||
            !isConfigValueChar(line[eq + 1])) {
            continue;
        }
        std::size_t keyStart = eq - 1;
        while (keyStart > 0 && isConfigKeyChar(line[keyStart - 1])) {
            --keyStart;
        }
        std::size_t valueEnd = eq + 1;
        while (valueEnd < line.size() && isConfigValueChar(line[valueEnd])) {
            ++valueEnd;
        }
        return ConfigEntry{line.substr(keyStart, eq - keyStart),
                           line.substr(eq + 1, valueEnd - eq - 1)};
    }
    return std::nullopt;
}

bool isBooleanConfigKey(std::string_view key) {
    return key == "soundfx" || key == "soundbg" || key == "highlight_screenshot_button" ||
           key == "intro_shown" || containsUnlockedBackground(key) || containsSeasonFlag(key);
}

std::optional<double> parseConfigNumber(std::string_view text) {
    double value = 0;
    // Empty text fails through ec; "0.4.5" stops at its second dot and fails the end test.
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The volume and the banner date feed arithmetic: "nan" or "inf" would poison it.
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::string formatConfigNumber(double value) {
    // Rounded to 14 significant digits, then written without an exponent: "1e+20" would hold a
    // character that the reader stops at, and the number would not come back.
    std::array<char, 32> rounded{};
    // One digit before the point and 13 after it make 14: 0.30000000000000004 becomes
    // 3.0000000000000e-01, is read back as 0.3 and is written as "0.3".
    int n = std::snprintf(rounded.data(), rounded.size(), "%.13e", value);
    double shortest = value;
    std::from_chars(rounded.data(), rounded.data() + n, shortest);
    std::array<char, 400> buffer{};  // room for the largest double in fixed notation
    auto result = std::to_chars(buffer.data(), buffer.data() + buffer.size(), shortest,
                                std::chars_format::fixed);
    return std::string(buffer.data(), result.ptr);
}

}  // namespace dz
