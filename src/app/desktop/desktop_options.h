#pragma once

#include <optional>
#include <string>

#include "platform/udp.h"

namespace dz::desktop {

struct DesktopOptions {
    std::optional<std::string> documents;  // absent: the system's data folder for the game
    std::optional<std::string> assets;     // absent: the installed tree, or the build's
    std::string language;                  // empty: the system's
    std::string platform = "iPhone OS";
    bool timing = false;
    bool version = false;  // print the version and stop
    std::optional<std::string> record;
    bool simulator = false;                // report the environment "simulator": network feeds
    std::string feedListen = "127.0.0.1";  // the address the feeds listen on
    int touchPort = TOUCH_FEED_PORT;
    int accelPort = ACCEL_FEED_PORT;
};

inline constexpr const char* DESKTOP_USAGE =
    "usage: dezevod [--documents DIR] [--assets DIR] [--lang TEXT] [--platform ios|android]\n"
    "               [--timing] [--record FILE] [--simulator] [--feed-listen ADDR]\n"
    "               [--touch-port PORT] [--accel-port PORT] [--version]\n";

// Nothing (and `error` says why) when the arguments are not understood.
std::optional<DesktopOptions> parseDesktopOptions(int argc, const char* const* argv,
                                                  std::string& error);

}  // namespace dz::desktop
