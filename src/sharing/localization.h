#pragma once

#include <map>
#include <string>

namespace dz {

// Ids of the texts the app builds at run time: 1xx dialog words, 2xx errors of the two posts.
inline constexpr int UI_RETRY = 100;
inline constexpr int UI_CANCEL = 101;
inline constexpr int UI_ERROR = 102;
inline constexpr int ERR_SCREENSHOT_UPLOAD_NO_PATH_TO_IMAGE_FILE = 201;
inline constexpr int ERR_SCREENSHOT_UPLOAD_CANNOT_READ_IMAGE_FILE = 202;
inline constexpr int ERR_SCREENSHOT_UPLOAD_NO_CONNECTION_TO_SERVER = 203;
inline constexpr int ERR_SCREENSHOT_UPLOAD_HTTP_NOT_FOUND = 204;
inline constexpr int ERR_SCREENSHOT_UPLOAD_UNKNOWN_HTTP = 205;

// Id to the texts of one message by language code.
using MessageCatalogue = std::map<int, std::map<std::string, std::string>>;
const MessageCatalogue& localizedMessages();

// The text of `id` for the player's language: "*** STRING NOT FOUND ***" for an id not in the
// catalogue, the English text for a language it has no text for, and "***" before the English
// text where the language's text is empty.
std::string getLocalizedMsg(const MessageCatalogue& catalogue, int id, const std::string& language);
std::string getLocalizedMsg(int id, const std::string& language);

// Placeholder text to its replacement.
using Placeholders = std::map<std::string, std::string>;

// `text` read once from left to right, each placeholder replaced where it starts (the longest
// one where several do), the inserted text never read again; empty placeholders are ignored.
std::string fillPlaceholders(const std::string& text, const Placeholders& placeholders);

std::string getLocalizedMsgWithPlaceholders(int id, const std::string& language,
                                            const Placeholders& placeholders);

}  // namespace dz
