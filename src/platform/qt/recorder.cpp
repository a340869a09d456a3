#include "platform/qt/recorder.h"

#include <cmath>
#include <cstdio>
#include <string_view>

namespace dz::qt {

namespace {

// Enough digits that the replay lands on the same microsecond.
std::string number(double v) {
    char buf[48];
    std::snprintf(buf, sizeof buf, "%.6f", v);
    std::string s = buf;
    s.erase(s.find_last_not_of('0') + 1);
    if (s.back() == '.')
        s.pop_back();
    return s == "-0" ? "0" : s;
}

std::string_view systemWord(SystemEvent e) {
    switch (e) {
        case SystemEvent::ApplicationSuspend:
            return "suspend";
        case SystemEvent::ApplicationResume:
            return "resume";
        case SystemEvent::ApplicationExit:
            return "exit";
        case SystemEvent::ApplicationStart:
            break;
    }
    return {};
}

// Whether a script line carries the text unchanged: the runner cuts comments and lines and trims
// the blanks around a command's text. No datagram a feed takes holds any of these.
bool fitsOnALine(std::string_view text) {
    constexpr std::string_view blanks = " \t\r";
    return text.find_first_of("#\n\r") == text.npos &&
           (text.empty() ||
            (blanks.find(text.front()) == blanks.npos && blanks.find(text.back()) == blanks.npos));
}

}  // namespace

void Recorder::line(std::string text) {
    // A line feed in a device's name or language would split its line in two.
    for (char& c : text) {
        if (c == '\n' || c == '\r')
            c = ' ';
    }
    text += '\n';
    out_.write(text.data(), static_cast<std::streamsize>(text.size()));
    out_.flush();
}

void Recorder::begin(const DeviceInfo& device, const LocalTime& t) {
    line("# recorded by dezevod");
    line(std::string("platform ") + (device.platformName() == "Android" ? "android" : "ios"));
    line(std::string("simulator ") + (device.environment() == "simulator" ? "on" : "off"));
    line("lang " + device.language());
    line("device-name " + device.name());
    char clock[40];
    std::snprintf(clock, sizeof clock, "clock %04d-%02d-%02d %02d:%02d:%02d", t.year, t.month,
                  t.day, t.hour, t.minute, t.second);
    line(clock);
    line("start");
}

void Recorder::waitUntil(double now) {
    if (now > last_ && !ended_) {
        line("wait " + number(now - last_));
        last_ = now;
    }
}

void Recorder::touch(double now, const TouchEvent& e) {
    if (ended_)
        return;
    waitUntil(now);
    line("touch " + std::to_string(e.id) + ' ' + number(e.x) + ' ' + number(e.y) + ' ' +
         std::string(touchPhaseName(e.phase)));
}

void Recorder::accel(double now, const AccelSample& s) {
    if (ended_)
        return;
    waitUntil(now);
    line("accel " + number(s.xGravity) + ' ' + number(s.yGravity) + ' ' + number(s.zGravity) + ' ' +
         number(s.xInstant) + ' ' + number(s.yInstant) + ' ' + number(s.zInstant));
}

void Recorder::system(double now, SystemEvent e) {
    std::string_view word = systemWord(e);
    if (word.empty() || ended_)
        return;
    waitUntil(now);
    line("system " + std::string(word));
}

void Recorder::memoryWarning(double now) {
    if (ended_)
        return;
    waitUntil(now);
    line("memory-warning");
}

void Recorder::datagram(double now, int port, const std::string& text) {
    const char* command = port == TOUCH_FEED_PORT   ? "udp-touch"
                          : port == ACCEL_FEED_PORT ? "udp-accel"
                                                    : nullptr;
    if (!command || ended_ || !fitsOnALine(text))
        return;
    // The feed read it on the frame at `now`, so it came in before that frame: the replay hands
    // it over in the last whole microsecond before, and the same frame reads it.
    waitUntil((std::ceil(now * 1000) - 1) / 1000);
    line(std::string(command) + (text.empty() ? "" : " " + text));
}

void Recorder::end(double now) {
    if (ended_)
        return;
    waitUntil(now);
    ended_ = true;
    line("quit");
}

}  // namespace dz::qt
