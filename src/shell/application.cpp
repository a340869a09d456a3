/*
 * Brings the program up in a fixed order and keeps what it creates as members. start() first fills
 * globals_ with the platform, language and layers, then loads the configuration, which the device
 * id, the seasonal background and the audio controller all use. The start screen comes last
 * because it is handed references to all of these.
 */
#include "shell/application.h"

#include "anim/audioctrl.h"
#include "base/configuration.h"
#include "build_settings.h"
#include "platform/platform.h"
#include "shell/fakeuuid.h"
#include "shell/language.h"
#include "shell/screen_layers.h"
#include "shell/seasons.h"
#include "shell/splashscreen.h"

namespace dz {

Application::Application(Platform& platform) : platform_(platform) {}

Application::~Application() = default;

void Application::log(const std::string& text) {
    platform_.console.line("[main] " + text);
}

void Application::start() {
    // started() tests configuration_, so it turns true partway through the first call, and a
    // second call does nothing.
    if (started()) {
        return;
    }
    log(std::string("application edition=") + APP_EDITION + ", version=" + APP_VERSION);

    globals_.platformIsAndroid = platform_.device.platformName() == "Android";
    globals_.isSimulator = platform_.device.environment() == "simulator";
    // Needs platformIsAndroid, which has just been set.
    chooseLanguage();

    Engine& engine = platform_.engine;
    globals_.layers = createScreenLayers(engine.stage());
    letterboxBars_ = createLetterboxBars(engine.stage(), engine.screenShape());
    // Android keeps its status bar as the system shows it.
    if (!globals_.platformIsAndroid) {
        engine.setStatusBarHidden(true);
    }
    startAnalytics();

    configuration_ = std::make_unique<Configuration>(platform_.files, platform_.console);
    configuration_->loadConfiguration();
    // Comes after loading, so that an id already stored is kept rather than replaced.
    assignDeviceId();
    applySeasonalBackground(*configuration_, platform_.clock.localTime());

    audioController_ = std::make_unique<AudioController>(*configuration_, platform_);
    // The callback uses audioController_, so it is registered once the controller exists.
    memoryWarning_ = engine.onMemoryWarning([this] { audioController_->memoryWarning(); });

    startStartScreen();
}

void Application::chooseLanguage() {
    const std::string deviceLanguage = platform_.device.language();
    log("device language=" + deviceLanguage);
    GameLanguage language = chooseGameLanguage(deviceLanguage, globals_.platformIsAndroid);
    if (language.unsupported) {
        log("device language is not supported, set userPrefLang=en");
    }
    globals_.userPrefLang = language.code;
    log("game language=" + globals_.userPrefLang);
}

void Application::startAnalytics() {
    if (IS_RELEASE) {
        log("using release analytics key");
        platform_.analytics.init(build::ANALYTICS_KEY_RELEASE);
    } else {
        log("using testing analytics key");
        platform_.analytics.init(build::ANALYTICS_KEY_TESTING);
    }
}

void Application::assignDeviceId() {
    Configuration& conf = *configuration_;
    if (!conf.uuid) {
        // `id` stays empty off Android, or when nothing of the platform's id can be stored; a
        // made-up id then takes its place.
        std::string id = globals_.platformIsAndroid ? storableDeviceId(platform_.device.deviceId())
                                                    : std::string();
        conf.uuid = !id.empty() ? id
                                : fakeUUID(platform_.random, platform_.device.name(),
                                           platform_.clock, platform_.engine);
        // Saved at once, so that the next run finds the same id instead of making another.
        conf.saveConfiguration();
    }
    globals_.DEVICE_ID = *conf.uuid;
}

// The start screen takes over from here, with the configuration and the audio controller.
void Application::startStartScreen() {
    splashscreen_ = newSplashscreen(platform_, globals_, *configuration_, *audioController_);
    splashscreen_->start();
}

}  // namespace dz
