#pragma once

#include <map>
#include <memory>
#include <string>

#include "build_settings.h"
#include "platform/display.h"
#include "platform/geometry.h"

namespace dz {

// Fixed values of the game, read by name everywhere.
inline constexpr const char* APP_EDITION = "free";
inline constexpr const char* APP_VERSION = "1.5";
inline constexpr bool IS_RELEASE = build::IS_RELEASE;
inline constexpr const char* DEFAULT_BACKGROUND = "anim_background_01";
inline constexpr double WORLD_WIDTH = 320;
inline constexpr double WORLD_HEIGHT = 320;
inline constexpr double GROUND_LEVEL = 20;
inline constexpr Point CENTER{160, 160};
inline constexpr double FRAME_REFRESH_RATE_FACTOR = 0.9;
inline constexpr double MAX_HAPPINESS = 100;
inline constexpr double DEFAULT_HAPPINESS = 80;
inline constexpr double OFFENDED_WARN_THRESHOLD = 70;
inline constexpr double OFFENDED_CRITICAL_THRESHOLD = 40;
inline constexpr double OFFENDED_THRESHOLD = 10;
inline constexpr double SNS_BUTTON_AREA_HEIGHT = 71;
inline constexpr double SNS_BUTTON_CANCEL_X = 58;
inline constexpr double SNS_BUTTON_SEND_X = 320 - SNS_BUTTON_CANCEL_X;
inline constexpr double SNS_BUTTON_Y = 444;
inline constexpr double CONF_BUTTON_AREA_HEIGHT = SNS_BUTTON_AREA_HEIGHT;
inline constexpr double CONF_BUTTON_OK_X = 320 / 2;
inline constexpr double CONF_BUTTON_OK_Y = SNS_BUTTON_Y;
inline constexpr const char* ANIM_DATA_DIR = "";
inline constexpr const char* ANIM_PIC_DIR = "animpic/";
inline constexpr const char* SOUND_DIR = "";
inline constexpr const char* HTML_DIR = "html/";
inline constexpr const char* INTRO_DIR = "intro/";
inline constexpr const char* HINTS_DIR = "hints/";
inline constexpr const char* UI_PIC_DIR = "uipic/";
inline constexpr int DIALOG_TRANSPARENCY = 225;
inline constexpr const char* DEFAULT_LOCALIZATION_LANG = "en";
inline constexpr const char* DEFAULT_LOCALIZATION_DIR = "en";
inline constexpr double DISMISS_NATIVE_UI_DELAY = 200;

// Game language to its asset subfolder; exactly these four have localized assets.
const std::map<std::string, std::string>& LOCALIZATION_DIRS();

// The nine screen layers, bottom to top; the background, character and fingerprint layers
// live inside the screenshot group.
struct ScreenLayers {
    std::shared_ptr<Group> SCREENSHOT_GROUP;
    std::shared_ptr<Group> SCREEN_BACKGROUND;
    std::shared_ptr<Group> SCREEN_HAPPINESS_BAR;
    std::shared_ptr<Group> SCREEN_CLOCK;
    std::shared_ptr<Group> SCREEN_DEZEVOD;
    std::shared_ptr<Group> SCREEN_FINGERPRINT;
    std::shared_ptr<Group> SCREEN_CONTROL_PANEL;
    std::shared_ptr<Group> SCREEN_SPLASHSCREEN;
    std::shared_ptr<Group> SCREEN_DEBUG;
};

// Values fixed once during start-up.
struct AppGlobals {
    bool platformIsAndroid = false;
    bool isSimulator = false;
    std::string userPrefLang;
    std::string DEVICE_ID;
    std::string QUIBBY_ZIBBO_2_ITUNES_URL = build::STORE_URL_ITUNES;
    std::string QUIBBY_ZIBBO_2_MARKET_URL = build::STORE_URL_MARKET;
    // Scheme, host and port of the sharing web service.
    std::string WEB_SERVICE_HOST = build::WEB_SERVICE_HOST;
    ScreenLayers layers;
};

}  // namespace dz
