#pragma once

#include <memory>
#include <string>
#include <vector>

#include "base/globals.h"
#include "platform/display.h"
#include "platform/subscription.h"

namespace dz {

struct Platform;
class Configuration;
class AudioController;
class Splashscreen;

// The program: start-up runs once and then owns the shared objects for the whole run.
class Application {
  public:
    explicit Application(Platform& platform);
    ~Application();
    Application(const Application&) = delete;
    Application& operator=(const Application&) = delete;

    // The start sequence, before the first frame.
    void start();

    Platform& platform() { return platform_; }
    AppGlobals& globals() { return globals_; }
    Configuration& configuration() { return *configuration_; }
    AudioController& audioController() { return *audioController_; }
    bool started() const { return configuration_ != nullptr; }
    const std::vector<std::shared_ptr<RectShape>>& letterboxBars() const { return letterboxBars_; }
    Splashscreen* splashscreen() { return splashscreen_.get(); }

  private:
    void log(const std::string& text);
    void chooseLanguage();
    void startAnalytics();
    void assignDeviceId();
    void startStartScreen();

    Platform& platform_;
    AppGlobals globals_;
    std::vector<std::shared_ptr<RectShape>> letterboxBars_;
    std::unique_ptr<Configuration> configuration_;
    std::unique_ptr<AudioController> audioController_;
    // Declared after the controller so that it is cancelled before the controller goes.
    Subscription memoryWarning_;
    // Goes before the shared objects it was handed.
    std::unique_ptr<Splashscreen> splashscreen_;
};

}  // namespace dz
