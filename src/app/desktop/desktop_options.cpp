/*
 * Turns the command line into DesktopOptions in one pass, stopping at the first argument it cannot
 * accept with a message in `error`. Ports and clock times go through strict helpers that accept a
 * text only if all of it fits, so a half-read number never reaches the options.
 */
#include "app/desktop/desktop_options.h"

#include <charconv>
#include <string_view>

namespace dz::desktop {

namespace {

std::optional<int> portNumber(std::string_view text) {
    int port = 0;
    auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), port);
    // The end check refuses trailing text such as "80x"; a number too large for int comes back as
    // an error.
    if (error != std::errc() || end != text.data() + text.size() || port < 1 || port > 65535)
        return std::nullopt;
    return port;
}

// Reads exactly `digits` decimal digits at `at`, within [low, high].
bool readField(std::string_view text, std::size_t at, std::size_t digits, int low, int high,
               int& out) {
    if (at + digits > text.size())
        return false;
    // The digits are checked first because from_chars would accept a minus sign or stop early at
    // another character. After this loop its result needs no check.
    for (std::size_t i = at; i < at + digits; ++i) {
        if (text[i] < '0' || text[i] > '9')
            return false;
    }
    std::from_chars(text.data() + at, text.data() + at + digits, out);
    return out >= low && out <= high;
}

// `month` must be 1 to 12, as it indexes the table. 2000 is a leap year, 1900 is not.
int daysInMonth(int year, int month) {
    static constexpr int DAYS[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : DAYS[month - 1];
}

}  // namespace

std::optional<ClockStart> parseClockStart(std::string_view text) {
    ClockStart t;
    // The length comes first: it makes the fixed positions below valid to read. 16 characters end
    // at the minutes, 19 include the seconds.
    if (text.size() != 16 && text.size() != 19)
        return std::nullopt;
    if (text[4] != '-' || text[7] != '-' || text[10] != ' ' || text[13] != ':')
        return std::nullopt;
    if (!readField(text, 0, 4, 1, 9999, t.year) || !readField(text, 5, 2, 1, 12, t.month) ||
        !readField(text, 8, 2, 1, 31, t.day) || !readField(text, 11, 2, 0, 23, t.hour) ||
        !readField(text, 14, 2, 0, 59, t.minute))
        return std::nullopt;
    // Needs the year and month already checked above. 2026-02-29 passes the range 1 to 31 but
    // stops here, as that February has 28 days.
    if (t.day > daysInMonth(t.year, t.month))
        return std::nullopt;
    if (text.size() == 19 && (text[16] != ':' || !readField(text, 17, 2, 0, 59, t.second)))
        return std::nullopt;
    return t;
}

std::optional<DesktopOptions> parseDesktopOptions(int argc, const char* const* argv,
                                                  std::string& error) {
    DesktopOptions options;
    // Starts at 1 to skip the program's name. A repeated option overwrites the earlier value.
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
        // This list and the chain below must name the same options: what the chain does not name
        // ends up in its last branches and is read as a --platform value.
        bool takesValue = arg == "--documents" || arg == "--assets" || arg == "--lang" ||
                          arg == "--record" || arg == "--platform" || arg == "--feed-listen" ||
                          arg == "--touch-port" || arg == "--accel-port" || arg == "--clock";
        if (!takesValue) {
            error = "unknown option " + std::string(arg);
            return std::nullopt;
        }
        if (i + 1 >= argc) {
            error = std::string(arg) + " needs a value";
            return std::nullopt;
        }
        // The next argument is taken as it stands, even if it looks like an option: "--lang
        // --timing" sets the language to "--timing". `arg` still views the option's name.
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
        } else if (arg == "--clock") {
            options.clock = parseClockStart(value);
            if (!options.clock) {
                error = "--clock needs a time like \"2026-06-01 11:57:00\"";
                return std::nullopt;
            }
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
