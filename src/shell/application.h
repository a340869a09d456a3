#pragma once

#include <memory>

#include "shell/globals.h"

namespace dz {

struct Platform;
class Configuration;
class AudioController;

// The program: start-up runs once and then owns the shared objects for the whole run.
class Application {
public:
    explicit Application(Platform& platform);
    ~Application();

    // The start sequence, before the first frame.
    void start();

    Platform& platform() { return platform_; }
    AppGlobals& globals() { return globals_; }
    Configuration& configuration() { return *configuration_; }
    AudioController& audioController() { return *audioController_; }

private:
    Platform& platform_;
    AppGlobals globals_;
    std::unique_ptr<Configuration> configuration_;
    std::unique_ptr<AudioController> audioController_;
};

}  // namespace dz
