// dezevod-feed: plays the touches and samples of a runner script into a running game's network
// feeds (`dezevod --simulator`), at the script's times.
//
//   dezevod-feed [--to ADDR] [--touch-port PORT] [--accel-port PORT] SCRIPT | --version
#include <arpa/inet.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <sstream>
#include <string>
#include <thread>

#include "app/common/program_version.h"
#include "feed_plan.h"

namespace {

// A port from 1 to 65535, or 0.
int portNumber(const char* text) {
    // Refuses an empty text, anything left after the digits and anything out of range. "80x" stops
    // at the x and gives 0, and so does "70000". Zero can mean failure because it is no valid port
    // here.
    char* end = nullptr;
    long port = std::strtol(text, &end, 10);
    return *text && !*end && port >= 1 && port <= 65535 ? static_cast<int>(port) : 0;
}

}  // namespace

int main(int argc, char** argv) {
    std::string to = "127.0.0.1";
    std::string scriptPath;
    // A game started with other feed ports is sent to those.
    std::map<int, int> ports = {{dz::feed::TOUCH_PORT, dz::feed::TOUCH_PORT},
                                {dz::feed::ACCEL_PORT, dz::feed::ACCEL_PORT}};
    bool understood = true;
    for (int i = 1; i < argc; ++i) {
        std::string arg = argv[i];
        // Answers at once, whatever came before it or follows.
        if (arg == "--version") {
            std::printf("%s\n", dz::app::versionLine("dezevod-feed").c_str());
            return 0;
        }
        // The check for a following argument makes a trailing "--to" fall through to the last
        // branch, which leads to the usage text.
        if (arg == "--to" && i + 1 < argc)
            to = argv[++i];
        else if ((arg == "--touch-port" || arg == "--accel-port") && i + 1 < argc) {
            // The map is keyed by the default port and holds the port really used, so the plan can
            // keep naming the default ones.
            int& port = ports[arg == "--touch-port" ? dz::feed::TOUCH_PORT : dz::feed::ACCEL_PORT];
            port = portNumber(argv[++i]);
            understood = understood && port != 0;
        } else if (scriptPath.empty() && arg.rfind("--", 0) != 0)
            scriptPath = arg;
        else
            understood = false;
    }
    if (!understood || scriptPath.empty()) {
        std::fprintf(stderr,
                     "usage: dezevod-feed [--to ADDR] [--touch-port PORT] [--accel-port PORT] "
                     "SCRIPT\n");
        return 2;
    }
    std::ifstream file(scriptPath);
    if (!file) {
        std::fprintf(stderr, "cannot read %s\n", scriptPath.c_str());
        return 2;
    }
    std::stringstream text;
    text << file.rdbuf();
    std::string error;
    // The whole script is planned before a socket is opened, so a script with an unreadable line
    // sends nothing at all.
    auto plan = dz::feed::planFeed(text.str(), error);
    if (!plan) {
        std::fprintf(stderr, "%s: %s\n", scriptPath.c_str(), error.c_str());
        return 2;
    }
    sockaddr_in address{};
    address.sin_family = AF_INET;
    // Takes numeric dotted addresses only; a host name ends here.
    if (inet_pton(AF_INET, to.c_str(), &address.sin_addr) != 1) {
        std::fprintf(stderr, "not an IPv4 address: %s\n", to.c_str());
        return 2;
    }
    int sock = socket(AF_INET, SOCK_DGRAM, 0);
    if (sock < 0) {
        std::perror("socket");
        return 1;
    }
    // Each send waits for a moment counted from this one start, so delays do not add up: if the
    // send at 100 ms goes out 20 ms late, the one at 150 ms is still due at 150.
    const auto start = std::chrono::steady_clock::now();
    for (const auto& send : *plan) {
        std::this_thread::sleep_until(start +
                                      std::chrono::duration<double, std::milli>(send.timeMs));
        // With --touch-port 9191, a send planned for 9090 goes to 9191.
        address.sin_port = htons(static_cast<uint16_t>(ports[send.port]));
        sendto(sock, send.text.data(), send.text.size(), 0,
               reinterpret_cast<const sockaddr*>(&address), sizeof address);
    }
    close(sock);
    return 0;
}
