#pragma once

#include <cstddef>
#include <string>

namespace dz {

// The longest part of a server's answer that goes into one log line.
inline constexpr std::size_t MAX_LOGGED_ANSWER_BYTES = 1024;

// The answer's body for a log line: at most MAX_LOGGED_ANSWER_BYTES of it, escaped, with the
// number of bytes left out when it was longer.
std::string loggedAnswer(const std::string& body);

// The error text for an answer other than 200: the not-found text for 404, else the unknown
// error text with the status in decimal, in the player's language.
std::string httpErrorText(int status, const std::string& language);

}  // namespace dz
