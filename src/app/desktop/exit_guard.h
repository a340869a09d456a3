#pragma once

#include <functional>

namespace dz::desktop {

// Qt ends the program with exit() from inside its event processing when the display connection
// is lost (the X server or the Wayland compositor went away), so the window never closes. While
// a guard lives, the warning Qt gives just before that exit, or else the exit itself, on the event
// thread first runs `onExit` (which ends the game as closing the window does) and then ends the
// program with status 0. A guard that is destroyed (the program ended normally) does nothing.
class ExitGuard {
  public:
    explicit ExitGuard(std::function<void()> onExit);
    ~ExitGuard();
    ExitGuard(const ExitGuard&) = delete;
    ExitGuard& operator=(const ExitGuard&) = delete;
};

}  // namespace dz::desktop
