#pragma once

#include <optional>
#include <string>
#include <vector>

namespace dz::feed {

// The ports of the game's two feeds, as a game started without other ports listens.
constexpr int TOUCH_PORT = 9090;
constexpr int ACCEL_PORT = 8080;

// One datagram and when to send it, in ms after the script's start.
struct Send {
    double timeMs;
    int port;
    std::string text;
};

// The touches and accelerometer samples of a runner script as the feeds' datagrams, at the
// script's times; `wait` moves the time on and every other command is the game's own business.
// Nothing (and `error` names the line) for a finger or sample command it cannot read.
std::optional<std::vector<Send>> planFeed(const std::string& script, std::string& error);

}  // namespace dz::feed
