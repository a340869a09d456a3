/*
 * Carries out the script's device lines by acting directly on the parts of the headless machine:
 * engine, web view, alert, HTTP and capture. run() picks a method by the command's name and
 * expects a name that handles() accepts. Each method checks its words before it touches the
 * machine and returns an error text, or nothing once the line has run, so a line refused here
 * changes nothing. The hold command is the one that waits on the engine's clock between its steps.
 */
#include "app/headless/device_commands.h"

#include <algorithm>
#include <iostream>
#include <limits>
#include <vector>

#include "app/headless/script_words.h"
#include "sharing/message_text.h"

namespace dz::headless {

namespace {

// A sample's value: any number, also "nan" and "inf" (either sign), so that scripts can send
// what a broken sensor sends.
std::optional<double> parseSampleValue(std::string_view text) {
    if (auto value = parseNumber(text)) {
        return value;
    }
    // Reached when the text is not a plain number. One leading sign is cut off before the word is
    // compared, so "-inf" becomes "inf" with negative set, while a lone "-" leaves an empty word
    // and is refused.
    bool negative = !text.empty() && text.front() == '-';
    std::string_view word =
        negative || (!text.empty() && text.front() == '+') ? text.substr(1) : text;
    if (word == "nan") {
        return negative ? -std::numeric_limits<double>::quiet_NaN()
                        : std::numeric_limits<double>::quiet_NaN();
    }
    if (word == "inf") {
        return negative ? -std::numeric_limits<double>::infinity()
                        : std::numeric_limits<double>::infinity();
    }
    return std::nullopt;
}

// Reads `count` sample values from `words`; false when one is not a value.
bool readSampleValues(const std::vector<std::string_view>& words, std::size_t count, double* out) {
    // The caller makes sure that `words` and `out` both have room for `count` entries. On failure
    // `out` may be partly filled: "1 2 x" stores 1 and 2 before it returns false, so callers drop
    // the array.
    for (std::size_t i = 0; i < count; ++i) {
        auto value = parseSampleValue(words[i]);
        if (!value) {
            return false;
        }
        out[i] = *value;
    }
    return true;
}

// `v` must hold six values, gravity first and then the instant part. `deltaTime` is in seconds.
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
    return command == "accel" || command == "hold" || command == "web" || command == "alert" ||
           command == "http-answer" || command == "http-body" || command == "capture";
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
    if (command == "http-answer") {
        return httpAnswer(rest);
    }
    if (command == "http-body") {
        return httpBody(rest);
    }
    if (command == "capture") {
        return capture(rest);
    }
    // Taken by elimination, so a command added to handles() needs its own branch above or it will
    // be run as an alert.
    return alert(rest);
}

std::optional<std::string> DeviceCommands::accel(std::string_view rest) {
    auto w = splitWords(rest);
    // The zeros matter for the short form: with three words only the gravity part is read and the
    // instant part stays 0.
    double v[6] = {0, 0, 0, 0, 0, 0};
    // The word count is tested first, so readSampleValues() never gets a count above the six
    // places in `v`.
    if ((w.size() != 3 && w.size() != 6) || !readSampleValues(w, w.size(), v)) {
        return "accel needs GX GY GZ [IX IY IZ]: " + std::string(rest);
    }
    // The value is used as a rate: 50 gives a deltaTime of 0.02. A rate of 0 would divide by zero,
    // so the sample then carries 0.
    double hz = machine_.engine.accelerometerInterval();
    machine_.engine.dispatchAccelerometer(sampleOf(v, hz > 0 ? 1 / hz : 0));
    return std::nullopt;
}

std::optional<std::string> DeviceCommands::hold(std::string_view rest) {
    auto w = splitWords(rest);
    double v[6];
    std::optional<double> ms;
    // All six values are required here, which is why `v` needs no starting values. The assignment
    // to `ms` runs only after the count is known to be seven.
    if (w.size() != 7 || !readSampleValues(w, 6, v) || !(ms = parseNumber(w[6])) || *ms < 0) {
        return "hold needs GX GY GZ IX IY IZ MS: " + std::string(rest);
    }
    if (auto tooLong = durationTooLong("hold", *ms, rest)) {
        return tooLong;
    }
    Engine& engine = machine_.engine;
    const double end = engine.now() + *ms;
    // The game may change the rate while the samples come, so it is read for every one.
    while (engine.now() < end) {
        // At least one sample a second, which also keeps the division from a zero rate. At 50 a
        // second the step is 20 ms, so a hold of 50 ms sends samples at 0, 20 and 40 ms and waits
        // only 10 ms after the last. A hold of 0 ms sends none.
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
    // Buttons count from 1 and 0 stands for dismissing. A typed "0" is refused below, so only the
    // word itself dismisses the alert.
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

std::optional<std::string> DeviceCommands::httpAnswer(std::string_view rest) {
    if (rest == "none") {
        machine_.http.nextResponse = {};
        return std::nullopt;
    }
    auto space = rest.find(' ');
    // Without a space, substr() takes the whole text as the status. "200 a b" gives status 200 and
    // body "a b"; "204" gives an empty body.
    auto status = parseInt(rest.substr(0, space));
    if (!status || *status < 100 || *status > 999) {
        return "http-answer needs STATUS [BODY] or none: " + std::string(rest);
    }
    machine_.http.nextResponse.status = *status;
    machine_.http.nextResponse.body =
        space == std::string_view::npos ? std::string() : std::string(rest.substr(space + 1));
    // An error left in the prepared response would otherwise stay beside the new status.
    machine_.http.nextResponse.error.clear();
    return std::nullopt;
}

// One "http-body" line per line of the body, escaped so that every byte shows.
std::optional<std::string> DeviceCommands::httpBody(std::string_view rest) {
    if (!rest.empty()) {
        return "http-body takes no arguments";
    }
    if (machine_.http.requests.empty()) {
        return "http-body: no request was made";
    }
    std::string_view body = machine_.http.requests.back().body;
    // The pieces between line breaks are printed, also empty ones: "a\n" gives two lines, the
    // second without text, and an empty body gives one.
    for (;;) {
        auto end = body.find('\n');
        std::cout << "http-body " << logEscaped(body.substr(0, end)) << '\n';
        if (end == std::string_view::npos) {
            break;
        }
        body.remove_prefix(end + 1);
    }
    std::cout.flush();
    return std::nullopt;
}

std::optional<std::string> DeviceCommands::capture(std::string_view rest) {
    if (rest != "fail" && rest != "ok") {
        return "capture needs fail or ok: " + std::string(rest);
    }
    machine_.capture.failing = rest == "fail";
    return std::nullopt;
}

}  // namespace dz::headless
