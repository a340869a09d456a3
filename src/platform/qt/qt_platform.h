#pragma once

#include <string>

#include "platform/platform.h"
#include "platform/qt/qt_capture.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/qt_udp.h"
#include "platform/qt/qt_web_view.h"
#include "platform/qt/renderer.h"

namespace dz::qt {

struct QtPlatformOptions {
    std::string assets;
    std::string documents;
    std::string platformName = "iPhone OS";
    std::string language;                  // empty: the system's
    bool simulator = false;                // reports the environment "simulator"
    std::string feedListen = "127.0.0.1";  // where the simulator's feeds listen
    int touchPort = TOUCH_FEED_PORT;       // the touch feed's port
    int accelPort = ACCEL_FEED_PORT;       // the accelerometer feed's port
    // Where console and trace lines go instead of stdout and nowhere (a test's collectors).
    Console* console = nullptr;
    Trace* trace = nullptr;
};

// The desktop machine: every service of the game on Qt, with the sound and the HTTP client of the
// caller's choice. Needs a QApplication.
class QtPlatform {
  public:
    QtPlatform(const QtPlatformOptions& options, AudioMixer& mixer, HttpClient& http);
    Platform& platform() { return platform_; }

    Engine engine;
    QtPictures pictures;
    AudioMixer& mixer;
    QtAlert alert;
    FileSystem files;
    QtWebView webView;
    Renderer renderer;
    QtCapture capture;
    HttpClient& http;
    QtLinks links;
    QtDevice device;
    QtClock clock;
    Random random;
    QtExit exitHandler;
    StdoutConsole console;
    NullTrace trace;
    Analytics analytics;
    QtNetwork network;

  private:
    Platform platform_;
};

}  // namespace dz::qt
