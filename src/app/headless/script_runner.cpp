/*
 * Plays a text script against a headless machine. Each line loses its comment, is split into a
 * command word and the rest, and goes to a handler here or to the input or device commands. The
 * start command creates the application, so the device settings come before it, while the clock
 * may be set at any point. A bad line travels back as a LineError and ends the run with its line
 * number, and a game that ends itself arrives in run() as an exception.
 */
#include "app/headless/script_runner.h"

#include <algorithm>
#include <cmath>
#include <iostream>
#include <map>
#include <vector>

#include "app/headless/game_dump.h"
#include "app/headless/input_commands.h"
#include "app/headless/script_words.h"
#include "base/configuration.h"

namespace dz::headless {

namespace {

constexpr std::string_view SPACES = " \t\r";

std::string_view trim(std::string_view text) {
    auto first = text.find_first_not_of(SPACES);
    if (first == std::string_view::npos) {
        return {};
    }
    // A visible character was found from the front, so this search from the back finds one too.
    auto last = text.find_last_not_of(SPACES);
    return text.substr(first, last - first + 1);
}

// Fixed-width digits, as in "2013-02-12".
std::optional<int> parseField(std::string_view text, std::size_t width) {
    // The digit test matters because parseInt accepts a minus sign: "-5" has width 2 and would
    // otherwise pass as a number.
    if (text.size() != width ||
        !std::all_of(text.begin(), text.end(), [](char c) { return c >= '0' && c <= '9'; })) {
        return std::nullopt;
    }
    return parseInt(text);
}

// With '-' and widths 4, 2, 2, "2013-02-12" gives 2013, 2, 12. One wrong field refuses the whole
// text.
std::optional<std::vector<int>> splitNumbers(std::string_view text, char sep,
                                             const std::vector<std::size_t>& widths) {
    std::vector<int> out;
    for (std::size_t i = 0; i < widths.size(); ++i) {
        // The last field takes all the remaining text, so a surplus separator lands in it and
        // fails: in "2013-02-12-01" it would be "12-01", five characters instead of two.
        auto end = i + 1 < widths.size() ? text.find(sep) : text.size();
        if (end == std::string_view::npos) {
            return std::nullopt;
        }
        auto number = parseField(text.substr(0, end), widths[i]);
        if (!number) {
            return std::nullopt;
        }
        out.push_back(*number);
        text = end < text.size() ? text.substr(end + 1) : std::string_view{};
    }
    return out;
}

// The month indexes the table and must be 1 to 12; setClock tests that before it calls.
int daysInMonth(int year, int month) {
    static constexpr int days[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
    // Century years are leap only when divisible by 400: 2000 has a 29 February, 1900 has not.
    bool leap = (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
    return month == 2 && leap ? 29 : days[month - 1];
}

}  // namespace

ScriptRunner::ScriptRunner(const std::string& assetRoot, const std::string& documentsDir,
                           std::ostream& errors)
    : machine_(assetRoot, documentsDir), errors_(errors) {
    machine_.console.echo = true;
    machine_.trace.echo = true;
    machine_.exitHandler.endsRun = true;
}

int ScriptRunner::run(std::istream& script) {
    try {
        return runLines(script);
    } catch (const HeadlessExit::ProgramEnded& ended) {
        // The exception has unwound the command it came from, so neither the remaining lines nor
        // the final settle() run.
        machine_.trace.event("exit", std::to_string(ended.code));
        return ended.code;
    }
}

int ScriptRunner::runLines(std::istream& script) {
    std::string text;
    // Blank and comment lines are counted as well, so the number in an error matches the script as
    // an editor shows it.
    for (int lineNo = 1; std::getline(script, text); ++lineNo) {
        std::string_view line = text;
        // The comment goes before the trimming, which also drops the blanks that stood in front of
        // it. A '#' inside an argument starts a comment too: "device-name A#1" sets "A".
        line = trim(line.substr(0, line.find('#')));
        if (line.empty()) {
            continue;
        }
        Step step = Step::Continue;
        if (auto error = execute(line, step)) {
            // The game's pending output is brought out and flushed before the error is written, so
            // the two streams keep their order.
            settle();
            std::cout.flush();
            errors_ << "script line " << lineNo << ": " << error->message << std::endl;
            return SCRIPT_ERROR_STATUS;
        }
        if (step == Step::Stop) {
            break;
        }
    }
    // Reached at the end of the script and after quit alike.
    settle();
    return 0;
}

void ScriptRunner::settle() {
    machine_.engine.advanceTo(machine_.engine.now());
}

std::optional<ScriptRunner::LineError> ScriptRunner::execute(std::string_view line, Step& step) {
    // The line is trimmed and not empty, so the command has at least one character.
    auto end = line.find_first_of(SPACES);
    std::string_view command = line.substr(0, end);
    std::string_view rest =
        end == std::string_view::npos ? std::string_view{} : trim(line.substr(end));

    if (command == "platform" || command == "simulator" || command == "lang" ||
        command == "device-name" || command == "device-arch") {
        // Tested before the value, so a late setting is refused for its place even when its value
        // is bad as well.
        if (app_) {
            return LineError{std::string(command) + " must come before start"};
        }
        return setBeforeStart(command, rest);
    }
    if (command == "clock") {
        return setClock(rest);
    }
    if (command == "wait") {
        return wait(rest);
    }
    if (command == "system") {
        return system(rest);
    }
    if (command == "start" || command == "memory-warning" || command == "dump" ||
        command == "quit") {
        if (!rest.empty()) {
            return LineError{std::string(command) + " takes no arguments"};
        }
        if (command == "start") {
            if (app_) {
                return LineError{"start given twice"};
            }
            app_ = std::make_unique<Application>(machine_.platform());
            app_->start();
        } else if (command == "memory-warning") {
            machine_.engine.dispatchMemoryWarning();
        } else if (command == "dump") {
            dump();
        } else {
            // Quitting only raises this flag; runLines leaves its loop on it and still settles
            // before returning 0.
            step = Step::Stop;
        }
        return std::nullopt;
    }
    if (InputCommands::handles(command)) {
        if (auto error = input_.run(command, rest)) {
            return LineError{*error};
        }
        return std::nullopt;
    }
    if (DeviceCommands::handles(command)) {
        if (auto error = device_.run(command, rest)) {
            return LineError{*error};
        }
        return std::nullopt;
    }
    return LineError{"unknown command: " + std::string(command)};
}

std::optional<ScriptRunner::LineError> ScriptRunner::setBeforeStart(std::string_view command,
                                                                    std::string_view rest) {
    HeadlessDevice& device = machine_.device;
    // The language, architecture and name take any text, even none; platform and simulator accept
    // two words each, and anything else falls through to the error.
    if (command == "lang") {
        device.lang = std::string(rest);
    } else if (command == "device-arch") {
        device.arch = std::string(rest);
    } else if (command == "device-name") {
        device.deviceName = std::string(rest);
    } else if (command == "platform" && (rest == "ios" || rest == "android")) {
        device.platform = rest == "ios" ? "iPhone OS" : "Android";
    } else if (command == "simulator" && (rest == "on" || rest == "off")) {
        device.simulator = rest == "on";
    } else {
        return LineError{"bad " + std::string(command) + ": " + std::string(rest)};
    }
    return std::nullopt;
}

std::optional<ScriptRunner::LineError> ScriptRunner::setClock(std::string_view rest) {
    auto parts = splitWords(rest);
    // Both stay empty unless there are exactly two words, so a missing part and a malformed one
    // end in the same message.
    std::optional<std::vector<int>> date, time;
    if (parts.size() == 2) {
        date = splitNumbers(parts[0], '-', {4, 2, 2});
        // One colon selects hours and minutes, with the seconds taken as 0. Any other count is
        // tried as three fields and fails unless it fits.
        time = std::count(parts[1].begin(), parts[1].end(), ':') == 1
                   ? splitNumbers(parts[1], ':', {2, 2})
                   : splitNumbers(parts[1], ':', {2, 2, 2});
    }
    if (!date || !time) {
        return LineError{"clock needs YYYY-MM-DD HH:MM[:SS]: " + std::string(rest)};
    }
    LocalTime t{(*date)[0], (*date)[1], (*date)[2],
                (*time)[0], (*time)[1], time->size() == 3 ? (*time)[2] : 0};
    // The month is tested first because daysInMonth indexes with it. Hours, minutes and seconds
    // need no lower bound, as their fields hold digits only. 2013-02-29 is refused here,
    // 2012-02-29 passes.
    if (t.month < 1 || t.month > 12 || t.day < 1 || t.day > daysInMonth(t.year, t.month) ||
        t.hour > 23 || t.minute > 59 || t.second > 59) {
        return LineError{"no such time: " + std::string(rest)};
    }
    machine_.clock.set(t);
    return std::nullopt;
}

std::optional<ScriptRunner::LineError> ScriptRunner::wait(std::string_view rest) {
    auto ms = parseNumber(rest);
    // Zero is allowed and advances to the present moment, rounded to a microsecond.
    if (!ms || *ms < 0) {
        return LineError{"wait needs a number of milliseconds: " + std::string(rest)};
    }
    if (auto tooLong = durationTooLong("wait", *ms, rest)) {
        return LineError{*tooLong};
    }
    // The window's clock counts whole microseconds, and so do recorded waits: landing on the
    // whole microsecond keeps a long replay from drifting off the recorded times.
    machine_.engine.advanceTo(std::round((machine_.engine.now() + *ms) * 1000) / 1000);
    return std::nullopt;
}

std::optional<ScriptRunner::LineError> ScriptRunner::system(std::string_view rest) {
    static const std::map<std::string_view, SystemEvent> events = {
        {"suspend", SystemEvent::ApplicationSuspend},
        {"resume", SystemEvent::ApplicationResume},
        {"exit", SystemEvent::ApplicationExit}};
    auto it = events.find(rest);
    if (it == events.end()) {
        return LineError{"system needs suspend, resume or exit: " + std::string(rest)};
    }
    machine_.engine.dispatchSystemEvent(it->second);
    return std::nullopt;
}

void ScriptRunner::dump() {
    settle();
    // A sorted map, so the lines come out in key order whatever order the parts were added in.
    // Before start it stays empty and nothing is printed.
    std::map<std::string, std::string> state;
    if (app_) {
        for (const auto& [key, value] : app_->configuration().fields()) {
            state["config." + key] = value;
        }
        addGameState(*app_, state);
    }
    for (const auto& [key, value] : state) {
        std::cout << "dump " << key << "=" << value << '\n';
    }
    std::cout.flush();
}

}  // namespace dz::headless
