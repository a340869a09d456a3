#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dz {

// One "KEY=VALUE" pair as the configuration reader finds it in a line.
struct ConfigEntry {
    std::string_view key;
    std::string_view value;
};

bool isConfigKeyChar(char c);
bool isConfigValueChar(char c);

// The first "=" with a key character right before it and a value character right after it; the
// key is the run of key characters ending there, the value the run of value characters starting
// after it. Nothing when the line has no such "=".
std::optional<ConfigEntry> scanConfigLine(std::string_view line);

// Keys whose values are read as booleans: the fixed four, any "background_<digit>_unlocked" and
// any "<letters>_season_special_shown".
bool isBooleanConfigKey(std::string_view key);

// A finite number made of the whole text, or nothing.
std::optional<double> parseConfigNumber(std::string_view text);
// Shortest decimal form with up to 14 significant digits and no exponent: 0.4, 0, 2013021212.
std::string formatConfigNumber(double value);

}  // namespace dz
