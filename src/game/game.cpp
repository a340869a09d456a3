/*
 * Wires the objects of one game together and decides when input may reach them. The constructor
 * makes the objects, start() subscribes to touch and accelerometer and sets the world playing, and
 * destroy() takes it all down once. Samples go to the orientation controller and the shake
 * detector, touches to the gesture detector, and the accountant calls back when a dialog is due.
 * Those dialogs share one pattern: unless forced, wait while input is locked, then lock it, show,
 * and pass on a callback that unlocks it. Suspend and exit save the progress together with the run
 * time.
 */
#include "game/game.h"

#include "anim/audioctrl.h"
#include "base/configuration.h"
#include "base/globals.h"
#include "input/finite_sample.h"
#include "platform/platform.h"

namespace dz {

namespace {
constexpr double DIALOG_RETRY_MS = 120;
constexpr double SCREENSHOT_BLINK_DELAY_MS = 5000;
constexpr int BLINKS = 5;
constexpr double ACCEL_RATE_PLAYING = 50;
constexpr double ACCEL_RATE_IDLE = 10;
}  // namespace

// The order of the steps matters: later objects are given references or plain pointers to earlier
// ones, so moving a step up can hand over something that does not exist yet.
Game::Game(Platform& platform, const AppGlobals& globals, Configuration& conf,
           AudioController& audio, std::function<void()> showSplashscreen, bool loadSavedProgress,
           bool firstGame)
    : configuration(conf),
      audioController(audio),
      happiness(DEFAULT_HAPPINESS),
      isFirstGame(firstGame),
      soundfx(conf.soundfx),
      soundbg(conf.soundbg),
      platform_(platform),
      globals_(globals),
      showSplashscreen_(std::move(showSplashscreen)) {
    initControlPanel();
    // The orientation controller and the gesture detector are given this background's plain
    // pointer further down.
    initBackground();
    happinessBar = newHappinessBar(platform_, *globals_.layers.SCREEN_HAPPINESS_BAR);
    happinessBar->update(happiness);
    discoveryAccountant = newAnimDiscoveryAccountant(
        platform_, *globals_.layers.SCREEN_CONTROL_PANEL, configuration, globals_.userPrefLang,
        [this] { onHintNotify(); }, [this](bool force) { onWinGame(force); },
        [this] { onBackgroundUnlocked(); }, [this] { onHintAnimation(); });
    // The character reads the orientation controller and the banners, and the controller turns
    // him: both are made first and given him, and he is given to the controller.
    orientationController = std::make_unique<OrientationController>(platform_, background.get());
    bannerAds =
        std::make_unique<BannerAds>(platform_, *globals_.layers.SCREEN_CONTROL_PANEL, globals_);
    dezevod = newDezevod({.platform = platform_,
                          .layer = *globals_.layers.SCREEN_DEZEVOD,
                          .configuration = configuration,
                          .orientationController = *orientationController,
                          .happinessBar = *happinessBar,
                          .discoveryAccountant = *discoveryAccountant,
                          .audioController = audioController,
                          .menuBtnEnabled = [this] { return menuBtnEnabled; },
                          .happiness = happiness,
                          .bannerAds = bannerAds.get(),
                          .sceneryLayer = globals_.layers.SCREEN_BACKGROUND.get()});
    // The motion games start his tricks.
    orientationController->setCharacter(*dezevod, {[this] { dezevod->stopAndPlayTarzan(); },
                                                   [this] { dezevod->stopAndPlayKendama(); }});
    // A tap on the clock sends him to lunch or to bed; the clock marks him eating or sleeping.
    clockHandler = newClockHandler(platform_, *globals_.layers.SCREEN_CLOCK, configuration,
                                   {.eat =
                                        [this] {
                                            dezevod->stopAndPlayEat();
                                            dezevod->setEating();
                                        },
                                    .sleepNight =
                                        [this] {
                                            dezevod->stopAndPlaySleepNight();
                                            dezevod->setSleeping();
                                        }},
                                   [this] { return menuBtnEnabled; });
    // The base type is spelled out because the three pointers have different types, from which a
    // braced list cannot deduce one. The returned subscriptions are kept so that destroy() can
    // drop them.
    for (OrientationListener* listener : std::initializer_list<OrientationListener*>{
             clockHandler.get(), happinessBar.get(), discoveryAccountant.get()})
        orientationListeners_.push_back(
            orientationController->addOrientationChangedListener(*listener));
    shakeDetector = std::make_unique<ShakeDetector>(platform_, *dezevod);
    platform_.engine.setMultitouch(true);
    TouchGestureDetector::CharacterSteps steps;
    steps.stopAndPlayEatBurp = [this] { dezevod->stopAndPlayEatBurp(); };
    steps.stopAndPlaySleepNightSnore = [this] { dezevod->stopAndPlaySleepNightSnore(); };
    steps.stopAndPlayTouchHangFromScreen = [this] { dezevod->stopAndPlayTouchHangFromScreen(); };
    steps.stopAndPlayTurnOffLight = [this] { dezevod->stopAndPlayTurnOffLight(); };
    steps.stopAndPlayDanceFast = [this] { dezevod->stopAndPlayDanceFast(); };
    steps.stopAndPlayDanceSlow = [this] { dezevod->stopAndPlayDanceSlow(); };
    steps.stopAndPlayMoonDance = [this] { dezevod->stopAndPlayMoonDance(); };
    steps.stopAndPlayCircle = [this](bool toRight) { dezevod->stopAndPlayCircle(toRight); };
    // The detector learns only whether there is a dark background, not which object it is.
    steps.turnOffLightDarkBg = [this] { return dezevod->turnOffLightDarkBg() != nullptr; };
    touchGestureDetector = newTouchGestureDetector(
        platform_, *globals_.layers.SCREEN_DEZEVOD, *globals_.layers.SCREEN_FINGERPRINT, *dezevod,
        background.get(), *orientationController, std::move(steps));
    if (globals_.isSimulator) {
        accelSim = newAccelerometerSimulator(platform_);
        touchSim = newTouchSimulator(platform_);
    }
    screenshotController = newScreenshotController(platform_, globals_, *orientationController);
    // With saved progress, the accountant replays it and gives back the saved run time.
    if (loadSavedProgress)
        savedGameStateRunTime = discoveryAccountant->loadState();
    // Subscribed last: a suspend uses the accountant and the character, so it must not arrive
    // while they are still being made.
    systemEvents_ = platform_.engine.onSystemEvent([this](SystemEvent e) { onSystemEvent(e); });
}

Game::~Game() {
    destroy();
}

std::unique_ptr<Game> newGame(Platform& platform, const AppGlobals& globals,
                              Configuration& configuration, AudioController& audioController,
                              std::function<void()> showSplashscreen, bool loadSavedProgress,
                              bool isFirstGame) {
    return std::make_unique<Game>(platform, globals, configuration, audioController,
                                  std::move(showSplashscreen), loadSavedProgress, isFirstGame);
}

void Game::log(const std::string& text) {
    platform_.console.line("[game] " + text);
}

void Game::initBackground() {
    background = newBackground(platform_, *globals_.layers.SCREEN_BACKGROUND, configuration);
}

void Game::start() {
    if (isFirstGame) {
        // Locking works before the input events are subscribed, since it only sets the state of
        // objects the constructor has made. The world plays on under the dialog.
        lockInput(false);
        newGameInfo = showNewGameInfo(platform_, globals_.userPrefLang, [this] { unlockInput(); });
    }
    // The character subscribes to the low-memory warning here, and plays after the background.
    memoryWarning_ = platform_.engine.onMemoryWarning([this] { dezevod->memoryWarning(); });
    background->play();
    dezevod->play();
    startInputEvents();
    gameStartTime = platform_.engine.now();
    if (configuration.highlight_screenshot_button) {
        screenshotBlinkDelay_ = platform_.engine.after(SCREENSHOT_BLINK_DELAY_MS, [this] {
            // The setting is read again because it can change during the five seconds of the
            // delay.
            if (configuration.highlight_screenshot_button && menuBtnPicture) {
                screenshotHighlighter_ = newButtonHighlighter(
                    platform_, *globals_.layers.SCREEN_CONTROL_PANEL, *menuBtnPicture, BLINKS,
                    highlightScreenshotImg, highlightScreenshotTransition);
                screenshotHighlighter_->start();
            }
        });
    }
}

// Undoes both halves of backToSplashscreen, which locked input and suspended the clock.
void Game::resume() {
    // Unlocking resumes the accountant's timers.
    unlockInput();
    clockHandler->resume();
}

double Game::runTime() const {
    // Started at 2000 and asked at 62000 with 30000 saved, this gives 90000 ms. The start time is
    // set in start(), so the result means nothing before that.
    return platform_.engine.now() - gameStartTime + savedGameStateRunTime;
}

void Game::startInputEvents() {
    platform_.engine.setAccelerometerInterval(ACCEL_RATE_PLAYING);
    accelerometerEvents_ =
        platform_.engine.onAccelerometer([this](const AccelSample& s) { onAccelerometer(s); });
    touchEvents_ = platform_.engine.onTouch(
        [this](const TouchEvent& e) { return touchGestureDetector->touch(e); });
}

void Game::stopInputEvents() {
    // The engine outlives this game, so its accelerometer setting is lowered as well as the
    // subscriptions cancelled.
    platform_.engine.setAccelerometerInterval(ACCEL_RATE_IDLE);
    accelerometerEvents_.cancel();
    touchEvents_.cancel();
}

void Game::onAccelerometer(const AccelSample& sample) {
    // A bad sample reaches neither the orientation controller nor the shake detector. Later ones
    // are dropped without a log line, which keeps a broken sensor from flooding the console.
    if (!isFiniteSample(sample)) {
        if (!reportedBadSample_)
            log("ERROR: accelerometer samples with a value that is not a number are ignored");
        reportedBadSample_ = true;
        return;
    }
    orientationController->accelerometer(sample);
    shakeDetector->accelerometer(sample);
}

void Game::lockGamePortrait() {
    // The current orientation first ends a fall onto the glass or a hang, in place.
    orientationController->simulate(*orientationController->current);
    orientationController->simulate(orientationController->portrait);
    // Set after both simulated turns, so that they run before this lock is on. For the same reason
    // showSettings calls this method ahead of lockInput, which sets the same flag.
    orientationController->orientationLocked = true;
}

void Game::unlockGame() {
    orientationController->orientationLocked = false;
}

// Stops the panel buttons, turning, gestures, shakes and the accountant's timers; the sound button
// does not test menuBtnEnabled and keeps working. With `reset` the gesture detector is reset too
// and the character recovers from a looping state. The lock is a set of plain flags, not a count,
// so locking twice is harmless.
void Game::lockInput(bool reset) {
    menuBtnEnabled = false;
    orientationController->orientationLocked = true;
    touchGestureDetector->disable();
    shakeDetector->enabled = false;
    discoveryAccountant->suspend();
    if (reset) {
        touchGestureDetector->reset();
        dezevod->recoverFromLoopState();
    }
}

// One call frees input however often it was locked, the orientation lock of lockGamePortrait
// included. A view that covers the world should therefore call it only once it is done.
void Game::unlockInput() {
    menuBtnEnabled = true;
    orientationController->orientationLocked = false;
    touchGestureDetector->enable();
    shakeDetector->enabled = true;
    discoveryAccountant->resume();
}

bool Game::mustWait() const {
    // The character is made after the accountant, whose callbacks lead here, so the pointer is
    // tested first.
    return !menuBtnEnabled || (dezevod && dezevod->isPlayReactionAnim());
}

void Game::onHintNotify() {
    if (!menuBtnInfo) {
        return;
    }
    // The new highlighter is built before the old one is dropped. Its constructor ends a blink
    // still running in the shared fields, so a second notice restarts the blinking with a single
    // glow.
    hintHighlighter_ =
        newButtonHighlighter(platform_, *globals_.layers.SCREEN_CONTROL_PANEL, *menuBtnInfo, BLINKS,
                             hintNotifyImg, hintNotifyTransition);
    hintHighlighter_->start();
}

void Game::onWinGame(bool force) {
    if (!force && winGameAlreadyShown) {
        return;
    }
    // Leaves at most one retry pending, however often the accountant calls.
    winGameDialogTimer.cancel();
    // Waiting means trying again every 120 ms: a reaction that ends after 300 ms lets the dialog
    // appear on the third retry, at 360 ms. A forced call skips the wait, since it can come under
    // a lock that nothing else would release, such as the one showHint holds while it asks for a
    // hint.
    if (!force && mustWait()) {
        winGameDialogTimer =
            platform_.engine.after(DIALOG_RETRY_MS, [this, force] { onWinGame(force); });
        return;
    }
    lockInput(false);
    // Set only once the dialog is really due, so that the waiting retries are not turned away by
    // the test at the top.
    winGameAlreadyShown = true;
    winDialog = std::make_unique<WinDialog>(
        platform_, globals_, [this] { unlockInput(); }, [this] { shareWin(); });
    // The sound plays with the first win dialog of this game; a forced repeat is silent.
    if (winGamePlaySound) {
        audioController.play("win_game");
        winGamePlaySound = false;
    }
}

void Game::onHintAnimation() {
    hintAnimationTimer.cancel();
    // Only the input lock delays a lesson; unlike the other dialogs, it does not wait for the
    // character's reaction to end.
    if (!menuBtnEnabled) {
        hintAnimationTimer = platform_.engine.after(DIALOG_RETRY_MS, [this] { onHintAnimation(); });
        return;
    }
    lockInput(false);
    audioController.play("background_unlocked");
    discoveryAccountant->showHintAnimation([this] { unlockInput(); });
}

void Game::shareWin() {
    winMessageView = std::make_unique<SendWinGameMsgView>(platform_, globals_);
    winMessageView->show([this] { unlockInput(); });
}

void Game::onBackgroundUnlocked() {
    if (mustWait()) {
        backgroundUnlockedTimer.cancel();
        backgroundUnlockedTimer =
            platform_.engine.after(DIALOG_RETRY_MS, [this] { onBackgroundUnlocked(); });
        return;
    }
    lockInput(false);
    backgroundUnlockedNotice =
        std::make_unique<BackgroundUnlockedNotice>(platform_, globals_.userPrefLang, [this] {
            // The scenery changes when the notice ends, while input is still locked.
            background->reload();
            unlockInput();
        });
    audioController.play("background_unlocked");
}

void Game::onSystemEvent(SystemEvent event) {
    log("SYSTEM EVENT: " + std::string(systemEventName(event)));
    switch (event) {
        case SystemEvent::ApplicationSuspend:
        case SystemEvent::ApplicationExit:
            // The accountant writes the progress with this run time.
            lastSavedRunTime = runTime();
            discoveryAccountant->saveState(lastSavedRunTime);
            // The analytics lines a full disk held back go with the progress.
            platform_.analytics.retryUnwritten();
            if (globals_.platformIsAndroid) {
                audioController.stopAllSoundsAndMusic();
            }
            // The character releases its hidden pictures here too.
            dezevod->memoryWarning();
            audioController.memoryWarning();
            break;
        case SystemEvent::ApplicationResume:
            if (globals_.platformIsAndroid) {
                // The suspend stopped sounds and music alike, but only the music is started again.
                audioController.playBackgroundMusic();
            }
            break;
        case SystemEvent::ApplicationStart:
            break;
    }
}

void Game::destroy() {
    if (!life_.alive()) {
        return;
    }
    life_.end();
    // The settings view was given the character and the background by reference, so it goes before
    // either is torn down.
    configurationView.reset();
    stopInputEvents();
    // The feeds go first: their frames reach the objects torn down below, and a next game binds
    // the same ports.
    if (accelSim)
        accelSim->destroy();
    if (touchSim)
        touchSim->destroy();
    memoryWarning_.cancel();
    // Dropped before the clock, the happiness bar and the accountant are destroyed, so no turn is
    // reported to them afterwards.
    orientationListeners_.clear();
    // The detector works on the character, the background and the orientation controller, and
    // therefore ends ahead of them.
    touchGestureDetector->destroy();
    bannerAds->destroy();
    orientationController->destroy();
    dezevod->destroy();
    discoveryAccountant->destroy();
    happinessBar->destroy();
    clockHandler->destroy();
    // Freed outright, while the objects above are only destroyed and stay allocated. It has to
    // follow the orientation controller and the gesture detector, which hold plain pointers to it.
    background.reset();
    // The callbacks of these timers capture this game, so none may be left to run after it.
    winGameDialogTimer.cancel();
    backgroundUnlockedTimer.cancel();
    hintAnimationTimer.cancel();
    screenshotBlinkDelay_.cancel();
    systemEvents_.cancel();
    // The highlighters go before the fields they refer to are cleared. Dropping one does not
    // remove its glow, which is why endBlink follows for both.
    hintHighlighter_.reset();
    screenshotHighlighter_.reset();
    endBlink(hintNotifyImg, hintNotifyTransition);
    endBlink(highlightScreenshotImg, highlightScreenshotTransition);
    newGameInfo.reset();
    winDialog.reset();
    backgroundUnlockedNotice.reset();
    hintDialog.reset();
    screenshotView.reset();
    winMessageView.reset();
    // The next game brings its own panel.
    for (auto* button :
         {&menuBtnMessage, &menuBtnPicture, &menuBtnInfo, &menuBtnSettings, &menuBtnMute}) {
        if (*button) {
            (*button)->removeSelf();
            button->reset();
        }
    }
    if (panelPicture) {
        panelPicture->removeSelf();
        panelPicture.reset();
    }
}

}  // namespace dz
