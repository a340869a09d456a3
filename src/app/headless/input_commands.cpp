/*
 * Turns the script's finger lines into touch events for the engine, and its datagram lines into
 * deliveries on the headless network. The finger commands all go through send(), which remembers
 * in down_ where each finger went down, so one line can put a finger down and a later one move or
 * lift it. Tap and swipe also let engine time pass between their events.
 */
#include "app/headless/input_commands.h"

#include <algorithm>
#include <vector>

#include "app/headless/script_words.h"
#include "input/feeds_accelerometer.h"
#include "input/feeds_touch.h"

namespace dz::headless {

namespace {

constexpr double DEFAULT_TAP_MS = 50;
constexpr int FIRST_SCRIPT_FINGER = 100;  // ids of fingers the script does not name

}  // namespace

bool InputCommands::handles(std::string_view command) {
    return command == "touch" || command == "tap" || command == "swipe" || command == "udp-touch" ||
           command == "udp-accel";
}

std::optional<std::string> InputCommands::run(std::string_view command, std::string_view rest) {
    if (command == "touch") {
        return touch(rest);
    }
    if (command == "tap") {
        return tap(rest);
    }
    // A datagram for a port nobody listens on is lost, as on a network.
    if (command == "udp-touch") {
        machine_.network.deliver(TouchSimulator::PORT, std::string(rest));
        return std::nullopt;
    }
    if (command == "udp-accel") {
        machine_.network.deliver(AccelerometerSimulator::PORT, std::string(rest));
        return std::nullopt;
    }
    // Whatever was not matched above is run as a swipe, so run() must only get names that
    // handles() accepts.
    return swipe(rest);
}

void InputCommands::send(int id, Point at, TouchPhase phase) {
    if (phase == TouchPhase::Began) {
        down_[id] = at;
    }
    // A finger that moves or ends without having begun uses its own point as the start.
    Point start = down_.contains(id) ? down_[id] : at;
    machine_.engine.dispatchTouch({id, at.x, at.y, phase, start.x, start.y, machine_.engine.now()});
    // Forgotten only after the dispatch, so the last event still carries the start: a finger down
    // at 10,10 and lifted at 60,10 ends with start 10,10.
    if (phase == TouchPhase::Ended || phase == TouchPhase::Cancelled) {
        down_.erase(id);
    }
}

int InputCommands::freeFinger() {
    // The first id from 100 up that is not down. If touch lines hold 100 and 101, the next tap
    // uses 102.
    int id = FIRST_SCRIPT_FINGER;
    while (down_.contains(id)) {
        ++id;
    }
    return id;
}

std::optional<std::string> InputCommands::touch(std::string_view rest) {
    auto w = splitWords(rest);
    std::optional<int> id;
    std::optional<double> x, y;
    TouchPhase phase{};
    if (w.size() != 4 || !(id = parseInt(w[0])) || !(x = parseNumber(w[1])) ||
        !(y = parseNumber(w[2])) || !parseTouchPhase(w[3], phase)) {
        return "touch needs ID X Y began|moved|ended|cancelled: " + std::string(rest);
    }
    send(*id, {*x, *y}, phase);
    return std::nullopt;
}

std::optional<std::string> InputCommands::tap(std::string_view rest) {
    auto w = splitWords(rest);
    // The default stays when the line has two words; the third is parsed only if it is there.
    std::optional<double> x, y, ms = DEFAULT_TAP_MS;
    if ((w.size() != 2 && w.size() != 3) || !(x = parseNumber(w[0])) || !(y = parseNumber(w[1])) ||
        (w.size() == 3 && !(ms = parseNumber(w[2]))) || *ms < 0) {
        return "tap needs X Y [MS]: " + std::string(rest);
    }
    if (auto tooLong = durationTooLong("tap", *ms, rest)) {
        return tooLong;
    }
    const int id = freeFinger();
    send(id, {*x, *y}, TouchPhase::Began);
    machine_.wait(*ms);
    send(id, {*x, *y}, TouchPhase::Ended);
    return std::nullopt;
}

std::optional<std::string> InputCommands::swipe(std::string_view rest) {
    auto w = splitWords(rest);
    std::optional<double> values[5];
    bool ok = w.size() == 5 || w.size() == 6;
    for (std::size_t i = 0; ok && i < 5; ++i) {
        ok = (values[i] = parseNumber(w[i])).has_value();
    }
    // Without a sixth word a free finger is picked. A sixth word that is not a whole number leaves
    // `id` empty and the line is refused.
    std::optional<int> id = ok && w.size() == 6 ? parseInt(w[5]) : std::optional<int>(freeFinger());
    // The time must be above zero because the progress below is divided by it.
    if (!ok || !id || *values[4] <= 0) {
        return "swipe needs X1 Y1 X2 Y2 MS [ID]: " + std::string(rest);
    }
    if (auto tooLong = durationTooLong("swipe", *values[4], rest)) {
        return tooLong;
    }
    const Point from{*values[0], *values[1]}, to{*values[2], *values[3]};
    const double ms = *values[4];
    Engine& engine = machine_.engine;
    const double t0 = engine.now();
    send(*id, from, TouchPhase::Began);
    while (engine.now() < t0 + ms) {
        // One move for each frame, with the last step cut to the end of the swipe. From x 0 to 200
        // in 100 ms, a frame at 25 ms gives f = 0.25 and x = 50. The final move is at f = 1, and
        // the finger is then lifted at the same point.
        engine.advanceTo(std::min(t0 + ms, engine.nextFrameTime()));
        const double f = std::min(1.0, (engine.now() - t0) / ms);
        send(*id, {from.x + (to.x - from.x) * f, from.y + (to.y - from.y) * f}, TouchPhase::Moved);
    }
    send(*id, to, TouchPhase::Ended);
    return std::nullopt;
}

}  // namespace dz::headless
