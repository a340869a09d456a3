#pragma once

#include <string>

#include "platform/platform.h"
#include "platform/qt/qt_capture.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/renderer.h"

namespace dz::qt {

struct QtPlatformOptions {
    std::string assets;
    std::string documents;
    std::string platformName = "iPhone OS";
    std::string language;  // empty: the system's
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
    UnavailableWebView webView;
    QtAlert alert;
    FileSystem files;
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

  private:
    Platform platform_;
};

}  // namespace dz::qt
