/*
 * Reads a script into a list of timed steps and plays that list from one single-shot timer.
 * Parsing keeps a running time in milliseconds and stamps each step with it. Playback walks the
 * list with one index: each timer shot sends out what is due, then waits for the next step or the
 * end. Step times are compared directly with the sinks' clock, so the script's zero is that
 * clock's zero, not the moment playback starts.
 */
#include "platform/qt/replayer.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
#include <sstream>

#include "platform/engine.h"

namespace dz::qt {

namespace {

constexpr double TAP_MS = 50;

// Commands of a headless run that have no part in a real window.
const std::set<std::string> SETUP = {"platform", "simulator", "lang",   "device-name",   "clock",
                                     "start",    "dump",      "system", "memory-warning"};

// The event's time is left unset here; next() fills it in when the event is sent.
TouchEvent touchAt(int id, double x, double y, TouchPhase phase, Point start) {
    TouchEvent e;
    e.id = id;
    e.x = x;
    e.y = y;
    e.phase = phase;
    e.xStart = start.x;
    e.yStart = start.y;
    return e;
}

}  // namespace

// One bad line gives up the whole script, and `endAt` is then not written.
std::optional<std::vector<Replayer::Step>> Replayer::parse(std::istream& script, double& endAt,
                                                           std::string& error) {
    std::vector<Step> steps;
    std::map<int, Point> starts;  // where each finger went down
    double t = 0;
    std::string line;
    for (int number = 1; std::getline(script, line); ++number) {
        if (auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream in(line);
        std::string word;
        if (!(in >> word) || SETUP.count(word))
            continue;
        auto bad = [&] {
            error = "line " + std::to_string(number) + ": " + line;
            return std::nullopt;
        };
        if (word == "quit")
            break;
        if (word == "wait") {
            double ms = 0;
            if (!(in >> ms) || ms < 0)
                return bad();
            t += ms;
        } else if (word == "touch") {
            int id = 0;
            double x = 0, y = 0;
            std::string phaseName;
            TouchPhase phase{};
            if (!(in >> id >> x >> y >> phaseName) || !parseTouchPhase(phaseName, phase))
                return bad();
            if (phase == TouchPhase::Began)
                starts[id] = {x, y};
            // A finger with no earlier Began starts where it is now. Its entry stays after it
            // lifts, until the next Began replaces it.
            Point start = starts.count(id) ? starts[id] : Point{x, y};
            steps.push_back({t, touchAt(id, x, y, phase, start), {}});
        } else if (word == "tap") {
            // When the line ends before the duration, ms stays TAP_MS: a tap at 100 begins at 100
            // and ends at 150.
            double x = 0, y = 0, ms = TAP_MS;
            if (!(in >> x >> y))
                return bad();
            in >> ms;
            steps.push_back({t, touchAt(1, x, y, TouchPhase::Began, {x, y}), {}});
            t += ms;
            steps.push_back({t, touchAt(1, x, y, TouchPhase::Ended, {x, y}), {}});
        } else if (word == "swipe") {
            double x1 = 0, y1 = 0, x2 = 0, y2 = 0, ms = 0;
            int id = 1;
            if (!(in >> x1 >> y1 >> x2 >> y2 >> ms))
                return bad();
            in >> id;
            steps.push_back({t, touchAt(id, x1, y1, TouchPhase::Began, {x1, y1}), {}});
            // At least one move, so a swipe of 0 ms still gets its Ended. With 4 moves, k is 0.25,
            // 0.5, 0.75 and 1, which puts the last step on the target at t + ms.
            int moves = std::max(1, static_cast<int>(std::lround(ms / FRAME_PERIOD_MS)));
            for (int i = 1; i <= moves; ++i) {
                double k = double(i) / moves;
                steps.push_back(
                    {t + ms * k,
                     touchAt(id, x1 + (x2 - x1) * k, y1 + (y2 - y1) * k,
                             i == moves ? TouchPhase::Ended : TouchPhase::Moved, {x1, y1}),
                     {}});
            }
            t += ms;
        } else if (word == "accel") {
            AccelSample s;
            if (!(in >> s.xGravity >> s.yGravity >> s.zGravity))
                return bad();
            in >> s.xInstant >> s.yInstant >> s.zInstant;
            steps.push_back({t, {}, s});
        } else {
            return bad();
        }
    }
    endAt = t;
    return steps;
}

Replayer::Replayer(std::vector<Step> steps, double endAt, Sinks sinks)
    : steps_(std::move(steps)), endAt_(endAt), sinks_(std::move(sinks)) {
    timer_.setSingleShot(true);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, &Replayer::next);
}

void Replayer::start() {
    next();
}

void Replayer::next() {
    // Read once, so the steps sent in one pass carry the same time, late ones included.
    double now = sinks_.now();
    for (; index_ < steps_.size() && steps_[index_].at <= now; ++index_) {
        const Step& s = steps_[index_];
        if (s.touch) {
            TouchEvent e = *s.touch;
            e.time = now;
            sinks_.touch(e);
        } else if (s.accel) {
            sinks_.accel(*s.accel);
        }
    }
    double due = index_ < steps_.size() ? steps_[index_].at : endAt_;
    if (index_ == steps_.size() && now >= endAt_) {
        sinks_.end();
        return;
    }
    // Rounded up to the timer's whole milliseconds: 10.4 ms to go becomes 11, as 10 would wake
    // before the step is due.
    timer_.start(std::max(0, static_cast<int>(std::ceil(due - now))));
}

}  // namespace dz::qt
