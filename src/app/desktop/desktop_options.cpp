#include "app/desktop/desktop_options.h"

#include <charconv>
#include <string_view>

namespace dz::desktop {

namespace {

std::optional<int> portNumber(std::string_view text) {
    int port = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    if (error != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

}  // namespace

std::optional<DesktopOptions> parseDesktopOptions(int argc, const char* const* argv,
                                                  std::string& error) {
    DesktopOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--timing") {
            options.timing = true;
            continue;
        }
        if (arg == "--simulator") {
            options.simulator = true;
            continue;
        }
        if (arg == "--version") {
            options.version = true;
            continue;
        }
        bool takesValue = arg == "--documents" || arg == "--assets" || arg == "--lang" ||
                          arg == "--record" || arg == "--platform" || arg == "--feed-listen" ||
                          arg == "--touch-port" || arg == "--accel-port";
        if (!takesValue) {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            error = std::string(arg) + " needs a value";
            return std::nullopt;
        }
        std::string value = argv[++i];
        if (arg == "--documents") {
            options.documents = value;
        } else if (arg == "--assets") {
            options.assets = value;
        } else if (arg == "--lang") {
            options.language = value;
        } else if (arg == "--record") {
            options.record = value;
        } else if (arg == "--feed-listen") {
            options.feedListen = value;
        } else if (arg == "--touch-port" || arg == "--accel-port") {
            auto port = portNumber(value);
            if (!port) {
                error = std::string(arg) + " needs a port from 1 to 65535";
                return std::nullopt;
            }
            (arg == "--touch-port" ? options.touchPort : options.accelPort) = *port;
        } else if (value == "ios" || value == "android") {
            options.platform = value == "ios" ? "iPhone OS" : "Android";
        } else {
            error = "--platform needs ios or android";
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace dz::desktop
