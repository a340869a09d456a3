#pragma once

#include <iosfwd>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "app/headless/device_commands.h"
#include "app/headless/input_commands.h"
#include "platform/headless/headless_platform.h"
#include "shell/application.h"

namespace dz::headless {

// Exit status of a run whose script has a line that is not a command.
inline constexpr int SCRIPT_ERROR_STATUS = 2;

// Runs the game on a headless machine, one script command at a time. The game's console lines
// and the trace are printed to standard output as they come, and so are the dumps; script
// errors go to `errors`.
class ScriptRunner {
  public:
    ScriptRunner(const std::string& assetRoot, const std::string& documentsDir,
                 std::ostream& errors);

    // Runs the whole script; the game's exit status, 0 when the script ends or quits, or
    // SCRIPT_ERROR_STATUS after a bad line. A game that ends itself stops the run at once, in
    // the middle of a command, with the exit trace.
    int run(std::istream& script);

    HeadlessPlatform& machine() { return machine_; }

  private:
    enum class Step { Continue, Stop };
    struct LineError {
        std::string message;
    };

    int runLines(std::istream& script);
    // Lets the game finish what is due at the present time, so that the trace lines written at
    // the end of an event (the character's switches) come out before a dump or the run's end.
    void settle();
    // One line without its comment; an error names what is wrong with it.
    std::optional<LineError> execute(std::string_view line, Step& step);
    std::optional<LineError> setBeforeStart(std::string_view command, std::string_view rest);
    std::optional<LineError> setClock(std::string_view rest);
    std::optional<LineError> wait(std::string_view rest);
    std::optional<LineError> system(std::string_view rest);
    void dump();

    HeadlessPlatform machine_;
    InputCommands input_{machine_};
    DeviceCommands device_{machine_};
    std::unique_ptr<Application> app_;
    std::ostream& errors_;
};

}  // namespace dz::headless
