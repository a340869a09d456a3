#include "platform/qt/recorder.h"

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

}  // namespace

void Recorder::begin(const DeviceInfo& device, const LocalTime& t) {
    out_ << "# recorded by dezevod\n";
    out_ << "platform " << (device.platformName() == "Android" ? "android" : "ios") << '\n';
    out_ << "simulator " << (device.environment() == "simulator" ? "on" : "off") << '\n';
    out_ << "lang " << device.language() << '\n';
    out_ << "device-name " << device.name() << '\n';
    char clock[40];
    std::snprintf(clock, sizeof clock, "clock %04d-%02d-%02d %02d:%02d:%02d", t.year, t.month,
                  t.day, t.hour, t.minute, t.second);
    out_ << clock << '\n' << "start\n";
    out_.flush();
}

void Recorder::waitUntil(double now) {
    if (now > last_ && !ended_) {
        out_ << "wait " << number(now - last_) << '\n';
        last_ = now;
    }
}

void Recorder::touch(double now, const TouchEvent& e) {
    if (ended_)
        return;
    waitUntil(now);
    out_ << "touch " << e.id << ' ' << number(e.x) << ' ' << number(e.y) << ' '
         << touchPhaseName(e.phase) << '\n';
}

void Recorder::accel(double now, const AccelSample& s) {
    if (ended_)
        return;
    waitUntil(now);
    out_ << "accel " << number(s.xGravity) << ' ' << number(s.yGravity) << ' ' << number(s.zGravity)
         << ' ' << number(s.xInstant) << ' ' << number(s.yInstant) << ' ' << number(s.zInstant)
         << '\n';
}

void Recorder::system(double now, SystemEvent e) {
    std::string_view word = systemWord(e);
    if (word.empty() || ended_)
        return;
    waitUntil(now);
    out_ << "system " << word << '\n';
    out_.flush();
}

void Recorder::memoryWarning(double now) {
    if (ended_)
        return;
    waitUntil(now);
    out_ << "memory-warning\n";
}

void Recorder::end(double now) {
    if (ended_)
        return;
    waitUntil(now);
    ended_ = true;
    out_ << "quit\n";
    out_.flush();
}

}  // namespace dz::qt
