/*
 * Builds one JSON line per event from the wall clock, the engine's time and the key given to init,
 * and hands it to the file system to append; events logged before init carry an empty key.
 */
#include "platform/analytics.h"

#include <cstdio>

#include "platform/engine.h"
#include "platform/services.h"

namespace dz {

namespace {

// Returns the text quoted and escaped, so that a line break in a name cannot split the one-line
// record.
std::string jsonString(const std::string& s) {
    std::string out = "\"";
    // Unsigned, since a signed char would make UTF-8 bytes negative and send them into the control
    // character branch.
    for (unsigned char c : s) {
        switch (c) {
            case '"':
                out += "\\\"";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            default:
                if (c < 0x20) {
                    char buf[8];
                    std::snprintf(buf, sizeof buf, "\\u%04x", c);
                    out += buf;
                } else {
                    out += static_cast<char>(c);
                }
        }
    }
    return out + "\"";
}

}  // namespace

Analytics::Analytics(FileSystem& files, const WallClock& clock, const Engine& engine)
    : files_(files), clock_(clock), engine_(engine) {}

void Analytics::init(const std::string& applicationKey) {
    key_ = applicationKey;
}

void Analytics::logEvent(const std::string& name) {
    LocalTime t = clock_.localTime();
    char when[32];
    std::snprintf(when, sizeof when, "%04d-%02d-%02dT%02d:%02d:%02d", t.year, t.month, t.day,
                  t.hour, t.minute, t.second);
    char ms[32];
    // Rounded to a whole number, without an exponent.
    std::snprintf(ms, sizeof ms, "%.0f", engine_.now());
    files_.appendDocument(ANALYTICS_FILE, "{\"time\":\"" + std::string(when) + "\",\"ms\":" + ms +
                                              ",\"key\":" + jsonString(key_) +
                                              ",\"event\":" + jsonString(name) + "}\n");
}

void Analytics::retryUnwritten() {
    files_.retryUnwritten(ANALYTICS_FILE);
}

}  // namespace dz
