#include "app/desktop/exit_guard.h"

#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

namespace dz::desktop {

namespace {

std::unique_ptr<std::function<void()>> armed;
std::thread::id eventThread;

void runOnExit() {
    // The game lives on the event thread: from any other thread it must not be touched.
    if (!armed || std::this_thread::get_id() != eventThread)
        return;
    std::unique_ptr<std::function<void()>> onExit = std::move(armed);
    (*onExit)();
    std::fflush(nullptr);
    // The rest of the exit would run the destructors of a Qt that lost its display.
    ::_exit(0);
}

}  // namespace

ExitGuard::ExitGuard(std::function<void()> onExit) {
    [[maybe_unused]] static const bool registered = std::atexit(runOnExit) == 0;
    eventThread = std::this_thread::get_id();
    armed = std::make_unique<std::function<void()>>(std::move(onExit));
}

ExitGuard::~ExitGuard() {
    armed.reset();
}

}  // namespace dz::desktop
