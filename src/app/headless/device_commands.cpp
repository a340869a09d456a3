#include "app/headless/device_commands.h"

#include <algorithm>
#include <vector>

#include "app/headless/script_words.h"

namespace dz::headless {

namespace {

// Reads `count` numbers from `words`, starting at `first`; false when one is not a number.
bool readNumbers(const std::vector<std::string_view>& words, std::size_t first, std::size_t count,
                 double* out) {
    for (std::size_t i = 0; i < count; ++i) {
        auto value = parseNumber(words[first + i]);
        if (!value) {
            return false;
        }
        out[i] = *value;
    }
    return true;
}

AccelSample sampleOf(const double* v, double deltaTime) {
    AccelSample s;
    s.xGravity = v[0];
    s.yGravity = v[1];
    s.zGravity = v[2];
    s.xInstant = v[3];
    s.yInstant = v[4];
    s.zInstant = v[5];
    s.deltaTime = deltaTime;
    return s;
}

}  // namespace

bool DeviceCommands::handles(std::string_view command) {
    return command == "accel" || command == "hold" || command == "web" || command == "alert";
}

std::optional<std::string> DeviceCommands::run(std::string_view command, std::string_view rest) {
    if (command == "accel") {
        return accel(rest);
    }
    if (command == "hold") {
        return hold(rest);
    }
    if (command == "web") {
        return web(rest);
    }
    return alert(rest);
}

std::optional<std::string> DeviceCommands::accel(std::string_view rest) {
    auto w = splitWords(rest);
    double v[6] = {0, 0, 0, 0, 0, 0};
    if ((w.size() != 3 && w.size() != 6) || !readNumbers(w, 0, w.size(), v)) {
        return "accel needs GX GY GZ [IX IY IZ]: " + std::string(rest);
    }
    double hz = machine_.engine.accelerometerInterval();
    machine_.engine.dispatchAccelerometer(sampleOf(v, hz > 0 ? 1 / hz : 0));
    return std::nullopt;
}

std::optional<std::string> DeviceCommands::hold(std::string_view rest) {
    auto w = splitWords(rest);
    double v[7];
    if (w.size() != 7 || !readNumbers(w, 0, 7, v) || v[6] < 0) {
        return "hold needs GX GY GZ IX IY IZ MS: " + std::string(rest);
    }
    if (auto tooLong = durationTooLong("hold", v[6], rest)) {
        return tooLong;
    }
    Engine& engine = machine_.engine;
    const double end = engine.now() + v[6];
    // The game may change the rate while the samples come, so it is read for every one.
    while (engine.now() < end) {
        double hz = std::max(1.0, engine.accelerometerInterval());
        engine.dispatchAccelerometer(sampleOf(v, 1 / hz));
        machine_.wait(std::min(1000 / hz, end - engine.now()));
    }
    return std::nullopt;
}

std::optional<std::string> DeviceCommands::web(std::string_view rest) {
    if (rest.empty() || rest.find_first_of(" \t") != std::string_view::npos) {
        return "web needs one URL: " + std::string(rest);
    }
    if (!machine_.webView.isOpen()) {
        return "web: no web view is open";
    }
    machine_.webView.report(std::string(rest));
    return std::nullopt;
}

std::optional<std::string> DeviceCommands::alert(std::string_view rest) {
    std::optional<int> button = rest == "dismiss" ? std::optional<int>(0) : parseInt(rest);
    if (!button || *button < 0 || (*button == 0 && rest != "dismiss")) {
        return "alert needs a button number from 1 or dismiss: " + std::string(rest);
    }
    if (!machine_.alert.isOpen()) {
        return "alert: no alert is open";
    }
    if (*button > static_cast<int>(machine_.alert.buttons.size())) {
        return "alert: the alert has no button " + std::string(rest);
    }
    machine_.alert.answer(*button);
    return std::nullopt;
}

}  // namespace dz::headless
