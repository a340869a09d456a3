#pragma once

#include <functional>

#include "app/desktop/late_http_client.h"
#include "app/desktop/late_mixer.h"
#include "platform/qt/game_window.h"
#include "platform/qt/qt_platform.h"

namespace dz::desktop {

// The desktop machine as the program runs it: the Qt backend with sound through SDL2_mixer, whose
// device the program opens once the first frame is shown, and HTTP through libcurl, loaded with
// the first request.
class DesktopPlatform {
  public:
    explicit DesktopPlatform(const qt::QtPlatformOptions& options);
    DesktopPlatform(const DesktopPlatform&) = delete;
    DesktopPlatform& operator=(const DesktopPlatform&) = delete;

    LateMixer mixer;
    LateHttpClient http;
    qt::QtPlatform qt;
};

// Ties the mixer to a window for as long as the returned guard lives: vibration shakes the
// window's view, and the end reports that SDL's audio thread queues are delivered on the event
// thread, as the window delivers its input.
class WindowSound {
  public:
    WindowSound(LateMixer& mixer, qt::GameWindow& window, std::function<void()> shake);
    ~WindowSound();
    WindowSound(const WindowSound&) = delete;
    WindowSound& operator=(const WindowSound&) = delete;

  private:
    LateMixer& mixer_;
};

}  // namespace dz::desktop
