/*
 * Feeds whole scripts to the runner and checks its exit status, its error text and what it prints.
 * Some tests go through a helper that builds a runner, runs the script and captures the output;
 * others keep the runner in hand to subscribe to its engine beforehand or to read its clocks
 * afterwards. The scripts run on virtual time, so waits cost no real time to speak of and printed
 * times are exact. Most tests use a fresh documents folder, so that no saved state passes from one
 * run to another.
 */
#include "app/headless/script_runner.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>

#include "../../support/temp_dir.h"

namespace dz::headless {
namespace {

// Just enough of an asset tree for the start screen to start.
const std::string ASSETS = DZ_TEST_DATA_DIR "/shell/assets";

// What one run gave: the status returned, the text on standard output, and the text on the error
// stream handed to the runner.
struct RunResult {
    int status;
    std::string out;
    std::string errors;
};

// Capturing begins before the runner is built and ends after it is destroyed, so anything printed
// while it is set up or taken down is part of the output too.
RunResult runScript(const std::string& documents, const std::string& script) {
    std::ostringstream errors;
    std::istringstream in(script);
    ::testing::internal::CaptureStdout();
    int status = 0;
    {
        ScriptRunner runner(ASSETS, documents, errors);
        status = runner.run(in);
    }
    return {status, ::testing::internal::GetCapturedStdout(), errors.str()};
}

// A script and the complete error text it must give, line break included.
struct ErrorCase {
    const char* script;
    const char* message;
};

// Every script here must stop with the script error status and exactly one message. The number in
// it counts all lines of the text, comments and empty ones too: in the first case the unknown
// command is the third line.
TEST(ScriptRunner, BadLinesStopTheRunWithTheirLineNumber) {
    // The limit is 30 days in milliseconds: 30 x 24 x 3600 x 1000 = 2592000000. Half a millisecond
    // more is already refused. 1e308 still fits a double and so meets the limit, while 1e309
    // overflows and is reported as not being a number, like inf and nan. The same limit holds for
    // tap, swipe and hold, which take a duration among their other arguments.
    const ErrorCase cases[] = {
        {"# comment\n\nfrobnicate\nstart\n", "script line 3: unknown command: frobnicate\n"},
        {"start\nplatform android\n", "script line 2: platform must come before start\n"},
        {"start\nlang it\n", "script line 2: lang must come before start\n"},
        {"start\nstart\n", "script line 2: start given twice\n"},
        {"platform windows\n", "script line 1: bad platform: windows\n"},
        {"simulator maybe\n", "script line 1: bad simulator: maybe\n"},
        {"wait -5\n", "script line 1: wait needs a number of milliseconds: -5\n"},
        {"wait soon\n", "script line 1: wait needs a number of milliseconds: soon\n"},
        {"clock 2013-02-30 10:00\n", "script line 1: no such time: 2013-02-30 10:00\n"},
        {"clock 2013-2-3 10:00\n",
         "script line 1: clock needs YYYY-MM-DD HH:MM[:SS]: 2013-2-3 10:00\n"},
        {"clock 2013-02-03 24:00\n", "script line 1: no such time: 2013-02-03 24:00\n"},
        {"clock 2013-02-03\n", "script line 1: clock needs YYYY-MM-DD HH:MM[:SS]: 2013-02-03\n"},
        {"system reboot\n", "script line 1: system needs suspend, resume or exit: reboot\n"},
        {"dump now\n", "script line 1: dump takes no arguments\n"},
        {"start\nweb view:close\n", "script line 2: web: no web view is open\n"},
        {"start\nalert 1\n", "script line 2: alert: no alert is open\n"},
        {"alert 0\n", "script line 1: alert needs a button number from 1 or dismiss: 0\n"},
        {"accel 0 -1\n", "script line 1: accel needs GX GY GZ [IX IY IZ]: 0 -1\n"},
        {"accel 0 -1 0 1\n", "script line 1: accel needs GX GY GZ [IX IY IZ]: 0 -1 0 1\n"},
        {"hold 0 -1 0 0 0 0\n", "script line 1: hold needs GX GY GZ IX IY IZ MS: 0 -1 0 0 0 0\n"},
        {"hold 0 -1 0 0 0 0 -5\n",
         "script line 1: hold needs GX GY GZ IX IY IZ MS: 0 -1 0 0 0 0 -5\n"},
        // Durations beyond 30 days of virtual time would hold the runner for hours.
        {"start\nwait 1e308\n",
         "script line 2: wait lasts at most 2592000000 ms (30 days): 1e308\n"},
        {"wait 2592000000.5\n",
         "script line 1: wait lasts at most 2592000000 ms (30 days): 2592000000.5\n"},
        {"wait 1e309\n", "script line 1: wait needs a number of milliseconds: 1e309\n"},
        {"wait inf\n", "script line 1: wait needs a number of milliseconds: inf\n"},
        {"wait nan\n", "script line 1: wait needs a number of milliseconds: nan\n"},
        {"start\ntap 10 10 1e308\n",
         "script line 2: tap lasts at most 2592000000 ms (30 days): 10 10 1e308\n"},
        {"start\nswipe 0 0 10 10 3e9 4\n",
         "script line 2: swipe lasts at most 2592000000 ms (30 days): 0 0 10 10 3e9 4\n"},
        {"start\nhold 0 -1 0 0 0 0 1e100\n",
         "script line 2: hold lasts at most 2592000000 ms (30 days): 0 -1 0 0 0 0 1e100\n"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.script);
        // A new folder for each case, so that a configuration saved by one script cannot change
        // how the next one starts.
        test::TempDir docs;
        RunResult run = runScript(docs.path(), c.script);
        EXPECT_EQ(run.status, SCRIPT_ERROR_STATUS);
        EXPECT_EQ(run.errors, c.message) << run.out;
    }
}

// Platform, language and clock must be given before the start to count. The language also shows
// that text beyond ASCII gets through whole and is mapped to the game's own code, jp, and the
// first line that a comment after a command is dropped.
TEST(ScriptRunner, BeforeStartSettingsReachTheGame) {
    test::TempDir docs;
    RunResult run = runScript(docs.path(),
                              "platform android   # trailing comment\n"
                              "lang 日本語\n"
                              "clock 2013-02-13 08:30:15\n"
                              "start\n");
    EXPECT_EQ(run.status, 0);
    EXPECT_EQ(run.errors, "");
    EXPECT_NE(run.out.find("[main] device language=日本語\n[main] game language=jp\n"),
              std::string::npos)
        << run.out;
    // The time is still 0.0 because no command has moved the virtual clock: the configuration is
    // saved during the start itself.
    EXPECT_NE(run.out.find("@0.0 save vellomi.conf\n"), std::string::npos);
    // The Android device id of the headless machine, saved in the configuration's character set.
    EXPECT_NE(docs.read("vellomi.conf").find("configuration.uuid=headless0000\n"),
              std::string::npos);
}

// A lang line without an argument is no mistake: it sets an empty language, which stays empty in
// the game as well.
TEST(ScriptRunner, EmptyLangGivesAnEmptyLanguage) {
    test::TempDir docs;
    RunResult run = runScript(docs.path(), "lang\nclock 2014-06-01 12:00\nstart\n");
    EXPECT_NE(run.out.find("[main] device language=\n[main] game language=\n"), std::string::npos)
        << run.out;
}

TEST(ScriptRunner, DumpListsTheConfigurationSortedAfterStartOnly) {
    test::TempDir docs;
    docs.write("vellomi.conf", "configuration.uuid=u1\nconfiguration.zzz=last\n");
    RunResult run = runScript(docs.path(), "dump\nclock 2014-06-01 12:00\nstart\ndump\n");
    EXPECT_EQ(run.status, 0);
    // The first dump line of the whole output must be the first configuration entry, so the dump
    // before the start printed nothing. Should neither text be found, the two positions would be
    // equal too; the loop below rules that out.
    EXPECT_EQ(run.out.find("dump "), run.out.find("dump config.arm_l=arm_l_1\n"));
    const char* expectedInOrder[] = {
        "dump config.arm_l=arm_l_1\n",
        "dump config.background=anim_background_01\n",
        "dump config.punch_banner_ad_last_show_date=0\n",
        "dump config.soundbgvol=0.4\n",
        "dump config.uuid=u1\n",
        "dump config.zzz=last\n",
    };
    std::size_t at = 0;
    for (const char* line : expectedInOrder) {
        std::size_t found = run.out.find(line, at);
        ASSERT_NE(found, std::string::npos) << line << run.out;
        // Each search begins where the last entry was found, so an entry that comes too early is
        // missed and the order is checked along with the presence. Entries not listed here may
        // stand in between.
        at = found;
    }
    // The path of the configuration file must not turn up in the output: it differs with each
    // temporary folder.
    EXPECT_EQ(run.out.find("confFilePath"), std::string::npos);
}

// The unknown command after quit would give an error if it were read, so the empty error text
// shows that reading stopped. There is no start in the script: waiting works without a running
// game.
TEST(ScriptRunner, QuitEndsTheRunAndWaitAdvancesVirtualTime) {
    test::TempDir docs;
    std::istringstream in("clock 2014-06-01 12:00\nwait 1500.5\nquit\nfrobnicate\n");
    std::ostringstream errors;
    ScriptRunner runner(ASSETS, docs.path(), errors);
    ::testing::internal::CaptureStdout();
    int status = runner.run(in);
    ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, 0);
    EXPECT_EQ(errors.str(), "");
    EXPECT_DOUBLE_EQ(runner.machine().engine.now(), 1500.5);
    // The wall clock moves with the engine: 1500.5 ms after 12:00:00 it is in second 1.
    EXPECT_EQ(runner.machine().clock.localTime().second, 1);
}

// The events must arrive once each and in script order. The exit event does not end the run by
// itself, since the memory warning on the line after it is still delivered.
TEST(ScriptRunner, SystemEventsAndMemoryWarningsAreDispatched) {
    test::TempDir docs;
    std::istringstream in("system suspend\nsystem resume\nsystem exit\nmemory-warning\n");
    std::ostringstream errors;
    ScriptRunner runner(ASSETS, docs.path(), errors);
    std::vector<SystemEvent> events;
    int warnings = 0;
    Subscription a =
        runner.machine().engine.onSystemEvent([&events](SystemEvent e) { events.push_back(e); });
    Subscription b = runner.machine().engine.onMemoryWarning([&warnings] { ++warnings; });
    EXPECT_EQ(runner.run(in), 0);
    EXPECT_EQ(events, (std::vector<SystemEvent>{SystemEvent::ApplicationSuspend,
                                                SystemEvent::ApplicationResume,
                                                SystemEvent::ApplicationExit}));
    EXPECT_EQ(warnings, 1);
}

// The exit falls at 50 ms, in the middle of the first wait. The run returns the game's own status,
// -1, and reads no further: the second wait and the unknown command leave no trace.
TEST(ScriptRunner, GameThatEndsItselfStopsTheRunWithItsStatus) {
    test::TempDir docs;
    std::istringstream in("wait 100\nwait 100\nfrobnicate\n");
    std::ostringstream errors;
    ScriptRunner runner(ASSETS, docs.path(), errors);
    Subscription timer =
        runner.machine().engine.after(50, [&runner] { runner.machine().exitHandler.exit(-1); });
    ::testing::internal::CaptureStdout();
    int status = runner.run(in);
    std::string out = ::testing::internal::GetCapturedStdout();
    EXPECT_EQ(status, -1);
    EXPECT_EQ(out, "@50.0 exit -1\n");
    EXPECT_EQ(errors.str(), "");
}

// Stopping after the current command would not be enough: the end must also cut short what that
// command still has to do.
TEST(ScriptRunner, NothingOfTheGameRunsAfterItEndedItself) {
    struct Case {
        const char* script;
        const char* out;
    };
    // The game ends itself at 50 ms, inside the command; a timer due at the same time after it
    // and the lift of the tapping finger would come after the end.
    const Case cases[] = {
        {"wait 100\nfrobnicate\n", "@50.0 exit -1\n"},
        {"tap 10 10 100\nfrobnicate\n", "@50.0 exit -1\n"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.script);
        test::TempDir docs;
        std::istringstream in(c.script);
        std::ostringstream errors;
        ScriptRunner runner(ASSETS, docs.path(), errors);
        Engine& engine = runner.machine().engine;
        std::vector<TouchPhase> phases;
        bool later = false;
        Subscription end = engine.after(50, [&runner] { runner.machine().exitHandler.exit(-1); });
        // Due at the same moment as the exit but registered after it, so it is next in line when
        // the game ends, and must not run.
        Subscription after = engine.after(50, [&later] { later = true; });
        Subscription touches = engine.onTouch([&phases](const TouchEvent& e) {
            phases.push_back(e.phase);
            return true;
        });
        ::testing::internal::CaptureStdout();
        int status = runner.run(in);
        EXPECT_EQ(::testing::internal::GetCapturedStdout(), c.out);
        EXPECT_EQ(status, -1);
        EXPECT_EQ(errors.str(), "");
        EXPECT_FALSE(later);
        // The tap puts the finger down at 0 and would lift it at 100, after the end at 50, so only
        // the beginning of the touch may be seen. The wait script sends no touches, and for it
        // this loop has nothing to check.
        for (TouchPhase phase : phases)
            EXPECT_EQ(phase, TouchPhase::Began);
    }
}

}  // namespace
}  // namespace dz::headless
