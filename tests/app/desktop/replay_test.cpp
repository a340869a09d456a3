#include <gtest/gtest.h>

#include <QFile>
#include <QHostAddress>
#include <QMenuBar>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>
#include <QUdpSocket>
#include <algorithm>
#include <sstream>

#include "app/desktop/desktop_platform.h"
#include "platform/qt/game_view.h"
#include "platform/qt/game_window.h"
#include "platform/qt/recorder.h"
#include "shell/application.h"

namespace dz::qt {
namespace {

// Console and trace lines in one list, as the runner prints them.
struct Output : Console, Trace {
    const Engine* engine = nullptr;
    std::vector<std::string> lines;
    void line(const std::string& text) override { lines.push_back(text); }
    void event(const std::string& word, const std::string& fields) override {
        char time[48];
        std::snprintf(time, sizeof time, "@%.1f ", engine->now());
        lines.push_back(time + word + (fields.empty() ? "" : " " + fields));
    }
};

QPoint onView(GameView& view, double x, double y) {
    Point s = view.letterbox().toSurface({x, y});
    double dpr = view.devicePixelRatioF();
    return QPoint(static_cast<int>(s.x / dpr), static_cast<int>(s.y / dpr));
}

std::vector<std::string> runHeadless(const QString& script, const QString& documents) {
    QProcess runner;
    runner.start(DZ_HEADLESS_RUNNER,
                 {"--script", script, "--assets", DZ_ASSET_DIR, "--documents", documents});
    EXPECT_TRUE(runner.waitForFinished(120000));
    EXPECT_EQ(runner.exitCode(), 0) << runner.readAllStandardError().toStdString();
    std::vector<std::string> lines;
    for (const QByteArray& line : runner.readAllStandardOutput().split('\n')) {
        if (!line.isEmpty())
            lines.push_back(line.toStdString());
    }
    return lines;
}

// Game time, which lags behind the real time on a slow machine: a recording runs every frame.
void play(const Engine& engine, double ms) {
    double until = engine.now() + ms;
    while (engine.now() < until)
        QTest::qWait(5);
}

// A player who has seen the intro: the start screen offers Resume, which starts a game. The
// game is played in the window on the desktop machine, recorded, and replayed headless.
class Replay : public ::testing::Test {
  protected:
    void SetUp() override {
        for (QTemporaryDir* dir : {&documents, &replayDocuments}) {
            QFile conf(dir->filePath("vellomi.conf"));
            ASSERT_TRUE(conf.open(QIODevice::WriteOnly));
            conf.write(
                "configuration.intro_shown=true\n"
                "configuration.highlight_screenshot_button=false\n");
        }
    }

    QtPlatformOptions platformOptions() {
        QtPlatformOptions options;
        options.assets = DZ_ASSET_DIR;
        options.documents = documents.path().toStdString();
        options.language = "en";
        options.console = &output;
        options.trace = &output;
        return options;
    }

    bool reached(const std::string& text) const {
        return std::any_of(output.lines.begin(), output.lines.end(), [&](const std::string& line) {
            return line.find(text) != std::string::npos;
        });
    }

    void expectReplaysToTheSameLines(const std::string& recorded) {
        QString scriptPath = documents.filePath("game.txt");
        QFile file(scriptPath);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(recorded.data(), static_cast<qint64>(recorded.size()));
        file.close();

        std::vector<std::string> replayed = runHeadless(scriptPath, replayDocuments.path());
        EXPECT_FALSE(output.lines.empty());
        // The desktop's mixer ends a sound in real time and the runner's in game time, so which
        // channel is still busy when the next sound starts is theirs; everything else is the
        // game's.
        auto gameLines = [](std::vector<std::string> lines) {
            std::erase_if(lines, [](const std::string& line) {
                return line.starts_with("[audio controller] stop channel=") ||
                       line.find(" sound-end ") != std::string::npos;
            });
            return lines;
        };
        std::vector<std::string> played = gameLines(output.lines);
        replayed = gameLines(replayed);
        EXPECT_EQ(replayed.size(), played.size());
        for (std::size_t i = 0; i < std::min(replayed.size(), played.size()); ++i) {
            if (replayed[i] != played[i]) {
                ADD_FAILURE() << "line " << i << ": replayed \"" << replayed[i] << "\", played \""
                              << played[i] << "\"\n"
                              << recorded;
                break;
            }
        }
    }

