// The runner killed with SIGKILL at random moments of a run that saves again and again: the
// configuration and the progress file always read whole (the state of one save or of the one
// before), the analytics hold whole lines only, and a start leaves no temporary file behind.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <random>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "../../support/temp_dir.h"
#include "base/configuration.h"
#include "platform/files.h"
#include "platform/headless/headless_platform.h"

namespace dz {
namespace {

using Clock = std::chrono::steady_clock;

// 200 by default; DZ_KILL_COUNT asks for a longer run.
int killCount() {
    const char* given = std::getenv("DZ_KILL_COUNT");
    return given && std::atoi(given) > 0 ? std::atoi(given) : 200;
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// Whatever else a run left in the documents folder: temporary files, whatever their names.
std::vector<std::string> temporaries(const std::string& dir) {
    std::vector<std::string> found;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
        std::string name = entry.path().filename().string();
        if (name != "vellomi.conf" && name != "save.dat" && name != "analytics.jsonl")
            found.push_back(name);
    }
    return found;
}

pid_t startRunner(const std::string& script, const std::string& documents) {
    std::cout.flush();  // the child's stdout is reopened: nothing buffered may go with it
    pid_t pid = ::fork();
    if (pid == 0) {
        std::freopen("/dev/null", "w", stdout);
        ::execl(DZ_HEADLESS_RUNNER, DZ_HEADLESS_RUNNER, "--script", script.c_str(), "--assets",
                DZ_ASSET_DIR, "--documents", documents.c_str(), static_cast<char*>(nullptr));
        ::_exit(127);
    }
    return pid;
}

class KillDuringSave : public ::testing::Test {
  protected:
    void SetUp() override {
        std::ifstream in(std::string(DZ_SOURCE_DIR) + "/tests/scenarios/character/data/ten.dat");
        std::string line;
        std::getline(in, line);  // the run time
        while (std::getline(in, line))
            if (line.rfind("anim_", 0) == 0)
                names.push_back(line);
        ASSERT_EQ(names.size(), 10u);
        std::string progress = "1000\n";
        for (const auto& name : names)
            progress += name + "\n";
        docs.write("save.dat", progress);
        // A start at Christmas and one after it both save the configuration (the seasonal
        // flag goes on, then off); then the resumed game saves its progress at every suspend.
        for (int i = 0; i < 2; ++i) {
            std::string text = i == 0 ? "clock 2013-12-24 10:00\n" : "clock 2014-03-01 10:00\n";
            text += "start\ntap 250 445\nwait 100\n";
            for (int k = 0; k < 150; ++k)
                text += "system suspend\nwait 20\nsystem resume\nwait 20\n";
            scripts[i] = scripts_.file(i == 0 ? "christmas.script" : "march.script");
            std::ofstream(scripts[i]) << text;
        }
    }

    // Both files as a run left them: each the whole of one save.
    void expectWholeFiles(int kill) {
        SCOPED_TRACE("kill " + std::to_string(kill));
        auto progress = linesOf(docs.read("save.dat"));
        ASSERT_EQ(progress.size(), names.size() + 1) << docs.read("save.dat");
        char* end = nullptr;
        std::strtod(progress[0].c_str(), &end);
        EXPECT_TRUE(!progress[0].empty() && *end == '\0') << progress[0];
        std::vector<std::string> restored(progress.begin() + 1, progress.end());
        EXPECT_EQ(restored, names);
        EXPECT_EQ(docs.read("save.dat").back(), '\n');

        headless::HeadlessConsole console;
        FileSystem files("", docs.path());
        Configuration conf(files, console);
        EXPECT_TRUE(conf.loadConfiguration()) << docs.read("vellomi.conf");
        EXPECT_TRUE(conf.uuid.has_value());
        EXPECT_TRUE(console.lines.empty());

        std::string analytics = docs.read("analytics.jsonl");
        EXPECT_TRUE(analytics.empty() || analytics.back() == '\n');
        for (const auto& line : linesOf(analytics))
            EXPECT_TRUE(line.rfind("{\"time\":\"", 0) == 0 && line.back() == '}') << line;
    }

    test::TempDir docs, scripts_;
    std::string scripts[2];
    std::vector<std::string> names;
};

TEST_F(KillDuringSave, FilesAreAlwaysWholeAndTemporariesGoAtTheNextStart) {
    // Whole runs first, for the files to kill over and the length of a run (the shortest).
    auto length = Clock::duration::max();
    int status = 0;
    for (int i = 0; i < 3; ++i) {
        auto begin = Clock::now();
        pid_t whole = startRunner(scripts[i % 2], docs.path());
        ASSERT_EQ(::waitpid(whole, &status, 0), whole);
        ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
        length = std::min(length, Clock::now() - begin);
        expectWholeFiles(0);
    }

    std::mt19937 random(20260601);
    std::uniform_int_distribution<long long> moment(
        0, std::chrono::duration_cast<std::chrono::microseconds>(length).count());
    const int kills = killCount();
    int leftTemporaries = 0, endedFirst = 0;
    for (int kill = 1; kill <= kills && !HasFailure(); ++kill) {
        pid_t runner = startRunner(scripts[kill % 2], docs.path());
        const auto at = Clock::now() + std::chrono::microseconds(moment(random));
        // Half the kills (of both scripts alike) also wait for a save to be under way once their
        // moment has come, so that many land in the middle of one.
        const bool inASave = kill % 4 < 2;
        bool ended = false;
        while (!ended && (Clock::now() < at || (inASave && temporaries(docs.path()).empty())))
            ended = ::waitpid(runner, &status, WNOHANG) == runner;
        if (!ended) {
            ::kill(runner, SIGKILL);
            ASSERT_EQ(::waitpid(runner, &status, 0), runner);
        }
        endedFirst += WIFEXITED(status);
        leftTemporaries += !temporaries(docs.path()).empty();
        expectWholeFiles(kill);
        // What a start does first: the temporaries of ended runs go.
        FileSystem start("", docs.path());
        auto left = temporaries(docs.path());
        EXPECT_TRUE(left.empty()) << left.front();
    }
    std::cout << kills << " kills: " << leftTemporaries << " left a temporary file, " << endedFirst
              << " came after the run had ended\n";

    pid_t last = startRunner(scripts[0], docs.path());
    ASSERT_EQ(::waitpid(last, &status, 0), last);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    expectWholeFiles(kills + 1);
    EXPECT_TRUE(temporaries(docs.path()).empty());
}

}  // namespace
}  // namespace dz
