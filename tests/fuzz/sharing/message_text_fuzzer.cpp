// Arbitrary bytes as a player's message: the cleaned message is well-formed UTF-8 of at most
// 500 characters with no control character but the line feed, cleaning it again changes
// nothing, and its escaped form for a log line has no control byte at all.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "sharing/message_text.h"
#include "sharing/utf8.h"

namespace {

void check(bool ok) {
    if (!ok) {
        std::abort();
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string_view raw(reinterpret_cast<const char*>(data), size);
    const std::string clean = dz::cleanMessage(raw);
    check(dz::isUtf8(clean));
    check(dz::utf8Length(clean) <= dz::MAX_MESSAGE_CHARACTERS);
    for (std::size_t pos = 0; pos < clean.size();) {
        dz::Utf8Step step = dz::decodeUtf8(clean, pos);
        check(step.codePoint == '\n' || !dz::isControlCharacter(step.codePoint));
        pos += step.length;
    }
    check(dz::cleanMessage(clean) == clean);
    check(dz::repairUtf8(clean) == clean);
    check(dz::isUtf8(dz::repairUtf8(raw)));
    for (char c : dz::logEscaped(raw)) {
        auto b = static_cast<unsigned char>(c);
        check(b >= 0x20 && b != 0x7F);
    }
    return 0;
}
