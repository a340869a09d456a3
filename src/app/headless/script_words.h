#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace dz::headless {

// The words of a script line's arguments, split at spaces and tabs.
std::vector<std::string_view> splitWords(std::string_view text);
// A finite number written in full, or nothing.
std::optional<double> parseNumber(std::string_view text);
std::optional<int> parseInt(std::string_view text);

// The longest a command may run: 30 days of virtual time. Every frame of it runs, so a longer
// one would hold the runner for hours.
inline constexpr double MAX_DURATION_MS = 30.0 * 24 * 60 * 60 * 1000;
// The refusal of `command` when `ms` is beyond MAX_DURATION_MS, or nothing.
std::optional<std::string> durationTooLong(std::string_view command, double ms,
                                           std::string_view rest);

}  // namespace dz::headless
