// The desktop program in simulator mode, played from the network: dezevod-feed, a process of its
// own, sends the touches and readings of a script to the game's feeds on loopback. Each run
// moves the feeds to ports that are free at the time, so runs side by side do not meet.
#include <gtest/gtest.h>
#include <signal.h>

#include <QProcess>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "desktop_program.h"

namespace {

using namespace std::chrono_literals;
using dz::testing::ContentFinger;
using dz::testing::freeUdpPort;
using dz::testing::linesOf;
using dz::testing::readText;
using dz::testing::waitFor;
using dz::testing::writeFile;

const std::string SAVED_GAME = "5000\nanim_kick_foot_front\n";
const std::string SETTINGS = "configuration.intro_shown=true\nconfiguration.uuid=desktop\n";

// One `dezevod --simulator` with a saved game of one discovery, recording what it is given.
class FedGame {
  public:
    FedGame(int touchPort, int accelPort) : touchPort_(touchPort), accelPort_(accelPort) {
        writeFile(documents.filePath("vellomi.conf"), SETTINGS);
        writeFile(documents.filePath("save.dat"), SAVED_GAME);
    }
    ~FedGame() {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished(5000);
        }
    }

    QString record() const { return documents.filePath("game.txt"); }

    void start() {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("QT_QPA_PLATFORM", "offscreen");
        program.setProcessEnvironment(finger.environment(env, documents.filePath("lsan.supp")));
        program.start(DZ_DESKTOP_PROGRAM,
                      {"--documents", documents.path(), "--assets", DZ_ASSET_DIR, "--lang", "en",
                       "--record", record(), "--simulator", "--touch-port",
                       QString::number(touchPort_), "--accel-port", QString::number(accelPort_)});
    }

    bool waitForOutput(const std::string& text, std::chrono::milliseconds limit = 20000ms) {
        return waitFor(
            [&] {
                program.waitForReadyRead(20);
                output += program.readAllStandardOutput().toStdString();
                return output.find(text) != std::string::npos;
            },
            limit);
    }

    // From the start screen into the saved game, where the feeds listen.
    ::testing::AssertionResult enterGame() {
        if (!program.waitForStarted(10000) || !waitForOutput("[main] splashscreen path"))
            return ::testing::AssertionFailure() << "no start screen\n" << diagnostics();
        std::this_thread::sleep_for(500ms);
        if (!finger.calibrate())
            return ::testing::AssertionFailure() << "no touch reached the game\n" << diagnostics();
        finger.tap(250, 445);
        if (!waitForOutput("[main] resume game"))
            return ::testing::AssertionFailure() << "no game\n" << diagnostics();
        std::this_thread::sleep_for(1000ms);
        return ::testing::AssertionSuccess();
    }

    bool punched() const {
        return readText(documents.filePath("analytics.jsonl")).find("punch face") !=
               std::string::npos;
    }

    // Ended as by the system: the recording is closed and the program leaves normally.
    ::testing::AssertionResult stop() {
        ::kill(static_cast<pid_t>(program.processId()), SIGTERM);
        if (!program.waitForFinished(20000))
            return ::testing::AssertionFailure() << "still running\n" << diagnostics();
        output += program.readAllStandardOutput().toStdString();
        if (program.exitStatus() != QProcess::NormalExit || program.exitCode() != 0)
            return ::testing::AssertionFailure() << "exit code " << program.exitCode() << "\n"
                                                 << diagnostics();
        return ::testing::AssertionSuccess();
    }

    std::string diagnostics() { return output + program.readAllStandardError().toStdString(); }

    QTemporaryDir documents;
    ContentFinger finger{record()};
    QProcess program;
    std::string output;

  private:
    int touchPort_, accelPort_;
};

class FeedSession : public ::testing::Test {
  protected:
    // Plays the script into the game's feeds with a real dezevod-feed.
    ::testing::AssertionResult feed(const std::string& script) {
        const QString path = scripts.filePath("feed.txt");
        writeFile(path, script);
        QProcess sender;
        sender.setProcessChannelMode(QProcess::MergedChannels);
        sender.start(DZ_FEED_PROGRAM, {"--touch-port", QString::number(touchPort), "--accel-port",
                                       QString::number(accelPort), path});
        if (!sender.waitForFinished(10000) || sender.exitCode() != 0)
            return ::testing::AssertionFailure() << sender.readAll().toStdString();
        return ::testing::AssertionSuccess();
    }

