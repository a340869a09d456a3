#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

#include "platform/geometry.h"
#include "platform/headless/headless_platform.h"

namespace dz::headless {

// The script's finger commands (touch, tap and swipe) and the simulator feeds' datagrams.
class InputCommands {
  public:
    explicit InputCommands(HeadlessPlatform& machine) : machine_(machine) {}
    static bool handles(std::string_view command);
    // What is wrong with the line, or nothing once it ran.
    std::optional<std::string> run(std::string_view command, std::string_view rest);

  private:
    std::optional<std::string> touch(std::string_view rest);
    std::optional<std::string> tap(std::string_view rest);
    std::optional<std::string> swipe(std::string_view rest);
    void send(int id, Point at, TouchPhase phase);
    int freeFinger();

    HeadlessPlatform& machine_;
    std::map<int, Point> down_;  // where each finger that is down went down
};

}  // namespace dz::headless
