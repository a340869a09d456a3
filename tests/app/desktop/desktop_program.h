// What the tests of the desktop program as a process share: fingers through Qt's TUIO touch
// plugin, and reading what the program wrote.
#pragma once

#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <chrono>
#include <cstdint>
#include <cstring>
#include <fstream>
#include <functional>
#include <optional>
#include <sstream>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace dz::testing {

using namespace std::chrono_literals;

// A UDP port of loopback that is free now: bound, read and given up for a program to take.
inline int freeUdpPort() {
    sockaddr_in any{};
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    int probe = ::socket(AF_INET, SOCK_DGRAM, 0);
    socklen_t size = sizeof any;
    ::bind(probe, reinterpret_cast<sockaddr*>(&any), sizeof any);
    ::getsockname(probe, reinterpret_cast<sockaddr*>(&any), &size);
    ::close(probe);
    return ntohs(any.sin_port);
}

inline bool waitFor(const std::function<bool()>& done, std::chrono::milliseconds limit) {
    auto end = std::chrono::steady_clock::now() + limit;
    while (!done()) {
        if (std::chrono::steady_clock::now() > end)
            return false;
        std::this_thread::sleep_for(20ms);
    }
    return true;
}

inline std::string readText(const QString& path) {
    std::ifstream in(path.toStdString(), std::ios::binary);
    std::ostringstream out;
    out << in.rdbuf();
    return out.str();
}

inline void writeFile(const QString& path, const std::string& text) {
    std::ofstream(path.toStdString(), std::ios::binary) << text;
}

inline std::vector<std::string> linesOf(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);)
        lines.push_back(line);
    return lines;
}

// OSC messages of the TUIO 1.1 cursor profile, one a datagram.
class TuioFinger {
  public:
    TuioFinger() : socket_(::socket(AF_INET, SOCK_DGRAM, 0)) {
        target_.sin_family = AF_INET;
        target_.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        target_.sin_port = htons(static_cast<std::uint16_t>(freeUdpPort()));
    }
    ~TuioFinger() { ::close(socket_); }
    TuioFinger(const TuioFinger&) = delete;
    TuioFinger& operator=(const TuioFinger&) = delete;
    int port() const { return ntohs(target_.sin_port); }

    // What a program needs to take this finger's touches, and to end without leak reports from
    // Qt's plugins: the TUIO plugin, which only these tests load, leaves its touch device to the
    // end; and no motion-sensor plugin is loaded, since test machines have no sensor and the one
    // that asks the system bus for it starts Qt's D-Bus thread, whose data now and then outlives
    // the leak check at exit. `suppressions` is a file the call writes.
    QProcessEnvironment environment(QProcessEnvironment env, const QString& suppressions) const {
        env.insert("SDL_AUDIODRIVER", "dummy");
        env.insert("QT_SENSORS_LOAD_PLUGINS", "0");
        env.insert("QT_QPA_GENERIC_PLUGINS", QString("tuiotouch:udp=%1").arg(port()));
        env.insert("QT_TUIOTOUCH_DELIVER_WITHOUT_FOCUS", "1");
        writeFile(suppressions,
                  "leak:libqtuiotouchplugin.so\nleak:QPointingDevice::QPointingDevice\n");
        env.insert("LSAN_OPTIONS", "suppressions=" + suppressions + ":print_suppressions=0");
        return env;
    }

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

// Taps content points of a recording program's window: two taps on spots of the start screen
// where nothing reacts, read back from the recording, tell how the window shows the content.
class ContentFinger {
  public:
    explicit ContentFinger(QString recording) : recording_(std::move(recording)) {}

    int port() const { return finger_.port(); }
    QProcessEnvironment environment(QProcessEnvironment env, const QString& suppressions) const {
        return finger_.environment(std::move(env), suppressions);
    }

    // False when the taps never reached the game.
    bool calibrate() {
        const double probe[2][2] = {{0.5, 0.25}, {0.3, 0.55}};
        std::pair<double, double> seen[2];
        for (int i = 0; i < 2; ++i) {
            finger_.tap(probe[i][0], probe[i][1]);
            auto at = recordedTouch(static_cast<std::size_t>(i) + 1);
            if (!at)
                return false;
            seen[i] = *at;
        }
        scaleX_ = (seen[1].first - seen[0].first) / (probe[1][0] - probe[0][0]);
        scaleY_ = (seen[1].second - seen[0].second) / (probe[1][1] - probe[0][1]);
        offsetX_ = seen[0].first - scaleX_ * probe[0][0];
        offsetY_ = seen[0].second - scaleY_ * probe[0][1];
        return scaleX_ > 0 && scaleY_ > 0;
    }

    void tap(double x, double y) {
        finger_.tap((x - offsetX_) / scaleX_, (y - offsetY_) / scaleY_);
    }

  private:
    // The content point of the newest recorded touch down, after `count` of them.
    std::optional<std::pair<double, double>> recordedTouch(std::size_t count) {
        std::optional<std::pair<double, double>> at;
        waitFor(
            [&] {
                std::size_t seen = 0;
                for (const std::string& line : linesOf(readText(recording_))) {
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

    TuioFinger finger_;
    QString recording_;
    double scaleX_ = 1, scaleY_ = 1, offsetX_ = 0, offsetY_ = 0;
};

}  // namespace dz::testing
