/*
 * Builds the services and binds them into the one Platform the game receives, then connects those
 * that depend on each other. Members are initialised in the order the class declares them, not in
 * the order listed here, and platform_ comes last.
 */
#include "platform/qt/qt_platform.h"

namespace dz::qt {

QtPlatform::QtPlatform(const QtPlatformOptions& options, AudioMixer& mixer, HttpClient& http)
    : mixer(mixer),
      files(options.assets, options.documents, options.console ? options.console : &console),
      webView(files),
      capture(files, renderer),
      http(http),
      device(options.platformName, options.language),
      analytics(files, clock, engine),
      network(options.feedListen,
              {{TOUCH_FEED_PORT, options.touchPort}, {ACCEL_FEED_PORT, options.accelPort}}),
      platform_{engine,
                pictures,
                mixer,
                webView,
                alert,
                capture,
                http,
                links,
                device,
                files,
                clock,
                random,
                analytics,
                exitHandler,
                options.console ? *options.console : console,
                options.trace ? *options.trace : trace,
                network} {
    device.simulator = options.simulator;
    // Both callbacks and platform_ refer to this object's own members, so it has to stay at one
    // address while they are in use.
    renderer.onDeviceScale([this](double scale) { pictures.setDeviceScale(scale); });
    capture.setOnWritten([this](const std::string& fullPath) { pictures.forget(fullPath); });
}

}  // namespace dz::qt
