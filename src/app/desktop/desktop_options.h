#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/udp.h"

namespace dz::desktop {

// A wall-clock time as the player reads it.
struct ClockStart {
    int year = 0, month = 0, day = 0;
    int hour = 0, minute = 0, second = 0;
};

struct DesktopOptions {
    std::optional<std::string> documents;  // absent: the system's data folder for the game
    std::optional<std::string> assets;     // absent: the installed tree, or the build's
    std::string language;                  // empty: the system's
    std::string platform = "iPhone OS";
    bool timing = false;
    bool version = false;  // print the version and stop
    std::optional<std::string> record;
    // The wall clock reads this at the start and runs on game time, as while recording.
    std::optional<ClockStart> clock;
    bool simulator = false;                // report the environment "simulator": network feeds
    std::string feedListen = "127.0.0.1";  // the address the feeds listen on
    int touchPort = TOUCH_FEED_PORT;
    int accelPort = ACCEL_FEED_PORT;
};

inline constexpr const char* DESKTOP_USAGE =
    "usage: dezevod [--documents DIR] [--assets DIR] [--lang TEXT] [--platform ios|android]\n"
    "               [--timing] [--record FILE] [--clock \"YYYY-MM-DD HH:MM[:SS]\"] [--simulator]\n"
    "               [--feed-listen ADDR] [--touch-port PORT] [--accel-port PORT] [--version]\n";

// "YYYY-MM-DD HH:MM" or "YYYY-MM-DD HH:MM:SS", a real date and time; nothing otherwise.
std::optional<ClockStart> parseClockStart(std::string_view text);

// Nothing (and `error` says why) when the arguments are not understood.
std::optional<DesktopOptions> parseDesktopOptions(int argc, const char* const* argv,
                                                  std::string& error);

}  // namespace dz::desktop
