#pragma once

#include <optional>
#include <string_view>
#include <vector>

namespace dz::headless {

// The words of a script line's arguments, split at spaces and tabs.
std::vector<std::string_view> splitWords(std::string_view text);
// A finite number written in full, or nothing.
std::optional<double> parseNumber(std::string_view text);
std::optional<int> parseInt(std::string_view text);

}  // namespace dz::headless
