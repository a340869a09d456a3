/*
 * Does the text work for the animation data format: it splits a file into lines, tells what kind
 * each line is and extracts attributes and numbers. Lines, variables and values are views into the
 * caller's text, which must outlive them. Nothing is logged here; text that does not fit comes
 * back as a kind, a state or an empty optional, and the caller decides what that means.
 */
#include "anim/animdata_line.h"

#include <charconv>
#include <cmath>

namespace dz {

namespace {

// Compares plain ASCII ranges, so the result does not depend on the locale.
bool isVariableChar(char c) {
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_';
}

bool isDigit(char c) {
    return c >= '0' && c <= '9';
}

// Gives an empty view when the first character is already no variable character, such as a blank.
std::string_view leadingVariable(std::string_view text) {
    std::size_t n = 0;
    while (n < text.size() && isVariableChar(text[n]))
        ++n;
    return text.substr(0, n);
}

std::string_view trimBlanks(std::string_view text) {
    // The carriage return is included so that a value at the end of a CRLF line still parses.
    constexpr std::string_view blanks = " \t\r";
    std::size_t first = text.find_first_not_of(blanks);
    if (first == std::string_view::npos)
        return {};
    return text.substr(first, text.find_last_not_of(blanks) - first + 1);
}

// Blanks around, and a plus sign that is not followed by a minus, are not part of the number.
std::string_view numberText(std::string_view text) {
    text = trimBlanks(text);
    // from_chars accepts no plus sign, so it is removed here: "+5" becomes "5". "+-5" becomes
    // empty, which the parsers reject, instead of passing as -5.
    if (text.starts_with('+')) {
        text.remove_prefix(1);
        if (text.starts_with('-'))
            return {};
    }
    return text;
}

// The type of the start value selects the from_chars overload. The whole text must be used up, so
// "12px" fails although 12 was read.
template <typename T>
std::optional<T> parseWhole(std::string_view text, T value) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, value);
    if (ec != std::errc() || ptr != end)
        return std::nullopt;
    return value;
}

}  // namespace

std::vector<std::string_view> splitAnimDataLines(std::string_view text) {
    std::vector<std::string_view> lines;
    std::size_t start = 0;
    for (std::size_t lf = text.find('\n'); lf != std::string_view::npos;
         lf = text.find('\n', start)) {
        lines.push_back(text.substr(start, lf - start));
        start = lf + 1;
    }
    std::string_view rest = text.substr(start);
    // With "ab\nc" the last piece "c" is dropped, with "ab\ncd" the piece "cd" is kept. Empty text
    // gives one empty line.
    if (lines.empty() || rest.size() > 1)
        lines.push_back(rest);
    return lines;
}

// Only the start of the line is checked, without blanks around "=" or ".". The tests run in order,
// so "return=layer" is a layer line.
AnimLine classifyAnimLine(std::string_view line) {
    std::string_view variable = leadingVariable(line);
    std::string_view rest = line.substr(variable.size());
    if (!variable.empty()) {
        bool hasDigit = false;
        for (char c : variable)
            hasDigit = hasDigit || isDigit(c);
        // A timeline variable may hold no digit: "t1=timeline" matches none of the tests and ends
        // as Other, while "t1=layer" is a layer line.
        if (!hasDigit && rest.starts_with("=timeline"))
            return {AnimLineKind::Timeline, variable};
        if (rest.starts_with("=layer"))
            return {AnimLineKind::Layer, variable};
        if (rest.starts_with(".add"))
            return {AnimLineKind::Add, variable};
        if (rest.starts_with(".frame"))
            return {AnimLineKind::Frame, variable};
    }
    constexpr std::string_view keyword = "return";
    if (line.starts_with(keyword)) {
        std::string_view named;
        // Exactly one blank is skipped, so a second blank before the variable leaves the name
        // empty.
        if (line.size() > keyword.size() && line[keyword.size()] == ' ')
            named = leadingVariable(line.substr(keyword.size() + 1));
        return {AnimLineKind::Return, named};
    }
    return {AnimLineKind::Other, {}};
}

// A hit that is not followed by "=" is passed over. In "d1.frame(i=1,d=4)" the search for "d"
// skips "d1" and returns "4".
AnimAttribute findAnimAttribute(std::string_view line, std::string_view name) {
    if (name.empty())
        return {};
    for (std::size_t at = line.find(name); at != std::string_view::npos;
         at = line.find(name, at + 1)) {
        std::size_t eq = at + name.size();
        if (eq < line.size() && line[eq] == '=') {
            std::string_view value = line.substr(eq + 1);
            // Without a closing character the value runs to the end of the line.
            value = value.substr(0, value.find_first_of("(),"));
            if (value.empty())
                return {AnimAttribute::State::Empty, {}};
            return {AnimAttribute::State::Present, value};
        }
    }
    return {};
}

std::optional<double> parseAnimNumber(std::string_view text) {
    text = numberText(text);
    // from_chars would also take "inf" and "nan", which are no positions or sizes.
    if (text.empty() || !(isDigit(text.front()) || text.front() == '-' || text.front() == '.'))
        return std::nullopt;
    // "-inf" gets past the check of the first character and parses, so only the finite test turns
    // it away.
    auto value = parseWhole(text, 0.0);
    if (!value || !std::isfinite(*value))
        return std::nullopt;
    return value;
}

// "3.0" is refused, because the parse stops at the point and text is left over.
std::optional<std::int64_t> parseAnimWholeNumber(std::string_view text) {
    text = numberText(text);
    return parseWhole(text, std::int64_t{0});
}

}  // namespace dz
