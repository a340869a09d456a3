// Runner scripts from anywhere (recorded games are passed around as files): every line runs or
// stops the run with one message that names it, and nothing crashes or reads what it must not.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <iostream>
#include <sstream>
#include <string>
#include <string_view>

#include "../../support/fuzz_assets.h"
#include "../../support/scratch_folder.h"
#include "app/headless/script_runner.h"
#include "app/headless/script_words.h"

namespace {

// Inputs that would play more than this are left out: every frame of the time runs, and a
// fuzzer must try many inputs a second. Longer durations are refused by the runner itself
// beyond 30 days, which its tests show.
constexpr double MAX_PLAYED_MS = 20000;

// Which word of a command's line is its duration, and what it is when the line has none.
double playedTime(std::string_view script) {
    double total = 0;
    while (!script.empty()) {
        std::size_t end = script.find('\n');
        std::string_view line = script.substr(0, end);
        script = end == std::string_view::npos ? std::string_view{} : script.substr(end + 1);
        auto words = dz::headless::splitWords(line.substr(0, line.find('#')));
        if (words.empty())
            continue;
        std::size_t at = words[0] == "wait"    ? 1
                         : words[0] == "tap"   ? 3
                         : words[0] == "swipe" ? 5
                         : words[0] == "hold"  ? 7
                                               : 0;
        double ms = words[0] == "tap" ? 50 : 0;
        if (at > 0 && at < words.size())
            ms = dz::headless::parseNumber(words[at]).value_or(0);
        if (std::isfinite(ms) && ms > 0)
            total += ms;
    }
    return total;
}

// The runner prints its dumps to standard output; a fuzzer has no use for them.
class Silence {
  public:
    Silence() : saved_(std::cout.rdbuf(quiet_.rdbuf())) {}
    ~Silence() { std::cout.rdbuf(saved_); }

  private:
    std::ostringstream quiet_;
    std::streambuf* saved_;
};

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const dz::fuzz::ScratchFolder documents("dz-runner-fuzz");
    static const std::string assets = dz::fuzz::fuzzAssets();
    const std::string script(reinterpret_cast<const char*>(data), size);
    if (playedTime(script) > MAX_PLAYED_MS)
        return -1;
    documents.clear();
    std::ostringstream errors;
    std::istringstream in(script);
    int status = 0;
    {
        Silence silence;
        dz::headless::ScriptRunner runner(assets, documents.path, errors);
        runner.machine().console.echo = false;
        runner.machine().trace.echo = false;
        status = runner.run(in);
    }
    const std::string told = errors.str();
    const bool refused =
        !told.empty() && told.rfind("script line ", 0) == 0 && told.find('\n') == told.size() - 1;
    if ((status == dz::headless::SCRIPT_ERROR_STATUS) != refused || (!refused && !told.empty()))
        std::abort();
    return 0;
}
