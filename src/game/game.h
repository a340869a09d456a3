#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "character/bannerad.h"
#include "character/dezevod.h"
#include "character/happiness_bar.h"
#include "discovery/discovery.h"
#include "game/button_highlighter.h"
#include "game/hint_dialog.h"
#include "game/new_game_info.h"
#include "game/win_dialog.h"
#include "input/feeds_accelerometer.h"
#include "input/feeds_touch.h"
#include "input/orientation.h"
#include "input/shaking.h"
#include "input/touch_gesture.h"
#include "platform/button.h"
#include "platform/display.h"
#include "platform/life_token.h"
#include "platform/serial.h"
#include "platform/subscription.h"
#include "platform/system_event.h"
#include "scenery/background.h"
#include "scenery/clockhandler.h"
#include "sharing/configuration_view.h"
#include "sharing/screenshot.h"
#include "sharing/screenshot_view.h"
#include "sharing/send_win_game_msg_view.h"

namespace dz {

class AudioController;
class Configuration;
struct AppGlobals;
struct Platform;

// One running game: the objects of the world, the control panel below it, the dialogs the
// world asks for, and the input lock while something covers the world. The start screen
// creates, starts, resumes and destroys it.
class Game {
  public:
    Game(Platform& platform, const AppGlobals& globals, Configuration& configuration,
         AudioController& audioController, std::function<void()> showSplashscreen,
         bool loadSavedProgress, bool isFirstGame);
    ~Game();
    Game(const Game&) = delete;
    Game& operator=(const Game&) = delete;

    void start();
    void resume();
    void destroy();

    // What the world asks of the game (the discovery accountant's callbacks).
    void onHintNotify();
    void onWinGame(bool force = false);
    void onBackgroundUnlocked();
    void onHintAnimation();

    // Turns the world upright, ending a fall onto the glass or a hang, and keeps it so while a
    // view covers it; `unlockGame` frees it.
    void lockGamePortrait();
    void unlockGame();

    // Milliseconds played in this game, saved progress included; the start screen and dialogs
    // do not stop it.
    double runTime() const;
    // Tells this game from every other one made in the run, also from a later one that takes
    // its freed address.
    std::uint64_t serial() const { return serial_.value(); }

    Configuration& configuration;
    AudioController& audioController;
    std::unique_ptr<Background> background;
    std::unique_ptr<HappinessBar> happinessBar;
    std::unique_ptr<AnimDiscoveryAccountant> discoveryAccountant;
    std::unique_ptr<Dezevod> dezevod;
    std::unique_ptr<ClockHandler> clockHandler;
    std::unique_ptr<OrientationController> orientationController;
    std::unique_ptr<ShakeDetector> shakeDetector;
    std::unique_ptr<BannerAds> bannerAds;
    std::unique_ptr<TouchGestureDetector> touchGestureDetector;
    // Made in the desktop simulator only.
    std::unique_ptr<AccelerometerSimulator> accelSim;
    std::unique_ptr<TouchSimulator> touchSim;
    std::unique_ptr<ScreenshotController> screenshotController;

    double happiness;
    bool menuBtnEnabled = true;
    bool isFirstGame;
    double gameStartTime = 0;
    double savedGameStateRunTime = 0;
    // The run time the last suspend or exit saved; nothing saved yet while negative.
    double lastSavedRunTime = -1;
    bool soundfx, soundbg;
    bool winGameAlreadyShown = false;
    bool winGamePlaySound = true;
    Subscription winGameDialogTimer, backgroundUnlockedTimer, hintAnimationTimer;

    std::shared_ptr<Picture> hintNotifyImg;
    Subscription hintNotifyTransition;
    std::shared_ptr<Picture> highlightScreenshotImg;
    Subscription highlightScreenshotTransition;

    std::shared_ptr<Picture> panelPicture;
    std::shared_ptr<PushButton> menuBtnMessage, menuBtnPicture, menuBtnInfo, menuBtnSettings,
        menuBtnMute;

    std::unique_ptr<NewGameInfo> newGameInfo;
    std::unique_ptr<WinDialog> winDialog;
    std::unique_ptr<BackgroundUnlockedNotice> backgroundUnlockedNotice;
    std::unique_ptr<HintDialog> hintDialog;
    std::unique_ptr<ConfigurationView> configurationView;
    std::unique_ptr<ScreenshotView> screenshotView;
    std::unique_ptr<SendWinGameMsgView> winMessageView;

  private:
    void log(const std::string& text);
    void initControlPanel();
    void initBackground();
    void buildSoundButton();
    void startInputEvents();
    void stopInputEvents();
    void onAccelerometer(const AccelSample& sample);
    void lockInput(bool reset);
    void unlockInput();
    // The win dialog's share button: the win message view, which unlocks input when it ends.
    void shareWin();
    void onSystemEvent(SystemEvent event);
    // True while a dialog has to wait: input locked, or the character busy reacting.
    bool mustWait() const;

    void backToSplashscreen();
    void takeScreenshot();
    void showHint();
    void showSettings();
    void closeSettings();
    void toggleSound();

    Platform& platform_;
    const AppGlobals& globals_;
    std::function<void()> showSplashscreen_;
    Subscription systemEvents_;
    Subscription touchEvents_;
    Subscription accelerometerEvents_;
    // A sample that is not a number is reported once.
    bool reportedBadSample_ = false;
    Subscription memoryWarning_;
    Subscription screenshotBlinkDelay_;
    // The clock, the happiness bar and the accountant turning with the world.
    std::vector<Subscription> orientationListeners_;
    // Declared after the fields they blink, so that they go first.
    std::unique_ptr<ButtonHighlighter> hintHighlighter_, screenshotHighlighter_;
    const Serial<Game> serial_;
    // Ended by the first `destroy`; the destructor's then finds nothing left to do.
    LifeToken life_;
};

std::unique_ptr<Game> newGame(Platform& platform, const AppGlobals& globals,
                              Configuration& configuration, AudioController& audioController,
                              std::function<void()> showSplashscreen, bool loadSavedProgress,
                              bool isFirstGame);

}  // namespace dz
