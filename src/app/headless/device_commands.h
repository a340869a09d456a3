#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "platform/headless/headless_platform.h"

namespace dz::headless {

// The script's device commands besides the fingers: accelerometer samples (accel, hold), the
// open web view's URL reports (web), answers to the native alert (alert), the answer of the next
// HTTP request (http-answer) and the body of the last one (http-body), and whether captures
// fail (capture).
class DeviceCommands {
  public:
    explicit DeviceCommands(HeadlessPlatform& machine) : machine_(machine) {}
    static bool handles(std::string_view command);
    // What is wrong with the line, or nothing once it ran.
    std::optional<std::string> run(std::string_view command, std::string_view rest);

  private:
    std::optional<std::string> accel(std::string_view rest);
    std::optional<std::string> hold(std::string_view rest);
    std::optional<std::string> web(std::string_view rest);
    std::optional<std::string> alert(std::string_view rest);
    std::optional<std::string> httpAnswer(std::string_view rest);
    std::optional<std::string> httpBody(std::string_view rest);
    std::optional<std::string> capture(std::string_view rest);

    HeadlessPlatform& machine_;
};

}  // namespace dz::headless
