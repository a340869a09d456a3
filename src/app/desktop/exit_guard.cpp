#include "app/desktop/exit_guard.h"

#include <unistd.h>

#include <QString>
#include <QtGlobal>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>

namespace dz::desktop {

namespace {

std::unique_ptr<std::function<void()>> armed;
std::thread::id eventThread;
QtMessageHandler passOn = nullptr;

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

// Qt's display backends warn that the connection broke just before they call exit(). The game
// ends there, while all it uses still stands: within exit() the statics made after the guard (the
// game's tables, made on first use) are destroyed before the guard's own handler runs.
void onMessage(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    passOn(type, context, message);
    if (type == QtWarningMsg && message.contains(QLatin1String("connection broke")))
        runOnExit();
}

}  // namespace

ExitGuard::ExitGuard(std::function<void()> onExit) {
    [[maybe_unused]] static const bool registered = std::atexit(runOnExit) == 0;
    eventThread = std::this_thread::get_id();
    armed = std::make_unique<std::function<void()>>(std::move(onExit));
    passOn = qInstallMessageHandler(onMessage);
}

ExitGuard::~ExitGuard() {
    qInstallMessageHandler(passOn);
    armed.reset();
}

}  // namespace dz::desktop
