/*
 * Walks UTF-8 text one decoded step at a time, either to clean a message for posting or to escape
 * it for the log. Both loops rely on decodeUtf8() giving a length above zero, even for ill-formed
 * input.
 */
#include "sharing/message_text.h"

#include <cstdio>

#include "sharing/utf8.h"

namespace dz {

std::string cleanMessage(std::string_view raw) {
    std::string out;
    std::size_t characters = 0;
    for (std::size_t pos = 0; pos < raw.size() && characters < MAX_MESSAGE_CHARACTERS;) {
        Utf8Step step = decodeUtf8(raw, pos);
        if (!step.valid) {
            // An ill-formed step counts as one character towards the limit, while a dropped
            // control character counts as none: "a", tab, "b" becomes "ab" and uses two.
            appendUtf8(out, 0xFFFD);
            ++characters;
        } else if (step.codePoint == '\n' || !isControlCharacter(step.codePoint)) {
            out.append(raw.substr(pos, step.length));
            ++characters;
        }
        pos += step.length;
    }
    return out;
}

std::string logEscaped(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    char code[8];
    for (std::size_t pos = 0; pos < text.size();) {
        Utf8Step step = decodeUtf8(text, pos);
        if (!step.valid) {
            for (std::size_t i = 0; i < step.length; ++i) {
                std::snprintf(code, sizeof code, "\\x%02X",
                              static_cast<unsigned char>(text[pos + i]));
                out += code;
            }
        } else if (step.codePoint == '\\') {
            out += "\\\\";
        } else if (step.codePoint == '\n') {
            out += "\\n";
        } else if (step.codePoint == '\r') {
            out += "\\r";
        } else if (step.codePoint == '\t') {
            out += "\\t";
        } else if (isControlCharacter(step.codePoint)) {
            std::snprintf(code, sizeof code, step.codePoint < 0x80 ? "\\x%02X" : "\\u%04X",
                          static_cast<unsigned>(step.codePoint));
            out += code;
        } else {
            out.append(text.substr(pos, step.length));
        }
        pos += step.length;
    }
    return out;
}

}  // namespace dz
