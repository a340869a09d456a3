/*
 * Plays a Game on the headless machine and checks what a player would see and hear. A typical test
 * builds a game with make(), calls start(), taps content coordinates, moves the clock with
 * hp.wait() and then reads the game's members, conf, the recorded sounds or the layers. No real
 * time passes, so a pair of waits can close in on the moment when a timer fires. The
 * configuration, globals, audio and machine belong to the fixture and outlive the games, so a test
 * that loops over cases has to clear what the last case left in them.
 */
#include "game/game.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <limits>

#include "game_test_support.h"

namespace dz::testing {
namespace {

// Button centres in content units, used both as expected positions and as tap targets. The upper
// row is spaced 86.3 apart around x 160, and the lower row lies 43.3 to either side of it.
constexpr Point BACK{73.7, 401}, SCREENSHOT{160, 401}, HINT{246.3, 401}, SETTINGS{116.7, 443},
    SOUND{203.3, 443};

class GameTest : public WorldTest {
  protected:
    // The start-screen callback only counts its calls, and it captures the fixture, so a game must
    // not outlive the test. With firstGame set, start() leaves the game locked under the new-game
    // notice until its OK is tapped.
    std::unique_ptr<Game> make(bool firstGame = false) {
        return newGame(
            platform, globals, conf, audio, [this] { ++splashShown; }, false, firstGame);
    }
    void press(Point p) { tap(p.x, p.y); }
    // The cast is unchecked: it holds as long as the first child of the sound button is its
    // Picture.
    std::string soundPicture(const Game& game) {
        return static_cast<const Picture&>(game.menuBtnMute->child(0)).path();
    }
    int splashShown = 0;
};

TEST_F(GameTest, ControlPanelHoldsThePanelAndFiveButtons) {
    auto game = make();
    EXPECT_EQ(game->panelPicture->x, 0);
    EXPECT_EQ(game->panelPicture->y, 313);
    struct Case {
        PushButton* button;
        Point at;
    };
    for (const Case& c :
         {Case{game->menuBtnMessage.get(), BACK}, Case{game->menuBtnPicture.get(), SCREENSHOT},
          Case{game->menuBtnInfo.get(), HINT}, Case{game->menuBtnSettings.get(), SETTINGS},
          Case{game->menuBtnMute.get(), SOUND}}) {
        // ASSERT rather than EXPECT, because the next lines dereference the button.
        ASSERT_TRUE(c.button);
        EXPECT_EQ(c.button->x, c.at.x);
        EXPECT_EQ(c.button->y, c.at.y);
        EXPECT_EQ(c.button->parent(), globals.layers.SCREEN_CONTROL_PANEL.get());
    }
    // The layers belong to globals and stay, so destroy() itself has to take the game's pictures
    // out of them, even while the Game object is still held.
    game->destroy();
    EXPECT_EQ(globals.layers.SCREEN_CONTROL_PANEL->numChildren(), 0u);
    EXPECT_EQ(globals.layers.SCREEN_BACKGROUND->numChildren(), 0u);
}

// If either flag is on, the first press turns both off and the second brings back the earlier
// pair: true/false goes to false/false and then to true/false again. If both start off there is no
// pair to bring back, so the first press turns both on and the second turns both off.
TEST_F(GameTest, SoundButtonSwitchesBothFlagsAndRemembersThem) {
    struct Case {
        bool fx, bg;  // in the settings when the game starts
        bool fxAfterFirst, bgAfterFirst, fxAfterSecond, bgAfterSecond;
    };
    for (const Case& c :
         {Case{true, false, false, false, true, false}, Case{true, true, false, false, true, true},
          Case{false, true, false, false, false, true},
          Case{false, false, true, true, false, false}}) {
        SCOPED_TRACE(std::to_string(c.fx) + std::to_string(c.bg));
        conf.soundfx = c.fx;
        conf.soundbg = c.bg;
        auto game = make();
        press(SOUND);
        EXPECT_EQ(conf.soundfx, c.fxAfterFirst);
        EXPECT_EQ(conf.soundbg, c.bgAfterFirst);
        // One flag that is still on is enough to keep the normal picture; the muted one needs both
        // off.
        const bool bothOff = !conf.soundfx && !conf.soundbg;
        EXPECT_EQ(soundPicture(*game),
                  hp.files.assetPath(bothOff ? "uipic/menu_aud2.png" : "uipic/menu_aud.png"));
        press(SOUND);
        EXPECT_EQ(conf.soundfx, c.fxAfterSecond);
        EXPECT_EQ(conf.soundbg, c.bgAfterSecond);
        // The second press must also act on the music at once, not just on the flag: a channel
        // exists exactly when soundbg is on.
        EXPECT_EQ(audio.backgroundChannel.has_value(), conf.soundbg);
        // The game goes before the next case builds another on the same layers, so the next tap
        // meets one sound button. The second and third cases end with music playing in the shared
        // controller, which is why it is stopped by hand.
        game.reset();
        audio.stopBackgroundMusic();
    }
    EXPECT_TRUE(sounds().empty());  // the button plays no click
}

TEST_F(GameTest, SoundButtonIsNotSaved) {
    auto game = make();
    // Start-up may write trace lines of its own, so only those that come after this count are
    // searched.
    const int writes = static_cast<int>(hp.trace.lines.size());
    press(SOUND);
    for (std::size_t i = writes; i < hp.trace.lines.size(); ++i)
        EXPECT_EQ(hp.trace.lines[i].find(" save "), std::string::npos) << hp.trace.lines[i];
}

TEST_F(GameTest, LockedGameTakesOnlyTheSoundButton) {
    auto game = make(true);  // the new-game notice locks it
    game->start();
    EXPECT_FALSE(game->menuBtnEnabled);
    // Taps that are taken would leave marks: Back raises splashShown, the screenshot button clears
    // its highlight flag, and Back and hint play a click. The checks below look for those marks.
    for (Point p : {BACK, SCREENSHOT, HINT, SETTINGS})
        press(p);
    EXPECT_EQ(splashShown, 0);
    EXPECT_TRUE(conf.highlight_screenshot_button);
    EXPECT_TRUE(sounds().empty());
    // Muting must work even under a notice, so this button does not obey the lock. Sound effects
    // start on, hence one press turns them off.
    press(SOUND);
    EXPECT_FALSE(conf.soundfx);
}

TEST_F(GameTest, SettingsHoldTheWorldUprightUntilOk) {
    auto game = make();
    game->start();
    OrientationController& orientation = *game->orientationController;
    // Starting from landscape makes the portrait below the work of the settings button and not the
    // position the game began in.
    orientation.rotateToOrientation(orientation.landscapeLeft);
    press(SETTINGS);
    EXPECT_TRUE(orientation.isPortrait());
    EXPECT_TRUE(orientation.orientationLocked);
    EXPECT_FALSE(game->menuBtnEnabled);
    ASSERT_TRUE(hp.webView.isOpen());
    // Both sounds off in the page: the sound button shows it once the view is closed.
    hp.webView.report("setting:soundfx=false");
    hp.webView.report("setting:soundbg=false");
    press({CONF_BUTTON_OK_X, CONF_BUTTON_OK_Y});
    EXPECT_FALSE(hp.webView.isOpen());
    // OK has to undo both locks that opening the page set, the one on the orientation and the one
    // on the buttons.
    EXPECT_FALSE(orientation.orientationLocked);
    EXPECT_TRUE(game->menuBtnEnabled);
    // The game holds its own copies of the flags, which must follow what the page reported.
    EXPECT_FALSE(game->soundfx);
    EXPECT_FALSE(game->soundbg);
    EXPECT_EQ(soundPicture(*game), hp.files.assetPath("uipic/menu_aud2.png"));
}

TEST_F(GameTest, DestroyWithTheSettingsOpenTakesThePageAway) {
    auto game = make();
    game->start();
    press(SETTINGS);
    ASSERT_TRUE(hp.webView.isOpen());
    // This starts a delayed change to another page, so a timer is still running when the game is
    // destroyed.
    hp.webView.report("sns:");
    game->destroy();
    hp.wait(1000);  // the accounts page it was about to open never comes
    EXPECT_FALSE(hp.webView.isOpen());
    // The report finds no listener and returns false, so the setting it carries never reaches
    // conf.
    EXPECT_FALSE(hp.webView.report("setting:soundfx=false"));
    EXPECT_TRUE(conf.soundfx);
}

TEST_F(GameTest, BackButtonLocksAndShowsTheStartScreen) {
    auto game = make();
    game->start();
    press(BACK);
    EXPECT_EQ(splashShown, 1);
    EXPECT_FALSE(game->menuBtnEnabled);
    // Besides the buttons, the orientation is locked, so tilting the device under the start screen
    // does not turn the world. resume() has to lift both.
    EXPECT_TRUE(game->orientationController->orientationLocked);
    EXPECT_EQ(sounds(), std::vector<std::string>{"click"});
    press(BACK);  // locked now
    EXPECT_EQ(splashShown, 1);
    game->resume();
    EXPECT_TRUE(game->menuBtnEnabled);
    EXPECT_FALSE(game->orientationController->orientationLocked);
}

// Builds a sample from the gravity vector and an optional sudden push along x. In these tests y =
// 1 turns the world upside down, x = -1 turns it to landscape left, and z = 1 means lying face
// down.
AccelSample held(double gx, double gy, double gz, double ix = 0) {
    AccelSample s;
    s.xGravity = gx, s.yGravity = gy, s.zGravity = gz, s.xInstant = ix;
    return s;
}

TEST_F(GameTest, TheControllerAndTheShakeDetectorTakeTheSamplesWhileInputIsStarted) {
    auto game = make();
    // The interval is 10 outside play and 50 while input is started; destroy() must put 10 back.
    EXPECT_EQ(hp.engine.accelerometerInterval(), 10);
    game->start();
    EXPECT_EQ(hp.engine.accelerometerInterval(), 50);
    hp.wait(1000);
    // One sample serves both listeners: gravity y = 1 turns the world and the push of 2 along x
    // starts a shake.
    hp.engine.dispatchAccelerometer(held(0, 1, 0, 2));
    EXPECT_TRUE(game->orientationController->isPortraitUpsideDown());
    EXPECT_TRUE(game->shakeDetector->startShakeTime());
    // Under the start screen neither takes them.
    press(BACK);
    EXPECT_FALSE(game->shakeDetector->enabled);
    hp.wait(1000);
    // Gravity is reversed here, so a controller that still listened would turn back to portrait.
    // The wait before it rules out the hold-off after the last turn as the reason that nothing
    // happens.
    hp.engine.dispatchAccelerometer(held(0, -1, 0, 2));
    EXPECT_TRUE(game->orientationController->isPortraitUpsideDown());
    // The shake begun earlier is forgotten when the detector is disabled, so it cannot be
    // completed after resume().
    EXPECT_FALSE(game->shakeDetector->startShakeTime());
    game->resume();
    EXPECT_TRUE(game->shakeDetector->enabled);
    // A sample that is not a number reaches neither, and is reported once.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The bad value sits in z the first time and in x the second, while y = -1 is valid in both.
    // The whole sample has to be dropped, or the good part would still turn the world.
    hp.engine.dispatchAccelerometer(held(0, -1, nan, 2));
    hp.engine.dispatchAccelerometer(held(nan, -1, 0));
    EXPECT_TRUE(game->orientationController->isPortraitUpsideDown());
    EXPECT_FALSE(game->shakeDetector->startShakeTime());
    // Two bad samples give one message, so a broken sensor cannot flood the log.
    EXPECT_EQ(std::count(lines().begin(), lines().end(),
                         "[game] ERROR: accelerometer samples with a value that is not a number "
                         "are ignored"),
              1);
    game->destroy();
    EXPECT_EQ(hp.engine.accelerometerInterval(), 10);
    // The machine outlives the game, so destroy() must have removed the listener; the Game object
    // is still held here, but its parts may be gone.
    hp.engine.dispatchAccelerometer(held(0, -1, 0, 2));  // reaches nothing that is gone
}

TEST_F(GameTest, LockingTheGameUprightEndsAFallOntoTheGlassAndHoldsThePortrait) {
    auto game = make();
    game->start();
    hp.wait(1000);
    hp.engine.dispatchAccelerometer(held(-1, 0, 0));
    ASSERT_TRUE(game->orientationController->isLandscapeLeft());
    // Sixty samples at 20 ms steps cover 1200 ms of lying face down, long enough for the fall to
    // begin.
    for (int i = 0; i < 60; ++i) {  // face down, past the hold-off of the turn
        hp.engine.dispatchAccelerometer(held(0, 0, 1));
        hp.wait(20);
    }
    ASSERT_TRUE(game->dezevod->isFallOnScreen());
    // The game's own portrait goes through at once, the hold-off and the input lock aside.
    press(BACK);
    ASSERT_TRUE(game->orientationController->orientationLocked);
    // The orientation is already locked by the Back button, so this portrait must pass the very
    // lock that refuses turns from the sensor.
    game->lockGamePortrait();
    EXPECT_FALSE(game->dezevod->isFallOnScreen());
    EXPECT_TRUE(game->orientationController->isPortrait());
    EXPECT_TRUE(game->orientationController->orientationLocked);
    hp.wait(1000);
    // The hold-off has run out by now, so it is the lock alone that refuses this turn. The same
    // sample is taken straight after unlockGame(), without another wait.
    hp.engine.dispatchAccelerometer(held(-1, 0, 0));
    EXPECT_TRUE(game->orientationController->isPortrait());
    game->unlockGame();
    hp.engine.dispatchAccelerometer(held(-1, 0, 0));
    EXPECT_TRUE(game->orientationController->isLandscapeLeft());
}

TEST_F(GameTest, NewGameNoticeGetsItsOkButtonOnlyAfterTheFadeIn) {
    auto game = make(true);
    game->start();
    ASSERT_TRUE(game->newGameInfo && game->newGameInfo->picture);
    // This reference is good while the notice holds its picture. Tapping OK lets the picture go,
    // so nothing may read it after that.
    const Picture& notice = *game->newGameInfo->picture;
    EXPECT_EQ(notice.path(), hp.files.assetPath("intro/en/start.png"));
    EXPECT_EQ(notice.x + notice.width / 2, 160);
    EXPECT_EQ(notice.y + notice.height / 2, 160);
    EXPECT_EQ(notice.alpha, 0);
    // The OK button arrives between 690 and 710 ms. A tap at its future place before then must not
    // close the notice.
    hp.wait(690);
    EXPECT_FALSE(game->newGameInfo->okButton);
    tap(160, 252);
    EXPECT_FALSE(game->menuBtnEnabled);
    hp.wait(20);
    ASSERT_TRUE(game->newGameInfo->okButton);
    EXPECT_EQ(notice.alpha, 1);
    EXPECT_EQ(game->newGameInfo->okButton->y, 252);
    // The button appears with a scale animation, and its scale must end at exactly 1.
    hp.wait(300);  // the pop is over
    EXPECT_EQ(game->newGameInfo->okButton->xScale, 1);
    tap(160, 252);
    EXPECT_TRUE(game->menuBtnEnabled);
    EXPECT_FALSE(game->newGameInfo->picture);
    EXPECT_TRUE(sounds().empty());  // OK plays no click
}

TEST_F(GameTest, NewGameNoticeIsLocalized) {
    // Only Chinese has its own picture among these cases; a language without one, and an empty
    // language, fall back to the English file.
    for (auto [lang, file] : {std::pair{"zh", "intro/zh/start.png"},
                              {"de", "intro/en/start.png"},
                              {"", "intro/en/start.png"}}) {
        globals.userPrefLang = lang;
        auto info = showNewGameInfo(platform, lang, {});
        ASSERT_TRUE(info->picture);
        EXPECT_EQ(info->picture->path(), hp.files.assetPath(file));
    }
}

TEST_F(GameTest, ScreenshotButtonBlinksOnceAfterFiveSeconds) {
    auto game = make();
    game->start();
    // The two waits put the start of the blink between 4990 and 5010 ms after start().
    hp.wait(4990);
    EXPECT_FALSE(game->highlightScreenshotImg);
    hp.wait(20);
    ASSERT_TRUE(game->highlightScreenshotImg);
    EXPECT_EQ(game->highlightScreenshotImg->parent(), globals.layers.SCREEN_CONTROL_PANEL.get());
    press(SCREENSHOT);
    EXPECT_FALSE(game->highlightScreenshotImg);
    EXPECT_FALSE(conf.highlight_screenshot_button);
    EXPECT_EQ(sounds(), std::vector<std::string>{"camera"});
    // A second Configuration reads the file back from the documents folder, which proves that the
    // press saved the flag and did not just change conf in memory.
    Configuration saved(hp.files, hp.console);
    ASSERT_TRUE(saved.loadConfiguration());
    EXPECT_FALSE(saved.highlight_screenshot_button);

    // Both games share conf, where the flag is now off. Waiting 6000 ms goes well past the five
    // seconds at which a blink would start.
    auto next = make();  // later games do not blink
    game.reset();
    next->start();
    hp.wait(6000);
    EXPECT_FALSE(next->highlightScreenshotImg);
}

TEST_F(GameTest, HintBlinkEndsWhenTheHintButtonIsPressed) {
    auto game = make();
    game->start();
    game->onHintNotify();
    ASSERT_TRUE(game->hintNotifyImg);
    // A second owner keeps the picture alive after the game lets go of it, so that its missing
    // parent can still be checked.
    auto glow = game->hintNotifyImg;
    // The glow is centred one unit to the right of the button's centre and five above it.
    EXPECT_EQ(glow->x + glow->width / 2, HINT.x + 1);
    EXPECT_EQ(glow->y + glow->height / 2, 401 - 5);
    press(HINT);
    EXPECT_FALSE(game->hintNotifyImg);
    EXPECT_EQ(glow->parent(), nullptr);
    EXPECT_EQ(sounds(), std::vector<std::string>{"click"});
    hp.wait(4000);  // no blink step comes back
    EXPECT_FALSE(game->hintNotifyImg);
    // What remains is the panel picture and the five buttons; a glow left behind would make it
    // seven.
    EXPECT_EQ(globals.layers.SCREEN_CONTROL_PANEL->numChildren(), 6u);
}

TEST_F(GameTest, WinDialogWaitsForTheUnlockAndOpensOnce) {
    auto game = make(true);
    game->start();  // locked under the new-game notice
    // The win arrives while the notice holds the lock, so the dialog cannot open yet and the
    // request has to be kept and tried again.
    game->onWinGame();
    hp.wait(500);
    EXPECT_FALSE(game->winDialog);
    // With the 500 ms before it this makes 800 ms, past the moment when the notice gets its OK
    // button.
    hp.wait(300);
    tap(160, 252);  // the notice's OK
    // Unlocking does not open the dialog by itself. It comes with the next retry, which falls
    // within the following 120 ms.
    EXPECT_FALSE(game->winDialog);
    hp.wait(120);
    ASSERT_TRUE(game->winDialog && game->winDialog->isOpen());
    EXPECT_FALSE(game->menuBtnEnabled);
    EXPECT_EQ(sounds(), std::vector<std::string>{"win_game"});

    tap(270, 430);  // OK
    EXPECT_FALSE(game->winDialog->isOpen());
    EXPECT_TRUE(game->menuBtnEnabled);
    // A game shows the dialog for a win once; a later call does nothing unless it asks for the
    // dialog with true.
    game->onWinGame();
    EXPECT_FALSE(game->winDialog->isOpen());
    game->onWinGame(true);  // from the hint button: again, without the sound
    EXPECT_TRUE(game->winDialog->isOpen());
    EXPECT_EQ(sounds(), std::vector<std::string>{"win_game"});
}

TEST_F(GameTest, WinDialogLinkAreaOpensTheSequelStorePage) {
    for (bool android : {false, true}) {
        globals.platformIsAndroid = android;
        hp.links.opened.clear();
        auto game = make();
        game->start();
        game->onWinGame();
        // The first two taps lie near opposite corners of the link area and each opens the page.
        // The third, ten units further left than the first, does not, so two links are expected.
        tap(30, 325);
        tap(290, 395);
        tap(20, 325);  // outside the area
        const std::string url =
            android ? globals.QUIBBY_ZIBBO_2_MARKET_URL : globals.QUIBBY_ZIBBO_2_ITUNES_URL;
        EXPECT_EQ(hp.links.opened, (std::vector<std::string>{url, url}));
        EXPECT_TRUE(game->winDialog->isOpen());
        tap(130, 439);  // share closes it and opens the win message's account page
        EXPECT_FALSE(game->winDialog->isOpen());
        EXPECT_FALSE(game->menuBtnEnabled);
        EXPECT_TRUE(hp.webView.isOpen());
        hp.webView.report("view:close");  // the page cancels; the game goes on
        // The buttons come back only after this delay, not at the moment the page closes.
        hp.wait(DISMISS_NATIVE_UI_DELAY);
        EXPECT_TRUE(game->menuBtnEnabled);
    }
}

TEST_F(GameTest, UnlockedBackgroundNoticeReloadsTheScenery) {
    auto game = make();
    game->start();
    game->onHintNotify();
    press(BACK);  // locked under the start screen
    // The new scenery is chosen in conf while the game is locked. The game keeps showing the old
    // one until the notice is confirmed, as the animation names below show.
    conf.background = "anim_background_03";
    game->onBackgroundUnlocked();
    // Retries run during this second but find the game locked, so no notice appears under the
    // start screen.
    hp.wait(1000);
    EXPECT_FALSE(game->backgroundUnlockedNotice);
    game->resume();
    hp.wait(120);
    ASSERT_TRUE(game->backgroundUnlockedNotice);
    EXPECT_FALSE(game->menuBtnEnabled);
    EXPECT_EQ(sounds().back(), "background_unlocked");
    EXPECT_EQ(game->background->mainTimeline->animationName, "background_01");
    tap(160, 263);
    EXPECT_EQ(game->background->mainTimeline->animationName, "background_03");
    // Reloading builds a new timeline, which has to be started again or the scenery would stand
    // still.
    EXPECT_TRUE(game->background->mainTimeline->isPlaying);
    EXPECT_TRUE(game->menuBtnEnabled);
}

TEST_F(GameTest, SuspendSavesTheRunTimeAndAndroidStopsTheMusic) {
    for (bool android : {false, true}) {
        SCOPED_TRACE(android);
        globals.platformIsAndroid = android;
        hp.console.lines.clear();
        auto game = make();
        game->savedGameStateRunTime = 600000;
        // This second passes before start() and must not count: 600000 saved plus 90000 played
        // gives 690000, not 691000.
        hp.wait(1000);
        game->start();
        audio.playBackgroundMusic();
        hp.wait(90000);
        hp.engine.dispatchSystemEvent(SystemEvent::ApplicationSuspend);
        EXPECT_TRUE(logged("[game] SYSTEM EVENT: applicationSuspend"));
        EXPECT_NEAR(game->lastSavedRunTime, 690000, 1);
        // On suspend the music stops on Android and keeps its channel elsewhere; after resume it
        // must be there on both.
        EXPECT_EQ(audio.backgroundChannel.has_value(), !android);
        hp.engine.dispatchSystemEvent(SystemEvent::ApplicationResume);
        EXPECT_TRUE(logged("[game] SYSTEM EVENT: applicationResume"));
        EXPECT_TRUE(audio.backgroundChannel.has_value());
        hp.engine.dispatchSystemEvent(SystemEvent::ApplicationExit);
        EXPECT_TRUE(logged("[game] SYSTEM EVENT: applicationExit"));
        audio.stopBackgroundMusic();
        // The log is emptied after the game is gone, so any line found below would come from a
        // listener left registered.
        game.reset();
        hp.console.lines.clear();
        hp.engine.dispatchSystemEvent(SystemEvent::ApplicationSuspend);
        EXPECT_TRUE(lines().empty());  // a destroyed game hears nothing
    }
}

// An analytics line that a failing disk held back is written at the game's end once the disk
// works again, not lost for want of a next line; while it still fails, the end only tries.
TEST_F(GameTest, TheEndWritesTheAnalyticsLinesAFailingDiskHeldBack) {
    const std::string analytics = documentsPath() + "/analytics.jsonl";
    struct Case {
        SystemEvent end;
        bool recovered;
    };
    // The machine's file system keeps what it could not write: the case that leaves a line
    // unwritten comes last.
    for (const Case& c :
         {Case{SystemEvent::ApplicationExit, true}, Case{SystemEvent::ApplicationSuspend, true},
          Case{SystemEvent::ApplicationExit, false}}) {
        SCOPED_TRACE(std::string(systemEventName(c.end)) + (c.recovered ? " recovered" : ""));
        // The last case may have left a file at this path, so it is cleared before the folder is
        // put there.
        std::filesystem::remove_all(analytics);
        hp.console.lines.clear();
        auto game = make();
        game->start();
        // A folder in the way fails every append, as a full disk does.
        std::filesystem::create_directories(analytics + "/in-the-way");
        press(HINT);
        ASSERT_TRUE(logged("ERROR: could not save analytics.jsonl: Is a directory"));
        if (c.recovered)
            std::filesystem::remove_all(analytics);
        hp.engine.dispatchSystemEvent(c.end);
        if (c.recovered) {
            auto text = FileSystem::readFile(analytics);
            ASSERT_TRUE(text);
            // One newline means one line: the held-back event was written once, neither lost nor
            // doubled by the retry.
            EXPECT_EQ(std::count(text->begin(), text->end(), '\n'), 1);
            EXPECT_NE(text->find("\"event\":\"hint button tapped\"}\n"), std::string::npos)
                << *text;
        } else {
            // The folder still stands in the way, so the attempt at the end failed without
            // removing or replacing it.
            EXPECT_TRUE(std::filesystem::is_directory(analytics));
        }
        // The failure is told once, however often it is tried.
        EXPECT_EQ(std::count_if(lines().begin(), lines().end(),
                                [](const std::string& l) {
                                    // Searching backwards from position 0 can match only at the
                                    // start, which makes this a prefix test.
                                    return l.rfind("ERROR: could not save", 0) == 0;
                                }),
                  1);
    }
}

TEST_F(GameTest, DestroyCancelsPendingRetriesAndTheBlinkDelay) {
    auto game = make(true);
    game->start();
    // The game is locked by its notice, so the win and the unlocked background both wait on
    // retries, next to the blink delay from start().
    game->onWinGame();
    game->onBackgroundUnlocked();
    game->onHintAnimation();
    game->destroy();
    EXPECT_EQ(hp.engine.pendingTimers(), 0u);
    EXPECT_EQ(hp.engine.accelerometerInterval(), 10);
    // Longer than the five-second blink delay and many retries, so a timer that survived destroy()
    // would show itself.
    hp.wait(6000);
    EXPECT_FALSE(game->winDialog);
    EXPECT_FALSE(game->backgroundUnlockedNotice);
}

}  // namespace
}  // namespace dz::testing
