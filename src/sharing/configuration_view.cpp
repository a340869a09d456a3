/*
 * Runs the settings page in a web view and applies what it reports to the configuration, the
 * sound, the character and the scenery. show() opens the page with the current values in its
 * query, and the page answers through URLs that reach onUrl(), which picks a setter from the
 * SETTINGS table. open_ gates the entry points, so URLs, taps or a delayed page that arrive after
 * close() do nothing. Settings change in memory at once, but they are saved in onOk() alone.
 */
#include "sharing/configuration_view.h"

#include <cstdio>

#include "anim/audioctrl.h"
#include "base/configuration.h"
#include "base/globals.h"
#include "character/dezevod.h"
#include "platform/platform.h"
#include "scenery/background.h"
#include "sharing/settings_values.h"

namespace dz {

namespace {

constexpr const char* LOG_PREFIX = "[configuration view] ";
// Stops CONF_BUTTON_AREA_HEIGHT short of the full content height, which leaves a strip uncovered
// by the web view for the OK button.
constexpr Rect PAGE_AREA{0, 0, CONTENT_WIDTH, CONTENT_HEIGHT - CONF_BUTTON_AREA_HEIGHT};

std::string flag(bool value) {
    return value ? "true" : "false";
}

// "%g" drops trailing zeros and keeps six significant digits: 0.5 becomes "0.5" and 1.0 becomes
// "1".
std::string number(double value) {
    char text[32];
    std::snprintf(text, sizeof text, "%g", value);
    return text;
}

// The map is keyed by language code, and the folder of the pair is not used. With the prefix
// "accounts", the language "en" gives "accounts_en.html".
PageMap pagesOf(const std::string& prefix) {
    PageMap map;
    for (const auto& [language, folder] : LOCALIZATION_DIRS()) {
        map[language] = prefix + "_" + language + ".html";
    }
    return map;
}

}  // namespace

// The order matters to applySettingsQuery(), which walks the table from the top: setBackground()
// stops all sounds, so soundbg has to come later to start the music again.
const ConfigurationView::Setting ConfigurationView::SETTINGS[] = {
    {"background", &ConfigurationView::setBackground},
    {"soundfx", &ConfigurationView::setSoundFx},
    {"soundbg", &ConfigurationView::setSoundBg},
    {"mvolume", &ConfigurationView::setVolume},
};

// The arguments other than onClose are kept as references, so those objects must outlive the view;
// the destructor may still use the platform to close the web view.
ConfigurationView::ConfigurationView(Platform& platform, const AppGlobals& globals,
                                     Configuration& conf, AudioController& audio,
                                     Dezevod& character, Background& scenery,
                                     std::function<void()> onClose)
    : configuration(conf),
      audioController(audio),
      dezevod(character),
      background(scenery),
      platform_(platform),
      globals_(globals),
      onClose_(std::move(onClose)) {}

ConfigurationView::~ConfigurationView() {
    destroy();
}

std::unique_ptr<ConfigurationView> newConfigurationView(Platform& platform,
                                                        const AppGlobals& globals,
                                                        Configuration& configuration,
                                                        AudioController& audioController,
                                                        Dezevod& dezevod, Background& background,
                                                        std::function<void()> onClose) {
    return std::make_unique<ConfigurationView>(platform, globals, configuration, audioController,
                                               dezevod, background, std::move(onClose));
}

// Both maps are built on the first call and live until the program ends, so callers may keep the
// reference.
const PageMap& ConfigurationView::settingsPages(bool android) {
    static const PageMap ios = pagesOf("configuration");
    static const PageMap onAndroid = pagesOf("android_configuration");
    return android ? onAndroid : ios;
}

const PageMap& ConfigurationView::accountsPages(bool android) {
    static const PageMap ios = pagesOf("accounts");
    static const PageMap onAndroid = pagesOf("android_accounts");
    return android ? onAndroid : ios;
}

void ConfigurationView::log(const std::string& text) {
    platform_.console.line(LOG_PREFIX + text);
}

void ConfigurationView::show() {
    if (open_) {
        return;
    }
    // Set before showBrowser() is called, because that method returns at once while the view is
    // not open.
    open_ = true;
    alphaLayer = newRect(platform_.engine.stage(), 0, 0, CONTENT_WIDTH, CONTENT_HEIGHT);
    alphaLayer->fill.color = Color::rgb(0x000000, DIALOG_TRANSPARENCY);
    showOkButton();
    background.stopSpecialLayer();
    showBrowser(settingsPages(globals_.platformIsAndroid));
}

void ConfigurationView::showOkButton() {
    const std::string ok = platform_.files.assetPath(std::string(HTML_DIR) + "im/ok.png");
    okButton = newPushButton(platform_.engine, platform_.pictures, platform_.engine.stage(), ok, ok,
                             CONF_BUTTON_OK_X, CONF_BUTTON_OK_Y, [this] { onOk(); });
}

// Reads the configuration afresh on each call, so an accounts page opened after some changes gets
// the changed values, not those from when the view was first shown.
void ConfigurationView::showBrowser(const PageMap& pages) {
    if (!open_) {
        return;
    }
    std::vector<QueryParameter> query{
        {"cid", globals_.DEVICE_ID},
        {"background", configuration.background},
        {"soundfx", flag(configuration.soundfx)},
        {"soundbg", flag(configuration.soundbg)},
        {"mvolume", number(configuration.soundbgvol)},
        {"bg2unlocked", flag(configuration.background_2_unlocked)},
        {"bg3unlocked", flag(configuration.background_3_unlocked)},
    };
    if (globals_.platformIsAndroid) {
        query.push_back({"android", "true"});
    }
    const std::string url = pageUrl(localizedPage(pages, globals_.userPrefLang), query);
    log("load view with URL=" + url);
    // Records that there is a web view for close() to take away.
    webViewOpen_ = true;
    platform_.webView.open(PAGE_AREA, url, [this](const std::string& u) { return onUrl(u); });
}

// Commands keep the page where it is (the answer false); "sns:" closes the web view and opens
// the accounts page in its place.
bool ConfigurationView::onUrl(const std::string& url) {
    if (!open_) {
        return false;
    }
    log("listener URL=" + printable(url));
    if (isCommand(url, "sns:")) {
        platform_.webView.close();
        // Cleared here so that close(), if it comes during the delay below, does not close the web
        // view a second time.
        webViewOpen_ = false;
        // The handle is kept so that close() can cancel the wait; otherwise the callback could run
        // on a view that has been destroyed.
        accountsTimer_ = platform_.engine.after(DISMISS_NATIVE_UI_DELAY, [this] {
            showBrowser(accountsPages(globals_.platformIsAndroid));
        });
        return false;
    }
    for (const Setting& setting : SETTINGS) {
        // The "=" is part of the match, so a name has to fit in full: "setting:soundbg=true"
        // reaches setSoundBg(), while a longer name that merely starts with "soundbg" does not.
        if (isCommand(url, std::string("setting:") + setting.name + "=")) {
            (this->*setting.set)(commandValue(url));
            return false;
        }
    }
    // Here the page passes its values by loading itself again with a new query. They are applied
    // first, and the answer true then lets the load go ahead.
    if (classifyUrl(url) == UrlKind::LocalPage && isSettingsPageUrl(url)) {
        log("reload configuration URL=" + printable(url));
        applySettingsQuery(url);
        return true;
    }
    return answerOtherUrl(platform_.console, platform_.links, LOG_PREFIX, url);
}

void ConfigurationView::applySettingsQuery(const std::string& url) {
    for (const Setting& setting : SETTINGS) {
        // A missing parameter is logged and leaves its setting as it was, so a partial query
        // changes just what it names.
        if (auto value = queryValue(url, setting.name)) {
            (this->*setting.set)(*value);
        } else {
            log(std::string("param key=") + setting.name + " not found");
        }
    }
}

void ConfigurationView::setBackground(const std::string& name) {
    // The name comes from the page, so it is checked against the offered backgrounds before
    // anything changes; a refused name leaves scenery, sound and character alone.
    if (!isOfferedBackground(name, configuration)) {
        log("ERROR: background not offered: \"" + printable(name) + "\"");
        return;
    }
    log("set background=" + name);
    configuration.background = name;
    background.reload();
    audioController.stopAllSounds();
    dezevod.stopAndPlayBreathing();
    // An offended character gets a happiness 10 above the threshold; otherwise its happiness is
    // not touched.
    if (dezevod.isOffended()) {
        dezevod.setHappiness(OFFENDED_THRESHOLD + 10);
    }
}

void ConfigurationView::setSoundFx(const std::string& text) {
    log("set soundfx=" + printable(text));
    // The comparison is exact: "true" turns effects on, and other text, such as "1" or "TRUE",
    // turns them off.
    configuration.soundfx = text == "true";
}

void ConfigurationView::setSoundBg(const std::string& text) {
    log("set soundbg=" + printable(text));
    configuration.soundbg = text == "true";
    if (configuration.soundbg) {
        audioController.playBackgroundMusic();
    } else {
        audioController.stopBackgroundMusic();
    }
}

void ConfigurationView::setVolume(const std::string& text) {
    // Text that does not parse as a volume leaves both the configuration and the playing music
    // unchanged.
    auto volume = parseMusicVolume(text);
    if (!volume) {
        log("ERROR: not a music volume: \"" + printable(text) + "\"");
        return;
    }
    char line[48];
    std::snprintf(line, sizeof line, "set volume=%0.2f", *volume);
    log(line);
    configuration.soundbgvol = *volume;
    audioController.setBackgroundMusicVolume(*volume);
}

void ConfigurationView::onOk() {
    if (!open_) {
        return;
    }
    // Closing first clears open_, so a second tap on OK neither saves nor calls back again.
    close();
    log("save settings");
    configuration.saveConfiguration();
    if (onClose_) {
        // The local copy keeps the function alive while it runs, since destroy() clears the
        // member.
        auto onClose = onClose_;  // the callback may destroy this view
        onClose();
    }
}

void ConfigurationView::close() {
    open_ = false;
    accountsTimer_.cancel();
    if (webViewOpen_) {
        platform_.webView.close();
        webViewOpen_ = false;
    }
    // Both pointers are null before the first show() and after an earlier close(), hence the test.
    for (DisplayPtr node : {DisplayPtr(alphaLayer), DisplayPtr(okButton)}) {
        if (node) {
            node->removeSelf();
        }
    }
    alphaLayer.reset();
    okButton.reset();
}

// Also called by the destructor, so it has to work on a view that was never shown or is already
// closed.
void ConfigurationView::destroy() {
    close();
    onClose_ = nullptr;
}

}  // namespace dz
