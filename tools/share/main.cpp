// dezevod-share: the web service the game shares its photos and win messages with, and the
// gallery that shows them (see --help).
#include <httplib.h>

#include <csignal>
#include <cstdio>
#include <iostream>
#include <mutex>

#include "app/common/program_version.h"
#include "share_options.h"
#include "share_server.h"
#include "share_store.h"

namespace {

// A signal handler gets no argument of ours, so it finds the server through this pointer, which
// stays null until the port is bound.
httplib::Server* runningServer = nullptr;

extern "C" void stopOnSignal(int) {
    if (runningServer) {
        runningServer->stop();
    }
}

}  // namespace

int main(int argc, char** argv) {
    std::string error;
    auto options = dz::share::parseShareOptions(argc, argv, error);
    if (!options) {
        std::cerr << error << "\n" << dz::share::SHARE_USAGE;
        return 2;
    }
    if (options->version) {
        std::cout << dz::app::versionLine("dezevod-share") << "\n";
        return 0;
    }
    auto store = dz::share::ShareStore::open(options->dataDir, error);
    if (!store) {
        std::cerr << "dezevod-share: " << error << "\n";
        return 1;
    }
    // The server handles requests on several threads; the lock keeps each log line whole. The
    // mutex and the store are declared before the server, so they outlive it.
    std::mutex logMutex;
    auto log = [&logMutex](const std::string& line) {
        std::lock_guard lock(logMutex);
        std::cout << "[share] " << line << std::endl;
    };

    httplib::Server server;
    dz::share::installShareService(server, *store, log);
    // Port 0 lets the system pick a free port and returns its number. Both ways end in -1 on
    // failure, so one check follows.
    int port = options->port == 0
                   ? server.bind_to_any_port(options->address)
                   : (server.bind_to_port(options->address, options->port) ? options->port : -1);
    if (port < 0) {
        std::cerr << "dezevod-share: cannot listen on " << options->address << ":" << options->port
                  << "\n";
        return 1;
    }
    // Set before the handlers are installed, so that a signal finds the server.
    runningServer = &server;
    std::signal(SIGINT, stopOnSignal);
    std::signal(SIGTERM, stopOnSignal);
    // An IPv6 address needs its brackets back in a URL: "::1" is shown as "[::1]".
    const std::string host = options->address.find(':') == std::string::npos
                                 ? options->address
                                 : "[" + options->address + "]";
    log("listening on http://" + host + ":" + std::to_string(port) + "/ with data in " +
        options->dataDir);
    // Blocks until a signal stops the server.
    server.listen_after_bind();
    log("stopped");
    return 0;
}
