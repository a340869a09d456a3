#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace dz {

// UTF-8 as the player's messages need it: what is well-formed, how long it is in characters,
// and how to mend what is not.

struct Utf8Step {
    char32_t codePoint = 0;  // U+FFFD for an ill-formed sequence
    std::size_t length = 1;  // bytes taken; an ill-formed sequence takes its longest valid start
    bool valid = false;
};

// The character that starts at `pos` (< text.size()). Overlong forms, surrogates and values past
// U+10FFFF are ill-formed.
Utf8Step decodeUtf8(std::string_view text, std::size_t pos);
void appendUtf8(std::string& out, char32_t codePoint);

bool isUtf8(std::string_view text);
// Characters, an ill-formed sequence counting as one.
std::size_t utf8Length(std::string_view text);

// `text` with each ill-formed sequence replaced by U+FFFD.
std::string repairUtf8(std::string_view text);

// C0 controls, DEL and C1 controls.
bool isControlCharacter(char32_t codePoint);

}  // namespace dz
