#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dz {

// The longest message a player can post, in characters.
inline constexpr std::size_t MAX_MESSAGE_CHARACTERS = 500;

// The player's message as it may be posted: ill-formed UTF-8 replaced by U+FFFD, NUL and every
// control character but the line feed dropped, cut after MAX_MESSAGE_CHARACTERS characters.
std::string cleanMessage(std::string_view raw);

// `text` fit for one console line: backslash, control characters and ill-formed bytes written
// as escapes ("\n", "\r", "\t", "\\", "\xNN", "\u0085"), everything else as it is.
std::string logEscaped(std::string_view text);

}  // namespace dz
