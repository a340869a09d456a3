/*
 * Splits and parses the arguments of script commands; a malformed number comes back as an empty
 * optional, not as an exception.
 */
#include "app/headless/script_words.h"

#include <charconv>
#include <cmath>
#include <string>

namespace dz::headless {

// The words are views into the given text, which must outlive them. Runs of blanks give no empty
// words.
std::vector<std::string_view> splitWords(std::string_view text) {
    std::vector<std::string_view> out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t first = text.find_first_not_of(" \t\r", at);
        if (first == std::string_view::npos) {
            break;
        }
        std::size_t end = text.find_first_of(" \t\r", first);
        end = end == std::string_view::npos ? text.size() : end;
        out.push_back(text.substr(first, end - first));
        at = end;
    }
    return out;
}

std::optional<double> parseNumber(std::string_view text) {
    double value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    // The whole text has to be used up, so "12ms" is refused, and so are an empty text, a leading
    // space and "inf".
    if (ec != std::errc() || end != text.data() + text.size() || !std::isfinite(value)) {
        return std::nullopt;
    }
    return value;
}

std::optional<int> parseInt(std::string_view text) {
    int value = 0;
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc() || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

std::optional<std::string> durationTooLong(std::string_view command, double ms,
                                           std::string_view rest) {
    if (ms <= MAX_DURATION_MS) {
        return std::nullopt;
    }
    // The cast makes the limit print as 2592000000, without decimals.
    return std::string(command) + " lasts at most " +
           std::to_string(static_cast<long long>(MAX_DURATION_MS)) +
           " ms (30 days): " + std::string(rest);
}

}  // namespace dz::headless
