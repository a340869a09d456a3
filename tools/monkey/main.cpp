// dezevod-monkey: plays a seeded random game on the headless runner and checks the game's state
// at every dump. Exit status 0 when the run was clean, 1 with the faults listed otherwise.
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <string>
#include <string_view>

#include "monkey_check.h"
#include "monkey_script.h"

namespace {

constexpr const char* USAGE =
    "usage: dezevod-monkey [--seed N] [--events N] [--runner PATH] [--assets DIR] [--keep DIR]\n"
    "  --keep DIR  writes the script, the runner's error output and its documents into DIR\n";

struct Options {
    std::uint32_t seed = 1;
    long long events = 20000;
    std::string runner = DZ_DEFAULT_RUNNER;
    std::string assets = DZ_DEFAULT_ASSET_DIR;
    std::string keep;
};

// Options come in pairs of name and value, so a complete command line has an odd argc, counting
// the program name. "--seed 5" gives 3 and passes; a lone "--seed" gives 2 and is refused after
// the loop. A count of events that is no number reads as 0 and is refused too.
bool parse(int argc, char** argv, Options& o) {
    for (int i = 1; i + 1 < argc; i += 2) {
        std::string_view arg = argv[i];
        const char* value = argv[i + 1];
        if (arg == "--seed")
            o.seed = static_cast<std::uint32_t>(std::strtoul(value, nullptr, 10));
        else if (arg == "--events")
            o.events = std::atoll(value);
        else if (arg == "--runner")
            o.runner = value;
        else if (arg == "--assets")
            o.assets = value;
        else if (arg == "--keep")
            o.keep = value;
        else
            return false;
    }
    return argc % 2 == 1 && o.events > 0;
}

// A file that cannot be opened reads as an empty text.
std::string readAll(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

int main(int argc, char** argv) {
    Options o;
    if (!parse(argc, argv, o)) {
        std::cerr << USAGE;
        return 2;
    }
    namespace fs = std::filesystem;
    std::string work = o.keep;
    bool temporary = work.empty();
    if (temporary) {
        // mkdtemp writes the chosen name over the X's in place, so it needs a buffer it can
        // change, and the result is read back from it.
        std::string pattern = (fs::temp_directory_path() / "dezevod-monkey-XXXXXX").string();
        if (!::mkdtemp(pattern.data())) {
            std::perror("dezevod-monkey: temporary folder");
            return 2;
        }
        work = pattern;
    }
    const std::string script = work + "/monkey.script", errors = work + "/runner.stderr",
                      documents = work + "/documents";
    // Makes the work folder too when --keep names one that does not exist yet, so it must come
    // before the script is written.
    fs::create_directories(documents);
    dz::monkey::ScriptPlan plan;
    {
        // The inner scope closes the script, and so flushes it, before the runner is started to
        // read it.
        std::ofstream out(script);
        plan = dz::monkey::writeMonkeyScript(out, o.seed, o.events);
    }

    auto begin = std::chrono::steady_clock::now();
    int output[2];
    if (::pipe(output) != 0)
        return 2;
    // The child sends its output into the pipe and its errors into a file, then becomes the
    // runner. execl comes back only when it fails, and the child then leaves with 127, which the
    // parent reports as the runner's status.
    pid_t runner = ::fork();
    if (runner == 0) {
        ::dup2(output[1], STDOUT_FILENO);
        ::close(output[0]);
        ::close(output[1]);
        if (!std::freopen(errors.c_str(), "w", stderr))
            ::_exit(127);
        ::execl(o.runner.c_str(), o.runner.c_str(), "--script", script.c_str(), "--assets",
                o.assets.c_str(), "--documents", documents.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    ::close(output[1]);
    dz::monkey::MonkeyCheck check(plan);
    {
        // Lines are checked as they arrive. Reading ends when the last write end of the pipe is
        // closed, which is why the parent has closed its own copy by now; otherwise getline would
        // wait forever. The newline is cut off, and a last line without one is passed on whole.
        FILE* in = ::fdopen(output[0], "r");
        char* line = nullptr;
        std::size_t capacity = 0;
        ssize_t n;
        while ((n = ::getline(&line, &capacity, in)) >= 0)
            check.line(std::string(line, n > 0 && line[n - 1] == '\n' ? n - 1 : n));
        std::free(line);
        std::fclose(in);
    }
    // The last dump has no line after it to end it, so it is checked here, before the faults and
    // counts are read.
    check.finish();
    // Waiting comes after the pipe is drained: a runner blocked on a full pipe would never exit.
    int status = 0;
    ::waitpid(runner, &status, 0);
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
    // Must be read before a temporary folder is removed with the file in it.
    const std::string told = readAll(errors);
    if (temporary)
        fs::remove_all(work);

    std::printf("monkey seed %u: %lld events, %.1f hours of game time\n", o.seed, o.events,
                plan.playedMs / 3600000.0);
    // Game time against real time: 7200000 ms played in 10 s is 720 game seconds per second.
    std::printf("run: %.1f s, %.0f events/s, %.0f game seconds per second\n", seconds,
                o.events / seconds, plan.playedMs / 1000.0 / seconds);
    std::printf("checked: %zu dumps, %zu animation switches, %zu discoveries\n", check.dumps(),
                check.switches(), check.discoveries());
    // Any one of these spoils the run: a fault, an end by signal, a status other than 0, or a
    // single character of error output.
    bool clean =
        check.faults().empty() && WIFEXITED(status) && WEXITSTATUS(status) == 0 && told.empty();
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        std::printf("the runner ended with %s %d\n", WIFEXITED(status) ? "status" : "signal",
                    WIFEXITED(status) ? WEXITSTATUS(status) : WTERMSIG(status));
    if (!told.empty())
        std::printf("the runner's error output:\n%s", told.substr(0, 4000).c_str());
    for (const auto& fault : check.faults())
        std::printf("fault: %s\n", fault.c_str());
    std::printf("%s\n", clean ? "clean" : "FAULTS");
    return clean ? 0 : 1;
}
