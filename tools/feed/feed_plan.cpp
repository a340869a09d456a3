/*
 * Turns a script of touch and motion commands, one per line, into a list of messages with a time
 * in milliseconds, a port and a text; nothing is sent or waited for here. A running clock stamps
 * the messages, and wait, tap, swipe and hold move it on, while the other commands use the current
 * time. The first line that cannot be read ends the plan with an error.
 */
#include "feed_plan.h"

#include <cmath>
#include <sstream>

namespace dz::feed {

namespace {

constexpr double FRAME_MS = 1000.0 / 60;
constexpr double HOLD_INTERVAL_MS = 20;  // the game's playing rate, 50 a second
constexpr int SCRIPT_FINGER = 100;       // the runner's id for fingers a script does not name

// A stream's default format keeps six significant digits and drops trailing zeros, so 5.0 becomes
// "5".
std::string number(double v) {
    std::ostringstream out;
    out << v;
    return out.str();
}

std::string touch(int id, double x, double y, const char* phase) {
    return std::to_string(id) + "|" + number(x) + "|" + number(y) + "|" + phase;
}

// Reads exactly six values, so a hold's seventh, its duration, is not sent.
std::string sample(const double* v) {
    std::string text;
    for (int i = 0; i < 6; ++i)
        text += number(v[i]) + "|";
    return text + "0";
}

bool readNumbers(std::istringstream& in, std::vector<double>& out) {
    double v;
    while (in >> v)
        out.push_back(v);
    // True when reading stopped at the end of the line, false when it stopped at something that is
    // no number, as in "10 x".
    return in.eof();
}

}  // namespace

std::optional<std::vector<Send>> planFeed(const std::string& script, std::string& error) {
    std::vector<Send> plan;
    double now = 0;
    std::istringstream lines(script);
    std::string line;
    for (int lineNo = 1; std::getline(lines, line); ++lineNo) {
        if (auto hash = line.find('#'); hash != std::string::npos)
            line.erase(hash);
        std::istringstream in(line);
        std::string command;
        if (!(in >> command))
            continue;
        auto bad = [&] {
            error = "line " + std::to_string(lineNo) + ": cannot read " + line;
            return std::nullopt;
        };
        if (command == "udp-touch" || command == "udp-accel") {
            std::string rest;
            // The rest of the line goes out unparsed, though anything from '#' on has already been
            // cut.
            std::getline(in >> std::ws, rest);
            plan.push_back({now, command == "udp-touch" ? TOUCH_PORT : ACCEL_PORT, rest});
            continue;
        }
        if (command == "touch") {
            int id;
            double x, y;
            std::string phase;
            if (!(in >> id >> x >> y >> phase))
                return bad();
            plan.push_back({now, TOUCH_PORT, touch(id, x, y, phase.c_str())});
            continue;
        }
        std::vector<double> v;
        if (command != "wait" && command != "tap" && command != "swipe" && command != "accel" &&
            command != "hold")
            continue;
        if (!readNumbers(in, v))
            return bad();
        if (command == "wait" && v.size() == 1) {
            now += v[0];
        } else if (command == "tap" && (v.size() == 2 || v.size() == 3)) {
            double ms = v.size() == 3 ? v[2] : 50;
            plan.push_back({now, TOUCH_PORT, touch(SCRIPT_FINGER, v[0], v[1], "began")});
            now += ms;
            plan.push_back({now, TOUCH_PORT, touch(SCRIPT_FINGER, v[0], v[1], "ended")});
        } else if (command == "swipe" && (v.size() == 5 || v.size() == 6)) {
            int id = v.size() == 6 ? static_cast<int>(v[5]) : SCRIPT_FINGER;
            double ms = v[4];
            plan.push_back({now, TOUCH_PORT, touch(id, v[0], v[1], "began")});
            // The end point is left to the "ended" message: a swipe of 40 ms moves at 16.7 and
            // 33.3, then ends at 40. With 0 ms the loop is skipped, so nothing divides by zero.
            for (double t = FRAME_MS; t < ms; t += FRAME_MS) {
                double f = t / ms;
                plan.push_back(
                    {now + t, TOUCH_PORT,
                     touch(id, v[0] + (v[2] - v[0]) * f, v[1] + (v[3] - v[1]) * f, "moved")});
            }
            now += ms;
            plan.push_back({now, TOUCH_PORT, touch(id, v[2], v[3], "ended")});
        } else if (command == "accel" && (v.size() == 3 || v.size() == 6)) {
            // With three numbers given, the last three are sent as 0.
            v.resize(6, 0);
            plan.push_back({now, ACCEL_PORT, sample(v.data())});
        } else if (command == "hold" && v.size() == 7) {
            // A hold of 50 ms sends samples at 0, 20 and 40, then the clock moves on by the full
            // 50.
            for (double t = 0; t < v[6]; t += HOLD_INTERVAL_MS)
                plan.push_back({now + t, ACCEL_PORT, sample(v.data())});
            now += v[6];
        } else {
            return bad();
        }
    }
    return plan;
}

}  // namespace dz::feed
