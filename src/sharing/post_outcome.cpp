/*
 * Turns a server's answer into a log line and an HTTP status into a text for the player.
 */
#include "sharing/post_outcome.h"

#include "sharing/localization.h"
#include "sharing/message_text.h"

namespace dz {

std::string loggedAnswer(const std::string& body) {
    if (body.size() <= MAX_LOGGED_ANSWER_BYTES) {
        return logEscaped(body);
    }
    // The cut counts bytes before escaping, so the logged text can be longer than the limit. A
    // body of 1500 bytes ends in "... (476 more bytes)".
    return logEscaped(std::string_view(body).substr(0, MAX_LOGGED_ANSWER_BYTES)) + "... (" +
           std::to_string(body.size() - MAX_LOGGED_ANSWER_BYTES) + " more bytes)";
}

std::string httpErrorText(int status, const std::string& language) {
    if (status == 404) {
        return getLocalizedMsg(ERR_SCREENSHOT_UPLOAD_HTTP_NOT_FOUND, language);
    }
    return getLocalizedMsgWithPlaceholders(ERR_SCREENSHOT_UPLOAD_UNKNOWN_HTTP, language,
                                           {{"%s", std::to_string(status)}});
}

}  // namespace dz
