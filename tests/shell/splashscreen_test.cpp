/*
 * Drives the title screen on a headless machine and checks where its buttons lead: through the
 * intro pages, back into a held game or into a new one. State that the start depends on, such as
 * conf.intro_shown, the language or the clock, is set before make(), which builds and starts the
 * screen in one go. Taps at fixed points and waits on the machine then carry it from title page to
 * transition, three intro pages and game. Results are read from the splash's members, the console
 * lines and a second Configuration that loads what was saved.
 */
#include "shell/splashscreen.h"

#include <gtest/gtest.h>

#include "../game/game_test_support.h"

namespace dz::testing {
namespace {

// NEW_ALONE and RESUME are the same point. Once conf.intro_shown is true, Resume takes that place
// and New sits 50 points higher, so a test must pick its New point to match the flag it set.
constexpr Point NEW_ALONE{250, 445}, NEW_ABOVE{250, 395}, RESUME{250, 445}, HELP{40, 440},
    PLAY{285, 445}, NOTICE_OK{160, 252}, BACK{73.7, 401};

class SplashTest : public WorldTest {
  protected:
    std::unique_ptr<Splashscreen> make() {
        auto splash = newSplashscreen(platform, globals, conf, audio);
        splash->start();
        return splash;
    }
    void press(Point p) { tap(p.x, p.y); }
    // From the transition to the end of the three pages.
    void readIntro() {
        // The wait outlasts the transition, so the pages exist before the first tap. Two taps turn
        // to pages 2 and 3 and the third enters the game.
        hp.wait(1000);
        for (int i = 0; i < 3; ++i)
            press(PLAY);
    }
    std::string buttonPicture(const PushButton& b) {
        // The cast is unchecked, so the button's first child has to be a Picture.
        return static_cast<const Picture&>(b.child(0)).path();
    }
};

TEST_F(SplashTest, FirstStartShowsNewAndHelpOnly) {
    auto splash = make();
    ASSERT_TRUE(splash->btnNewGame && splash->btnShowIntro);
    EXPECT_FALSE(splash->btnResumeGame);
    EXPECT_EQ(splash->btnNewGame->x, NEW_ALONE.x);
    EXPECT_EQ(splash->btnNewGame->y, NEW_ALONE.y);
    EXPECT_EQ(splash->btnShowIntro->x, HELP.x);
    EXPECT_EQ(splash->btnShowIntro->y, HELP.y);
    EXPECT_EQ(splash->splashVerImg->alpha, 0.5);
    EXPECT_TRUE(audio.backgroundChannel.has_value());
    EXPECT_TRUE(splash->splashTimeline->isPlaying);
    EXPECT_TRUE(logged("[main] splashscreen path: anim_splash_page_en.data"));
    EXPECT_TRUE(logged("[main] splashscreen path: anim_splash_page_transition_en.data"));
}

TEST_F(SplashTest, LaterStartShowsResumeBelowNew) {
    conf.intro_shown = true;
    auto splash = make();
    ASSERT_TRUE(splash->btnResumeGame);
    EXPECT_EQ(splash->btnNewGame->y, NEW_ABOVE.y);
    EXPECT_EQ(splash->btnResumeGame->y, RESUME.y);
}

TEST_F(SplashTest, LightTurnsOneDegreeAtMostEveryFiftyMilliseconds) {
    auto splash = make();
    // At three frames per 50 ms a second has 60 frames. With frame 1 only noting the time, turns
    // fall on frames 4, 7 and so on up to 58, which makes 19 degrees.
    hp.wait(1000);
    // The first frame only notes the time; then every third frame (50 ms) turns it.
    EXPECT_NEAR(splash->splashLightImg->rotation, 19, 1);
    EXPECT_EQ(splash->splashLightImg->pivotX, splash->splashLightImg->width / 2);
}

TEST_F(SplashTest, LanguageWithoutAssetsUsesEnglish) {
    struct Case {
        const char* lang;
        const char* data;
        const char* button;
        const char* intro;
    };
    for (const Case& c :
         {Case{"zh", "anim_splash_page_zh.data", "uipic/splash_new_zh.png", "intro/zh/intro1.png"},
          Case{"de", "anim_splash_page_en.data", "uipic/splash_new_en.png",
               "intro/en/intro1.png"}}) {
        SCOPED_TRACE(c.lang);
        globals.userPrefLang = c.lang;
        // Drops the previous round's output, so the path line found below must come from this
        // round's splash.
        hp.console.lines.clear();
        auto splash = make();
        EXPECT_TRUE(logged(std::string("[main] splashscreen path: ") + c.data));
        EXPECT_EQ(buttonPicture(*splash->btnNewGame), hp.files.assetPath(c.button));
        // Works in both rounds only while conf.intro_shown stays false; otherwise this point would
        // be Resume. Each round therefore stops at the first page.
        press(NEW_ALONE);
        hp.wait(1000);
        ASSERT_TRUE(splash->introPages);
        // The page's picture is the last but one child of the stage, so anything added above it
        // shifts this index.
        const auto& top = hp.engine.stage().children();
        EXPECT_EQ(static_cast<const Picture&>(*top[top.size() - 2]).path(),
                  hp.files.assetPath(c.intro));
    }
}

TEST_F(SplashTest, MissingTitleAnimationEndsTheProgram) {
    // An empty folder serves as both assets and documents. The test builds its own machine,
    // configuration, audio and layers, because the fixture's are tied to a machine that has the
    // assets.
    test::TempDir assets;
    headless::HeadlessPlatform bare(assets.path(), assets.path());
    Configuration c(bare.files, bare.console);
    AudioController a(c, bare.platform());
    AppGlobals g;
    g.userPrefLang = "en";
    g.layers = createScreenLayers(bare.engine.stage());
    auto splash = newSplashscreen(bare.platform(), g, c, a);
    splash->start();
    // The fatal line has to be the last one printed, and start() still returns here: the exit code
    // is only recorded by the handler, and no button has been made.
    EXPECT_EQ(bare.console.lines.back(), "FATAL no splashscreen animation data file found!");
    EXPECT_EQ(bare.exitHandler.exitCode, -1);
    EXPECT_FALSE(splash->btnNewGame);
}

TEST_F(SplashTest, FirstNewPlaysTheIntroAndStartsAFirstGame) {
    auto splash = make();
    press(NEW_ALONE);
    EXPECT_TRUE(logged("[main] show intro"));
    // The members are joined with ||, so one that is still set fails the check. The title's
    // buttons and timeline must be gone as soon as New is pressed, before the transition ends.
    EXPECT_FALSE(splash->btnNewGame || splash->btnShowIntro || splash->splashTimeline);
    EXPECT_TRUE(splash->splashTransitionTimeline->isPlaying);
    hp.wait(1000);
    ASSERT_TRUE(splash->introPages);
    EXPECT_EQ(splash->introPages->page(), 1);
    EXPECT_FALSE(splash->splashVerImg);  // faded out and removed
    press(PLAY);
    EXPECT_EQ(splash->introPages->page(), 2);
    press(PLAY);
    EXPECT_EQ(splash->introPages->page(), 3);
    EXPECT_FALSE(splash->game);
    press(PLAY);
    ASSERT_TRUE(splash->game);
    EXPECT_TRUE(splash->game->isFirstGame);
    EXPECT_TRUE(splash->isFirstGame);
    EXPECT_TRUE(conf.intro_shown);
    EXPECT_FALSE(splash->splashBgImg || splash->splashLightImg || splash->splashTransitionTimeline);
    EXPECT_TRUE(splash->game->newGameInfo);
    // One click for New and one for each of the three page taps.
    EXPECT_EQ(sounds(), std::vector<std::string>(4, "click"));
    // Reads the file back into a separate object, since conf alone would show the flag even if
    // nothing had been saved.
    Configuration saved(hp.files, hp.console);
    ASSERT_TRUE(saved.loadConfiguration());
    EXPECT_TRUE(saved.intro_shown);
}

TEST_F(SplashTest, BackAndResumeContinuesTheSameGameUnlocked) {
    conf.intro_shown = true;
    auto splash = make();
    press(RESUME);
    EXPECT_TRUE(logged("[main] resume game"));
    ASSERT_TRUE(splash->game);
    EXPECT_FALSE(splash->game->isFirstGame);
    EXPECT_FALSE(splash->game->newGameInfo);
    // The serial tells games apart: the same number after Back and Resume means the game was kept,
    // not rebuilt.
    const auto game = splash->game->serial();
    hp.wait(1000);
    press(BACK);
    EXPECT_TRUE(splash->splashBgImg);
    EXPECT_TRUE(splash->btnResumeGame);
    tap(178, 443);  // the sound button but not Resume, under the title page, which keeps the touch
    // Had the tap reached the game's sound button below, this setting would have been switched
    // off.
    EXPECT_TRUE(conf.soundfx);
    press(RESUME);
    ASSERT_TRUE(splash->game);
    EXPECT_EQ(splash->game->serial(), game);
    EXPECT_TRUE(splash->game->menuBtnEnabled);
    EXPECT_NEAR(splash->game->runTime(), 1000 + 2 * 50 + 50, 1);
}

TEST_F(SplashTest, BackAndNewReplacesTheGameAndResetsTheUnlocks) {
    conf.intro_shown = true;
    auto splash = make();
    press(RESUME);
    press(BACK);
    // Set while the title page is up, after the game was made, so that New has something to undo.
    conf.background_2_unlocked = true;
    conf.background_3_unlocked = true;
    conf.punch_banner_ad_last_show_date = 12345;
    conf.background = "anim_background_03";
    // The splash still holds the old game after Back, so its serial must be read before New
    // replaces it.
    const auto old = splash->game->serial();
    press(NEW_ABOVE);
    EXPECT_TRUE(logged("[main] new game"));
    ASSERT_TRUE(splash->game);
    EXPECT_NE(splash->game->serial(), old);
    EXPECT_TRUE(splash->game->isFirstGame);
    EXPECT_FALSE(conf.background_2_unlocked || conf.background_3_unlocked);
    EXPECT_EQ(conf.punch_banner_ad_last_show_date, 0);
    EXPECT_EQ(conf.background, DEFAULT_BACKGROUND);
    // Checks the scenery the new game really loaded, not just the name left in conf.
    EXPECT_EQ(splash->game->background->mainTimeline->animationName, "background_01");
    Configuration saved(hp.files, hp.console);
    ASSERT_TRUE(saved.loadConfiguration());
    EXPECT_FALSE(saved.background_2_unlocked);
}

TEST_F(SplashTest, NewGameKeepsOnlyTheBackgroundOfTodaysSeason) {
    // `background` is what conf holds before New is pressed, and `after` is what the saved file
    // must hold then.
    struct Case {
        LocalTime today;
        const char* background;
        const char* after;
    };
    const char* christmas = "anim_background_christmas_01";
    const char* valentine = "anim_background_valentinesday";
    const char* newyear = "anim_background_newyear";
    // A seasonal background survives only on a day in its own season: valentine stays on 14
    // February but not on 24 December. A plain one such as anim_background_03 goes back to the
    // default. The newyear season moves with the year: 14 February 2013 is inside it, while 11
    // February 2014 is already past it.
    for (const Case& c :
         {Case{{2026, 12, 24}, christmas, christmas}, Case{{2027, 2, 14}, valentine, valentine},
          Case{{2026, 12, 24}, valentine, DEFAULT_BACKGROUND},
          Case{{2026, 6, 1}, christmas, DEFAULT_BACKGROUND},
          Case{{2026, 6, 1}, "anim_background_03", DEFAULT_BACKGROUND},
          Case{{2013, 2, 14}, newyear, newyear},
          Case{{2014, 2, 11}, newyear, DEFAULT_BACKGROUND}}) {
        SCOPED_TRACE(std::string(c.background) + " " + std::to_string(c.today.month) + "/" +
                     std::to_string(c.today.day));
        hp.clock.set(c.today);
        conf.intro_shown = true;
        conf.background = c.background;
        auto splash = make();
        press(NEW_ABOVE);
        // As saved before the game starts: the fixtures lack some seasons' scenery, whose
        // loading then falls back to the default.
        Configuration saved(hp.files, hp.console);
        ASSERT_TRUE(saved.loadConfiguration());
        EXPECT_EQ(saved.background, std::string(c.after));
    }
}

TEST_F(SplashTest, HelpAfterTheIntroWasSeenResumesTheGame) {
    conf.intro_shown = true;
    auto splash = make();
    // With the intro already seen, the end of the pages leads to Resume's result, not to a first
    // game. The second round starts with a game already held and must return to that same one.
    press(HELP);
    readIntro();
    ASSERT_TRUE(splash->game);
    EXPECT_FALSE(splash->game->isFirstGame);  // continues the saved game
    const auto game = splash->game->serial();
    press(BACK);
    press(HELP);
    readIntro();
    ASSERT_TRUE(splash->game);
    EXPECT_EQ(splash->game->serial(), game);
    EXPECT_TRUE(splash->game->menuBtnEnabled);
}

}  // namespace
}  // namespace dz::testing
