#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

namespace dz {

// The pieces of the animation data format, apart from what the lines build.

// The lines of a file: split at line feeds; a last piece after the final line feed counts
// unless it is a single character; a file without line feeds is one line.
std::vector<std::string_view> splitAnimDataLines(std::string_view text);

enum class AnimLineKind { Timeline, Layer, Add, Frame, Return, Other };

struct AnimLine {
    AnimLineKind kind = AnimLineKind::Other;
    // The variable the line defines or works on; for a return line the one it names (empty when
    // it names none).
    std::string_view variable;
};

AnimLine classifyAnimLine(std::string_view line);

// An attribute is the first "name=" in the line; its value runs to the next "(", ")" or ",".
struct AnimAttribute {
    enum class State { Absent, Empty, Present };
    State state = State::Absent;
    std::string_view value;
};

AnimAttribute findAnimAttribute(std::string_view line, std::string_view name);

// A finite decimal number, blanks around it allowed.
std::optional<double> parseAnimNumber(std::string_view text);
// A whole decimal number, blanks around it allowed.
std::optional<std::int64_t> parseAnimWholeNumber(std::string_view text);

}  // namespace dz
