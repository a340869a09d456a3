#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/button.h"
#include "platform/display.h"
#include "platform/subscription.h"
#include "sharing/web_bridge.h"

namespace dz {

class AudioController;
class Background;
class Configuration;
class Dezevod;
struct AppGlobals;
struct Platform;

// The settings page over the dimmed game, with an OK button below it. Every change the page
// sends is applied at once; OK saves the configuration and closes, and is the only way out.
class ConfigurationView {
  public:
    ConfigurationView(Platform& platform, const AppGlobals& globals, Configuration& configuration,
                      AudioController& audioController, Dezevod& dezevod, Background& background,
                      std::function<void()> onClose);
    ~ConfigurationView();
    ConfigurationView(const ConfigurationView&) = delete;
    ConfigurationView& operator=(const ConfigurationView&) = delete;

    void show();
    void showOkButton();
    // Opens the platform's page of `pages` (settings or accounts) with the current settings.
    void showBrowser(const PageMap& pages);
    // Takes the view away without saving or calling back, for an owner that goes away.
    void destroy();

    bool isOpen() const { return open_; }

    Configuration& configuration;
    AudioController& audioController;
    Dezevod& dezevod;
    Background& background;
    std::shared_ptr<RectShape> alphaLayer;
    std::shared_ptr<PushButton> okButton;

    static const PageMap& settingsPages(bool android);
    static const PageMap& accountsPages(bool android);

  private:
    // The settings the page changes, by name: each comes as the command "setting:NAME=VALUE"
    // and as a parameter of a reloaded settings page.
    struct Setting {
        const char* name;
        void (ConfigurationView::*set)(const std::string&);
    };
    static const Setting SETTINGS[];

    bool onUrl(const std::string& url);
    void applySettingsQuery(const std::string& url);
    void setBackground(const std::string& name);
    void setSoundFx(const std::string& text);
    void setSoundBg(const std::string& text);
    void setVolume(const std::string& text);
    void onOk();
    // Takes everything off the screen and cancels the pending page; safe to repeat.
    void close();
    void log(const std::string& text);

    Platform& platform_;
    const AppGlobals& globals_;
    std::function<void()> onClose_;
    Subscription accountsTimer_;
    bool webViewOpen_ = false;
    bool open_ = false;
};

std::unique_ptr<ConfigurationView> newConfigurationView(Platform& platform,
                                                        const AppGlobals& globals,
                                                        Configuration& configuration,
                                                        AudioController& audioController,
                                                        Dezevod& dezevod, Background& background,
                                                        std::function<void()> onClose);

}  // namespace dz
