/*
 * Turns the command line into a ShareOptions, or into nothing and a message at the first argument
 * it cannot use. Options not given keep the defaults of the struct, and a repeated one overrides
 * the earlier value.
 */
#include "share_options.h"

#include <charconv>
#include <string_view>

namespace dz::share {

namespace {

// "ADDR:PORT"; an IPv6 address in brackets, as in "[::1]:8765".
bool parseListen(std::string_view text, ShareOptions& options) {
    // The last colon splits off the port, so "[::1]:8765" gives "[::1]" and "8765". Without
    // brackets, "::1:8765" leaves colons in the address and is refused below.
    auto colon = text.rfind(':');
    if (colon == std::string_view::npos || colon == 0) {
        return false;
    }
    std::string_view address = text.substr(0, colon), port = text.substr(colon + 1);
    if (address.front() == '[' && address.back() == ']') {
        address = address.substr(1, address.size() - 2);
    } else if (address.find(':') != std::string_view::npos) {
        return false;
    }
    int value = -1;
    // The number must fill the whole text: "80x" stops early, and an empty port is an error. Port
    // 0 is allowed and asks for any free one.
    auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), value);
    if (address.empty() || error != std::errc() || end != port.data() + port.size() || value < 0 ||
        value > 65535) {
        return false;
    }
    // Written only after all checks, so a refused value leaves the options as they were.
    options.address = std::string(address);
    options.port = value;
    return true;
}

}  // namespace

std::optional<ShareOptions> parseShareOptions(int argc, const char* const* argv,
                                              std::string& error) {
    ShareOptions options;
    for (int i = 1; i < argc; ++i) {
        std::string_view arg = argv[i];
        if (arg == "--version") {
            // Reading goes on, so a wrong option after --version is still an error.
            options.version = true;
            continue;
        }
        if (arg != "--listen" && arg != "--data") {
            error = "unknown option: " + std::string(arg);
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            error = std::string(arg) + " needs a value";
            return std::nullopt;
        }
        std::string_view value = argv[++i];
        if (arg == "--data") {
            if (value.empty()) {
                error = "--data needs a folder";
                return std::nullopt;
            }
            options.dataDir = std::string(value);
        } else if (!parseListen(value, options)) {
            error = "--listen needs ADDR:PORT: " + std::string(value);
            return std::nullopt;
        }
    }
    return options;
}

}  // namespace dz::share