    // A double tap on his face, sent until it lands (the window's clock is the real one).
    void punchByFeed(FedGame& game) {
        ASSERT_TRUE(waitFor(
            [&] {
                EXPECT_TRUE(feed("tap 160 185\nwait 150\ntap 160 185\nwait 700\n"));
                return game.punched();
            },
            15000ms))
            << game.diagnostics();
    }

    QTemporaryDir scripts;
    int touchPort = freeUdpPort();
    int accelPort = [this] {
        int port = freeUdpPort();
        while (port == touchPort)
            port = freeUdpPort();
        return port;
    }();
};

// The console lines of a replay, without its trace.
std::vector<std::string> consoleLines(const std::string& replayed) {
    std::vector<std::string> lines;
    for (const std::string& line : linesOf(replayed)) {
        if (line.rfind('@', 0) != 0)
            lines.push_back(line);
    }
    return lines;
}

TEST_F(FeedSession, FedTouchesPunchHimAndTheRecordingReplaysAlike) {
    FedGame game(touchPort, accelPort);
    game.start();
    ASSERT_TRUE(game.enterGame());
    ASSERT_TRUE(feed("accel 0 -1 0\n"));  // upright, as the feed is before any reading
    punchByFeed(game);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(game.stop());
    EXPECT_EQ(game.output.find("cannot listen"), std::string::npos) << game.output;

    // Only the start screen's taps came from the window: the punch is the feed's datagrams.
    auto recorded = linesOf(readText(game.record()));
    auto has = [&](const std::string& line) {
        return std::find(recorded.begin(), recorded.end(), line) != recorded.end();
    };
    EXPECT_TRUE(has("simulator on"));
    EXPECT_TRUE(has("udp-accel 0|-1|0|0|0|0|0"));
    EXPECT_TRUE(has("udp-touch 100|160|185|began"));
    EXPECT_TRUE(has("udp-touch 100|160|185|ended"));
    EXPECT_EQ(std::count_if(recorded.begin(), recorded.end(),
                            [](const std::string& l) { return l.rfind("touch ", 0) == 0; }),
              6);  // three window taps, down and up

    QTemporaryDir replayDocuments;
    writeFile(replayDocuments.filePath("vellomi.conf"), SETTINGS);
    writeFile(replayDocuments.filePath("save.dat"), SAVED_GAME);
    QProcess replay;
    replay.start(DZ_HEADLESS_RUNNER, {"--script", game.record(), "--assets", DZ_ASSET_DIR,
                                      "--documents", replayDocuments.path()});
    ASSERT_TRUE(replay.waitForFinished(120000));
    EXPECT_EQ(replay.exitCode(), 0) << replay.readAllStandardError().toStdString();
    std::string replayed = replay.readAllStandardOutput().toStdString();
    EXPECT_NE(replayed.find("discover anim_punch_face_front count=2"), std::string::npos)
        << replayed;
    EXPECT_EQ(consoleLines(replayed), linesOf(game.output));
    // The punch leaves no console line; what the game wrote of it does not differ either.
    for (const char* file : {"analytics.jsonl", "save.dat"}) {
        EXPECT_EQ(readText(replayDocuments.filePath(file)), readText(game.documents.filePath(file)))
            << file;
    }
}

TEST_F(FeedSession, ASecondGameOnTakenPortsLogsTheFailedBindAndPlaysOn) {
    FedGame first(touchPort, accelPort), second(touchPort, accelPort);
    first.start();
    ASSERT_TRUE(first.enterGame());
    second.start();
    ASSERT_TRUE(second.enterGame());
    const std::string where = "127.0.0.1:";
    EXPECT_TRUE(second.waitForOutput("[touch simulator] ERROR cannot listen on " + where +
                                     std::to_string(touchPort)))
        << second.output;
    EXPECT_TRUE(second.waitForOutput("[accelerometer simulator] ERROR cannot listen on " + where +
                                     std::to_string(accelPort)))
        << second.output;

    // The second plays on with the window's fingers; the feed still reaches the first.
    ASSERT_TRUE(waitFor(
        [&] {
            second.finger.tap(160, 185);
            std::this_thread::sleep_for(150ms);
            second.finger.tap(160, 185);
            std::this_thread::sleep_for(700ms);
            return second.punched();
        },
        15000ms))
        << second.diagnostics();
    punchByFeed(first);
    if (HasFatalFailure())
        return;
    ASSERT_TRUE(second.stop());
    ASSERT_TRUE(first.stop());
    EXPECT_EQ(first.output.find("cannot listen"), std::string::npos) << first.output;
}

}  // namespace