    QTemporaryDir documents, replayDocuments;
    Output output;
};

// The window opens with the game alone and grows by the menu bar once the first frame is shown
// (the bar's words would load the fonts first): the game keeps its size.
TEST_F(Replay, TheMenuBarComesAfterTheFirstFrameAndTheGameKeepsItsSize) {
    desktop::DesktopPlatform desktop(platformOptions());
    QtPlatform& machine = desktop.qt;
    output.engine = &machine.engine;
    GameWindow window(machine, nullptr);
    bool started = false;
    window.setStartupDoneHook([&started] { started = true; });
    Application app(machine.platform());
    app.start();
    window.startClock();
    window.show();
    EXPECT_EQ(window.menuWidget(), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([&started] { return started; }, 5000));
    ASSERT_NE(window.menuWidget(), nullptr);
    EXPECT_EQ(window.menuBar()->actions().size(), 2);  // Device, View
    QTest::qWait(100);
    EXPECT_EQ(window.view().size(), QSize(320, 480));
    window.close();
}

TEST_F(Replay, AGamePlayedInTheWindowReplaysHeadlessToTheSameLines) {
    desktop::DesktopPlatform desktop(platformOptions());
    QtPlatform& machine = desktop.qt;
    output.engine = &machine.engine;
    // The runner traces every write of a document; so does this run.
    machine.files.setWriteObserver([&](const std::string& name) { output.event("save", name); });

    std::ostringstream script;
    Recorder recorder(script);
    {
        GameWindow window(machine, &recorder);
        desktop::WindowSound sound(desktop.mixer, window, [] {});
        Application app(machine.platform());
        machine.clock.followEngine(machine.engine);
        recorder.begin(machine.device, machine.clock.localTime());
        app.start();
        window.startClock();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(300);
        GameView& view = window.view();
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, onView(view, 250, 445));
        QTest::qWait(300);
        QTest::mousePress(&view, Qt::LeftButton, Qt::NoModifier, onView(view, 160, 200));
        QTest::qWait(120);
        QTest::mouseMove(&view, onView(view, 200, 260));
        QTest::qWait(60);
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::NoModifier, onView(view, 200, 260));
        QTest::qWait(200);
        QTest::mousePress(&view, Qt::LeftButton, Qt::AltModifier, onView(view, 160, 160));
        QTest::mouseMove(&view, onView(view, 190, 160));
        QTest::mouseRelease(&view, Qt::LeftButton, Qt::AltModifier, onView(view, 190, 160));
        window.motion().turnQuarter(1);
        play(machine.engine, 1200);
        // Face down onto the glass, held up again, then shaken until he is sick.
        window.motion().faceDown();
        play(machine.engine, 1500);
        window.motion().upright();
        play(machine.engine, 2000);
        window.motion().setShaking(true);
        play(machine.engine, 2200);
        window.motion().setShaking(false);
        play(machine.engine, 1200);
        window.close();
    }
    EXPECT_TRUE(reached("anim anim_tumble_90_degree_front"));
    EXPECT_TRUE(reached("anim anim_fall_on_screen_start_front"));
    EXPECT_TRUE(reached("[background] stopped show sky"));
    EXPECT_TRUE(reached("[shake detector] short shake detected"));

    const std::string recorded = script.str();
    EXPECT_NE(recorded.find("touch 1 160 "), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("touch 2 "), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("accel 1 "), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("system exit\n"), std::string::npos) << recorded;
    expectReplaysToTheSameLines(recorded);
}

// In simulator mode the game is played from the network: the datagrams the feeds read are
// recorded, and the replay's frames read them as the window's did, to the same trace times.
TEST_F(Replay, AGameFedFromTheNetworkReplaysHeadlessToTheSameLines) {
    QtPlatformOptions options = platformOptions();
    options.simulator = true;
    for (int* port : {&options.touchPort, &options.accelPort}) {
        QUdpSocket probe;  // a port that is free now, so that runs side by side do not meet
        ASSERT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
        *port = probe.localPort();
    }
    desktop::DesktopPlatform desktop(options);
    QtPlatform& machine = desktop.qt;
    output.engine = &machine.engine;
    machine.files.setWriteObserver([&](const std::string& name) { output.event("save", name); });
    QUdpSocket sender;
    auto send = [&](int port, const char* text) {
        sender.writeDatagram(text, QHostAddress::LocalHost, static_cast<quint16>(port));
    };

    std::ostringstream script;
    Recorder recorder(script);
    machine.network.setDatagramObserver([&](int port, const std::string& text) {
        recorder.datagram(machine.engine.now(), port, text);
    });
    {
        GameWindow window(machine, &recorder);
        desktop::WindowSound sound(desktop.mixer, window, [] {});
        Application app(machine.platform());
        machine.clock.followEngine(machine.engine);
        recorder.begin(machine.device, machine.clock.localTime());
        app.start();
        window.startClock();
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        QTest::qWait(300);
        GameView& view = window.view();
        QTest::mouseClick(&view, Qt::LeftButton, Qt::NoModifier, onView(view, 250, 445));
        play(machine.engine, 1000);
        // A quarter turn and back, a double tap on his face, a shake until he is sick.
        send(options.accelPort, "-1|0|0|0|0|0|0");
        play(machine.engine, 1200);
        send(options.accelPort, "0|-1|0|0|0|0|0");
        play(machine.engine, 3000);
        for (int i = 0; i < 2; ++i) {
            send(options.touchPort, "1|160|185|began");
            play(machine.engine, 50);
            send(options.touchPort, "1|160|185|ended");
            play(machine.engine, 150);
        }
        play(machine.engine, 1500);
        send(options.accelPort, "0|-1|0|2|0|0|1");
        play(machine.engine, 2200);
        send(options.accelPort, "0|-1|0|0.05|0|0|0");
        play(machine.engine, 1200);
        window.close();
    }
    machine.network.setDatagramObserver(nullptr);
    EXPECT_TRUE(reached("anim anim_tumble_90_degree_front"));
    EXPECT_TRUE(reached("anim anim_punch_face_front"));
    EXPECT_TRUE(reached("[shake detector] short shake detected"));

    const std::string recorded = script.str();
    EXPECT_NE(recorded.find("simulator on\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("udp-touch 1|160|185|began\n"), std::string::npos) << recorded;
    EXPECT_NE(recorded.find("udp-accel -1|0|0|0|0|0|0\n"), std::string::npos) << recorded;
    expectReplaysToTheSameLines(recorded);
}

}  // namespace
}  // namespace dz::qt
