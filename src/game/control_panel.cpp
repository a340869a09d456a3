// The control panel below the world: its picture and five buttons, and what they do.
#include "anim/audioctrl.h"
#include "base/configuration.h"
#include "base/globals.h"
#include "game/game.h"
#include "platform/platform.h"

namespace dz {

namespace {

constexpr double PANEL_TOP = WORLD_HEIGHT - 7;

std::string uiPicture(Platform& platform, const std::string& name) {
    return platform.files.assetPath(std::string(UI_PIC_DIR) + name);
}

}  // namespace

void Game::initControlPanel() {
    Group& panel = *globals_.layers.SCREEN_CONTROL_PANEL;
    panelPicture = platform_.pictures.load(uiPicture(platform_, "buttons_bkg.png"));
    if (panelPicture) {
        panelPicture->setPosition(0, PANEL_TOP);
        panel.insert(panelPicture);
    }
    auto button = [&](const std::string& name, double x, double y, void (Game::*action)()) {
        return newPushButton(platform_.engine, platform_.pictures, panel,
                             uiPicture(platform_, "menu_" + name + ".png"),
                             uiPicture(platform_, "menu_" + name + "_on.png"), x, y,
                             [this, action] { (this->*action)(); });
    };
    menuBtnMessage = button("msg", 73.7, 401, &Game::backToSplashscreen);
    menuBtnPicture = button("pic", 160, 401, &Game::takeScreenshot);
    menuBtnInfo = button("inf", 246.3, 401, &Game::showHint);
    menuBtnSettings = button("set", 116.7, 443, &Game::showSettings);
    buildSoundButton();
}

void Game::buildSoundButton() {
    if (menuBtnMute) {
        menuBtnMute->removeSelf();
    }
    const std::string name =
        !configuration.soundfx && !configuration.soundbg ? "menu_aud2" : "menu_aud";
    menuBtnMute =
        newPushButton(platform_.engine, platform_.pictures, *globals_.layers.SCREEN_CONTROL_PANEL,
                      uiPicture(platform_, name + ".png"), uiPicture(platform_, name + "_on.png"),
                      203.3, 443, [this] { toggleSound(); });
}

void Game::backToSplashscreen() {
    if (!menuBtnEnabled) {
        return;
    }
    lockInput(true);
    audioController.play("click");
    // Locking suspended the accountant; the clock waits too while the start screen covers it.
    clockHandler->suspend();
    if (showSplashscreen_) {
        showSplashscreen_();
    }
}

void Game::takeScreenshot() {
    if (!menuBtnEnabled) {
        return;
    }
    lockInput(false);
    screenshotBlinkDelay_.cancel();
    endBlink(highlightScreenshotImg, highlightScreenshotTransition);
    if (configuration.highlight_screenshot_button) {
        configuration.highlight_screenshot_button = false;
        configuration.saveConfiguration();
    }
    audioController.play("camera");
    // Without a new photo there is nothing to share: an old one must not pass for it.
    if (!screenshotController->takeScreenshot()) {
        unlockInput();
        return;
    }
    screenshotView = std::make_unique<ScreenshotView>(platform_, globals_, *screenshotController,
                                                      [this] { unlockInput(); });
    screenshotView->show();
}

void Game::showHint() {
    if (!menuBtnEnabled) {
        return;
    }
    lockInput(true);
    audioController.play("click");
    platform_.analytics.logEvent("hint button tapped");
    endBlink(hintNotifyImg, hintNotifyTransition);
    // With everything discovered the accountant shows the win dialog again instead.
    if (std::optional<std::string> hint = discoveryAccountant->chooseHint()) {
        hintDialog = std::make_unique<HintDialog>(platform_, globals_, *discoveryAccountant, *hint,
                                                  [this] { unlockInput(); });
    }
}

void Game::showSettings() {
    if (!menuBtnEnabled) {
        return;
    }
    audioController.play("click");
    lockGamePortrait();
    lockInput(true);
    configurationView = newConfigurationView(platform_, globals_, configuration, audioController,
                                             *dezevod, *background, [this] { closeSettings(); });
    configurationView->show();
}

// The view has saved the settings; the panel and the scenery follow them.
void Game::closeSettings() {
    soundfx = configuration.soundfx;
    soundbg = configuration.soundbg;
    buildSoundButton();
    background->reload();
    unlockGame();
    unlockInput();
}

// Works while input is locked, and plays no click: it may be what silences the clicks.
void Game::toggleSound() {
    if (!configuration.soundfx && !configuration.soundbg) {
        if (!soundfx && !soundbg) {
            soundfx = true;
            soundbg = true;
        }
        configuration.soundfx = soundfx;
        configuration.soundbg = soundbg;
        audioController.playBackgroundMusic();
    } else {
        soundfx = configuration.soundfx;
        soundbg = configuration.soundbg;
        configuration.soundfx = false;
        configuration.soundbg = false;
        audioController.stopAllSounds();
        audioController.stopBackgroundMusic();
    }
    buildSoundButton();
}

}  // namespace dz
