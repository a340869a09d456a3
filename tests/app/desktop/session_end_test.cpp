// The desktop program played as a player would and then ended by the system instead of by its
// window: a SIGTERM, or the display going away. Touches reach it through Qt's TUIO touch plugin
// (UDP), and the recording it writes tells where they landed in the game's content.
#include <gtest/gtest.h>
#include <signal.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <set>
#include <string>
#include <thread>

#include "desktop_program.h"

namespace {

using namespace std::chrono_literals;
using dz::testing::ContentFinger;
using dz::testing::linesOf;
using dz::testing::readText;
using dz::testing::waitFor;
using dz::testing::writeFile;

// The program with a saved game of one discovery, played up to a second discovery.
class DesktopSession : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(documents.isValid());
        for (QTemporaryDir* dir : {&documents, &replayDocuments}) {
            writeFile(dir->filePath("vellomi.conf"),
                      "configuration.intro_shown=true\nconfiguration.uuid=desktop\n");
            writeFile(dir->filePath("save.dat"), "5000\nanim_kick_foot_front\n");
        }
    }

    QString record() const { return documents.filePath("game.txt"); }

    void start(const QProcessEnvironment& display) {
        QProcessEnvironment env = finger.environment(display, documents.filePath("lsan.supp"));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(DZ_DESKTOP_PROGRAM, {"--documents", documents.path(), "--assets",
                                           DZ_ASSET_DIR, "--lang", "en", "--record", record()});
        ASSERT_TRUE(program.waitForStarted(10000));
    }

    bool waitForOutput(const std::string& text, int ms = 20000) {
        return waitFor(
            [&] {
                program.waitForReadyRead(20);
                output += program.readAll().toStdString();
                return output.find(text) != std::string::npos;
            },
            std::chrono::milliseconds(ms));
    }

    // Resumes the saved game and punches the face: a second discovery.
    void playUpToADiscovery() {
        ASSERT_TRUE(waitForOutput("[main] splashscreen path")) << output;
        std::this_thread::sleep_for(500ms);
        ASSERT_TRUE(finger.calibrate()) << "no touch reached the game\n" << output;
        finger.tap(250, 445);
        ASSERT_TRUE(waitForOutput("[main] resume game")) << output;
        std::this_thread::sleep_for(1500ms);
        ASSERT_TRUE(waitFor(
            [&] {
                finger.tap(160, 185);
                std::this_thread::sleep_for(150ms);
                finger.tap(160, 185);
                std::this_thread::sleep_for(700ms);
                return readText(documents.filePath("analytics.jsonl")).find("punch face") !=
                       std::string::npos;
            },
            15000ms))
            << output;
    }

    // What the end must leave: the run time and both discoveries saved, a clean exit, and a
    // recording that replays to its end.
    void expectEndedAsByTheWindow() {
        ASSERT_TRUE(program.waitForFinished(20000)) << output;
        output += program.readAll().toStdString();
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit) << output;
        EXPECT_EQ(program.exitCode(), 0) << output;

        auto saved = linesOf(readText(documents.filePath("save.dat")));
        ASSERT_EQ(saved.size(), 3u) << readText(documents.filePath("save.dat"));
        EXPECT_GT(std::stod(saved[0]), 6000);  // 5000 before and more than a second of play
        EXPECT_EQ(std::set<std::string>(saved.begin() + 1, saved.end()),
                  (std::set<std::string>{"anim_kick_foot_front", "anim_punch_face_front"}));

        std::string script = readText(record());
        ASSERT_FALSE(script.empty());
        EXPECT_EQ(script.back(), '\n');
        auto lines = linesOf(script);
        ASSERT_GE(lines.size(), 2u);
        EXPECT_EQ(lines[lines.size() - 2], "system exit");
        EXPECT_EQ(lines.back(), "quit");

        QProcess replay;
        replay.start(DZ_HEADLESS_RUNNER, {"--script", record(), "--assets", DZ_ASSET_DIR,
                                          "--documents", replayDocuments.path()});
        ASSERT_TRUE(replay.waitForFinished(120000));
        EXPECT_EQ(replay.exitCode(), 0) << replay.readAllStandardError().toStdString();
        std::string replayed = replay.readAllStandardOutput().toStdString();
        EXPECT_NE(replayed.find("discover anim_punch_face_front count=2"), std::string::npos)
            << replayed;
        EXPECT_NE(replayed.find("save save.dat"), std::string::npos) << replayed;
    }

    QTemporaryDir documents, replayDocuments;
    ContentFinger finger{record()};
    QProcess program;
    std::string output;
};

TEST_F(DesktopSession, ASigtermEndsTheGameAsClosingTheWindowDoes) {
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "offscreen");
    start(env);
    playUpToADiscovery();
    if (HasFatalFailure())
        return;
    ASSERT_EQ(::kill(static_cast<pid_t>(program.processId()), SIGTERM), 0);
    expectEndedAsByTheWindow();
}

// An X server of our own, to be taken away under the program.
class XServer {
  public:
    XServer() {
        QString xvfb = QStandardPaths::findExecutable("Xvfb");
        if (xvfb.isEmpty())
            return;
        for (int n = 90 + ::getpid() % 50; n < 400 && display_.isEmpty(); ++n) {
            if (QFile::exists(QString("/tmp/.X%1-lock").arg(n)) ||
                QFile::exists(QString("/tmp/.X11-unix/X%1").arg(n)))
                continue;
            server_.start(
                xvfb, {QString(":%1").arg(n), "-nolisten", "tcp", "-screen", "0", "800x600x24"});
            QString socket = QString("/tmp/.X11-unix/X%1").arg(n);
            if (server_.waitForStarted(5000) &&
                waitFor([&] { return QFile::exists(socket); }, 5000ms))
                display_ = QString(":%1").arg(n);
            else
                stop();
        }
    }
    ~XServer() { stop(); }
    void stop() {
        if (server_.state() != QProcess::NotRunning) {
            server_.kill();
            server_.waitForFinished(5000);
        }
    }
    const QString& display() const { return display_; }

  private:
    QProcess server_;
    QString display_;
};

TEST_F(DesktopSession, LosingTheDisplayEndsTheGameAsClosingTheWindowDoes) {
    XServer x;
    if (x.display().isEmpty())
        GTEST_SKIP() << "no Xvfb to take away";
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert("QT_QPA_PLATFORM", "xcb");
    env.insert("DISPLAY", x.display());
    // No session bus: without one, Qt's accessibility bridge on X asks D-Bus to start one for
    // this X server as the window shows, and now and then that never answers and the window
    // never shows (seen in about one run in seven).
    env.insert("DBUS_SESSION_BUS_ADDRESS", "disabled:");
    start(env);
    playUpToADiscovery();
    if (HasFatalFailure())
        return;
    x.stop();
    expectEndedAsByTheWindow();
    EXPECT_NE(output.find("X11 connection broke"), std::string::npos) << output;
}

}  // namespace
