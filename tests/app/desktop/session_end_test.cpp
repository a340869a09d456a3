// The desktop program played as a player would and then ended by the system instead of by its
// window: a SIGTERM, or the display going away. Touches reach it through Qt's TUIO touch plugin
// (UDP), and the recording it writes tells where they landed in the game's content.
#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <signal.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QDir>
#include <QFile>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <set>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace {

using namespace std::chrono_literals;

// OSC messages of the TUIO 1.1 cursor profile, one a datagram.
class TuioFinger {
  public:
    TuioFinger() : socket_(::socket(AF_INET, SOCK_DGRAM, 0)) {
        // A port that is free now: bound, read and given up for the program to take.
        sockaddr_in any{};
        any.sin_family = AF_INET;
        any.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
        socklen_t size = sizeof any;
        ::bind(probe, reinterpret_cast<sockaddr*>(&any), sizeof any);
        ::getsockname(probe, reinterpret_cast<sockaddr*>(&any), &size);
        ::close(probe);
        target_ = any;
    }
    ~TuioFinger() { ::close(socket_); }
    int port() const { return ntohs(target_.sin_port); }

    // A finger down and up again at (x, y), in parts of the window's width and height.
    void tap(double x, double y) {
        ++id_;
        send({"alive", id_});
        send({"set", id_, float(x), float(y), 0.0f, 0.0f, 0.0f});
        send({"fseq", ++frame_});
        std::this_thread::sleep_for(40ms);
        send({"alive"});
        send({"fseq", ++frame_});
    }

  private:
    struct Arg {
        Arg(const char* t) : text(t) {}
        Arg(int v) : type('i') { std::memcpy(&bits, &v, 4); }
        Arg(float v) : type('f') { std::memcpy(&bits, &v, 4); }
        char type = 's';
        std::string text;
        std::uint32_t bits = 0;
    };

    static void pad(std::string& out, const std::string& text) {
        out += text;
        out.append(4 - text.size() % 4, '\0');
    }

    void send(const std::vector<Arg>& args) {
        std::string packet, types = ",";
        pad(packet, "/tuio/2Dcur");
        for (const Arg& a : args)
            types += a.type;
        pad(packet, types);
        for (const Arg& a : args) {
            if (a.type == 's') {
                pad(packet, a.text);
                continue;
            }
            std::uint32_t big = htonl(a.bits);
            packet.append(reinterpret_cast<const char*>(&big), 4);
        }
        ::sendto(socket_, packet.data(), packet.size(), 0,
                 reinterpret_cast<const sockaddr*>(&target_), sizeof target_);
    }

    int socket_;
    sockaddr_in target_{};
    int id_ = 0;
    int frame_ = 0;
};

bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

std::string readText(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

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

    static void writeFile(const QString& path, const std::string& text) {
        std::ofstream(path.toStdString(), std::ios::binary) << text;
    }

    QString record() const { return documents.filePath("game.txt"); }

    void start(const QProcessEnvironment& display) {
        QProcessEnvironment env = display;
        env.insert("SDL_AUDIODRIVER", "dummy");
        env.insert("QT_QPA_GENERIC_PLUGINS", QString("tuiotouch:udp=%1").arg(finger.port()));
        env.insert("QT_TUIOTOUCH_DELIVER_WITHOUT_FOCUS", "1");
        // Qt's TUIO plugin, which only this test loads, leaves its touch device to the end.
        const QString suppressions = documents.filePath("lsan.supp");
        writeFile(suppressions,
                  "leak:libqtuiotouchplugin.so\nleak:QPointingDevice::QPointingDevice\n");
        env.insert("LSAN_OPTIONS", "suppressions=" + suppressions + ":print_suppressions=0");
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

    // The content point of the newest recorded touch down, after `count` of them.
    std::optional<std::pair<double, double>> recordedTouch(std::size_t count) {
        std::optional<std::pair<double, double>> at;
        waitFor(
            [&] {
                std::size_t seen = 0;
                for (const std::string& line : linesOf(readText(record()))) {
                    std::istringstream words(line);
                    std::string word, phase;
                    int id = 0;
                    double x = 0, y = 0;
                    if (words >> word >> id >> x >> y >> phase && word == "touch" &&
                        phase == "began" && ++seen == count)
                        at = std::make_pair(x, y);
                }
                return at.has_value();
            },
            5000ms);
        return at;
    }

    // Taps two spots of the start screen where nothing reacts and works out from the recording
    // how the window's parts map to content points.
    void calibrate() {
        const double probe[2][2] = {{0.5, 0.25}, {0.3, 0.55}};
        std::pair<double, double> seen[2];
        for (int i = 0; i < 2; ++i) {
            finger.tap(probe[i][0], probe[i][1]);
            auto at = recordedTouch(static_cast<std::size_t>(i) + 1);
            ASSERT_TRUE(at) << "no touch reached the game\n" << output;
            seen[i] = *at;
        }
        scaleX = (seen[1].first - seen[0].first) / (probe[1][0] - probe[0][0]);
        scaleY = (seen[1].second - seen[0].second) / (probe[1][1] - probe[0][1]);
        offsetX = seen[0].first - scaleX * probe[0][0];
        offsetY = seen[0].second - scaleY * probe[0][1];
        ASSERT_GT(scaleX, 0);
        ASSERT_GT(scaleY, 0);
    }

    void tapContent(double x, double y) {
        finger.tap((x - offsetX) / scaleX, (y - offsetY) / scaleY);
    }

    // Resumes the saved game and punches the face: a second discovery.
    void playUpToADiscovery() {
        ASSERT_TRUE(waitForOutput("[main] splashscreen path")) << output;
        std::this_thread::sleep_for(500ms);
        calibrate();
        if (HasFatalFailure())
            return;
        tapContent(250, 445);
        ASSERT_TRUE(waitForOutput("[main] resume game")) << output;
        std::this_thread::sleep_for(1500ms);
        ASSERT_TRUE(waitFor(
            [&] {
                tapContent(160, 185);
                std::this_thread::sleep_for(150ms);
                tapContent(160, 185);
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
    TuioFinger finger;
    QProcess program;
    std::string output;
    double scaleX = 1, scaleY = 1, offsetX = 0, offsetY = 0;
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
    start(env);
    playUpToADiscovery();
    if (HasFatalFailure())
        return;
    x.stop();
    expectEndedAsByTheWindow();
    EXPECT_NE(output.find("X11 connection broke"), std::string::npos) << output;
}

}  // namespace
