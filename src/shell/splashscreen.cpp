/*
 * Runs the title page and decides what follows it. Construction calls init, which loads the
 * pictures and the two timelines; start must follow to place the buttons, turn the light and begin
 * the music. New leads to the intro until configuration_.intro_shown is set and afterwards to
 * startNewGame, Help leads to the intro, and Resume goes to enterGame, as does the end of the
 * intro. Games are built with showWithAnimation as a callback, which rebuilds the page while
 * `game` stays alive to be resumed.
 */
#include "shell/splashscreen.h"

#include "anim/animdata.h"
#include "anim/audioctrl.h"
#include "base/configuration.h"
#include "base/globals.h"
#include "platform/platform.h"
#include "shell/seasons.h"

namespace dz {

namespace {
// At least 50 ms pass between light steps of one degree, so a full turn takes 18 seconds or more.
constexpr double LIGHT_STEP_MS = 50;
constexpr double VERSION_FADE_MS = 800;
}  // namespace

Splashscreen::Splashscreen(Platform& platform, const AppGlobals& globals,
                           Configuration& configuration, AudioController& audioController)
    : platform_(platform),
      globals_(globals),
      configuration_(configuration),
      audioController_(audioController) {
    init();
}

// The game and the intro pages go first because both were given callbacks that capture this
// screen.
Splashscreen::~Splashscreen() {
    game.reset();
    introPages.reset();
    removeSplashControls();
    destroyTimeline(splashTransitionTimeline);
    // The pictures sit in a layer reached through globals_, not one owned here, so they are taken
    // out explicitly.
    for (auto* picture : {&splashBgImg, &splashVerImg, &splashLightImg}) {
        if (*picture) {
            (*picture)->removeSelf();
        }
    }
}

std::unique_ptr<Splashscreen> newSplashscreen(Platform& platform, const AppGlobals& globals,
                                              Configuration& configuration,
                                              AudioController& audioController) {
    return std::make_unique<Splashscreen>(platform, globals, configuration, audioController);
}

void Splashscreen::log(const std::string& text) {
    platform_.console.line("[main] " + text);
}

// Returns null when the picture does not load; nothing is inserted then, and callers must test the
// result.
std::shared_ptr<Picture> Splashscreen::addPicture(const std::string& name) {
    auto picture =
        platform_.pictures.load(platform_.files.assetPath(std::string(UI_PIC_DIR) + name));
    if (picture) {
        globals_.layers.SCREEN_SPLASHSCREEN->insert(picture);
    }
    return picture;
}

void Splashscreen::init() {
    // A screen shown again after a game drops what its last showing left behind.
    destroyTimeline(splashTimeline);
    destroyTimeline(splashTransitionTimeline);
    for (auto* picture : {&splashBgImg, &splashVerImg, &splashLightImg}) {
        if (*picture) {
            (*picture)->removeSelf();
            picture->reset();
        }
    }
    // The fade's completion handler reads splashVerImg when it runs, so a fade left over from the
    // last showing would remove the picture loaded below.
    versionFade_.cancel();

    splashBgImg = addPicture("splash_screen_background.png");
    if (splashBgImg) {
        // The title page covers the world, so touches must not reach the game's buttons or the
        // character underneath.
        titleTouch_ = splashBgImg->addTouchListener([](const TouchEvent&) { return true; });
    }
    splashVerImg = addPicture("splash_screen_version.png");
    if (splashVerImg) {
        splashVerImg->setPosition(5, 345);
        splashVerImg->alpha = 0.5;
    }
    splashLightImg = addPicture("splash_screen_light.png");
    if (splashLightImg) {
        // The pivot moves to the middle so that turnLight spins the light in place.
        splashLightImg->pivotX = splashLightImg->width / 2;
        splashLightImg->pivotY = splashLightImg->height / 2;
        splashLightImg->setPosition(127, 338);
    }
    splashTimeline = loadTimeline("anim_splash_page");
    // Null means either that no data file exists, where the exit has been requested and a second
    // load would repeat the report, or that the file gave no timeline, where start still builds
    // the page.
    if (!splashTimeline) {
        return;
    }
    splashTransitionTimeline = loadTimeline("anim_splash_page_transition");
    // Zero stands for "not turned yet", both in turnLight and in the due time given in start.
    lastLightRotTime = 0;
}

// The result is relative to the assets, as assetExists expects; loadTimeline turns it into a full
// path.
std::string Splashscreen::splashDataPath(const std::string& name) {
    for (const std::string& lang :
         {globals_.userPrefLang, std::string(DEFAULT_LOCALIZATION_LANG)}) {
        std::string path = std::string(ANIM_DATA_DIR) + name + "_" + lang + ".data";
        if (platform_.files.assetExists(path)) {
            return path;
        }
    }
    return {};
}

std::unique_ptr<Timeline> Splashscreen::loadTimeline(const std::string& name) {
    const std::string path = splashDataPath(name);
    if (path.empty()) {
        // Set because control can come back from exit; start then builds nothing.
        missingAnimation_ = true;
        platform_.console.line("FATAL no splashscreen animation data file found!");
        platform_.exitHandler.exit(-1);
        return nullptr;
    }
    log("splashscreen path: " + path);
    auto timeline = readAnimDataFile(platform_, platform_.files.assetPath(path)).timeline;
    if (timeline) {
        timeline->setConfiguration(&configuration_);
        globals_.layers.SCREEN_SPLASHSCREEN->insert(timeline->group);
    }
    return timeline;
}

// Gives a full path, such as UI_PIC_DIR plus "splash_new_de.png" for the language "de". The
// default language's file is returned without a check that it exists.
std::string Splashscreen::localizedButtonImage(const std::string& base) {
    const std::string ownAsset =
        std::string(UI_PIC_DIR) + base + "_" + globals_.userPrefLang + ".png";
    const std::string own = platform_.files.assetPath(ownAsset);
    const std::string fallback = platform_.files.assetPath(std::string(UI_PIC_DIR) + base + "_" +
                                                           DEFAULT_LOCALIZATION_LANG + ".png");
    if (!platform_.files.assetExists(ownAsset)) {
        return fallback;
    }
    // Android may list a file it cannot decode: it is tried once before it is used.
    if (globals_.platformIsAndroid && !platform_.pictures.size(own)) {
        return fallback;
    }
    return own;
}

std::shared_ptr<PushButton> Splashscreen::addButton(const std::string& base, double x, double y,
                                                    void (Splashscreen::*action)()) {
    // The normal and the pressed image are looked up separately, so one can be in the user's
    // language while the other falls back.
    return newPushButton(platform_.engine, platform_.pictures, *globals_.layers.SCREEN_SPLASHSCREEN,
                         localizedButtonImage(base), localizedButtonImage(base + "_on"), x, y,
                         [this, action] {
                             // The sound comes before the action, since all three actions used
                             // here run removeSplashControls, which drops this button.
                             audioController_.play("click");
                             (this->*action)();
                         });
}

void Splashscreen::start() {
    if (missingAnimation_) {
        return;
    }
    if (splashTimeline) {
        splashTimeline->play(0);
    }
    // Without a Resume button, New takes its place at y = 445; with one, New moves up to 395.
    const bool canResume = configuration_.intro_shown;
    btnNewGame = addButton("splash_new", 250, canResume ? 395 : 445, &Splashscreen::onNew);
    if (canResume) {
        btnResumeGame = addButton("splash_resume", 250, 445, &Splashscreen::onResume);
    }
    btnShowIntro = addButton("splash_help", 40, 440, &Splashscreen::showIntro);
    // The second function gives the time the next turn is due: after a turn at 1000 ms that is
    // 1050, and before the first turn it is now.
    frame_ = platform_.engine.onFrame([this](double t) { turnLight(t); },
                                      [this] {
                                          return lastLightRotTime == 0
                                                     ? platform_.engine.now()
                                                     : lastLightRotTime + LIGHT_STEP_MS;
                                      });
    audioController_.playBackgroundMusic();
}

// init has to come first, as it clears the last showing before start adds buttons. It leaves
// `game` alone, so Resume can find it.
void Splashscreen::showWithAnimation() {
    init();
    start();
}

// The first call turns the light at once. After a turn at 1000, a call at 1049 does nothing and
// one at 1050 turns it; a late call still adds a single step, with no catching up.
void Splashscreen::turnLight(double timeMs) {
    if (lastLightRotTime == 0) {
        lastLightRotTime = timeMs;
    } else if (timeMs - lastLightRotTime < LIGHT_STEP_MS) {
        return;
    }
    if (splashLightImg) {
        splashLightImg->rotation += 1;
    }
    lastLightRotTime = timeMs;
}

// Before the intro has been seen, New shows it instead, and finishIntro then enters the game.
void Splashscreen::onNew() {
    if (!configuration_.intro_shown) {
        showIntro();
        return;
    }
    log("new game");
    if (splashVerImg) {
        // leaveForGame does not handle the version picture, so it is removed here.
        splashVerImg->removeSelf();
        splashVerImg.reset();
    }
    isFirstGame = true;
    removeSplashControls();
    startNewGame();
}

void Splashscreen::onResume() {
    log("resume game");
    if (splashVerImg) {
        splashVerImg->removeSelf();
        splashVerImg.reset();
    }
    removeSplashControls();
    enterGame();
}

// The light and the touch listener stay active behind the intro until leaveForGame cancels them.
void Splashscreen::showIntro() {
    log("show intro");
    if (splashVerImg && splashVerImg->parent()) {
        versionFade_ = platform_.engine.tween(
            splashVerImg, {.time = VERSION_FADE_MS, .alpha = 0, .onComplete = [this] {
                               if (splashVerImg) {
                                   splashVerImg->removeSelf();
                                   splashVerImg.reset();
                               }
                           }});
    }
    removeSplashControls();
    if (!splashTransitionTimeline) {
        showIntroPages();
        return;
    }
    splashTransitionTimeline->play(1, [this](Timeline&) { showIntroPages(); });
}

void Splashscreen::showIntroPages() {
    // finishIntro runs from this object's callback and leaves introPages in place; the next intro
    // or the destructor replaces or drops it.
    introPages = std::make_unique<IntroPages>(platform_, audioController_, globals_.userPrefLang,
                                              [this] { finishIntro(); });
}

void Splashscreen::finishIntro() {
    destroyTimeline(splashTransitionTimeline);
    // An intro reopened through Help finds the flag set, so nothing is saved again.
    if (!configuration_.intro_shown) {
        isFirstGame = true;
        configuration_.intro_shown = true;
        configuration_.saveConfiguration();
    }
    enterGame();
}

// Can be called repeatedly, as emptied pointers are skipped. The transition timeline is left alone
// because showIntro plays it right after this.
void Splashscreen::removeSplashControls() {
    for (auto* button : {&btnNewGame, &btnShowIntro, &btnResumeGame}) {
        if (*button) {
            (*button)->removeSelf();
            button->reset();
        }
    }
    destroyTimeline(splashTimeline);
}

// Empties the caller's pointer, and a null one is fine. Stopping first drops a pending finish
// callback.
void Splashscreen::destroyTimeline(std::unique_ptr<Timeline>& timeline) {
    if (timeline) {
        timeline->stop();
        timeline->hide();
        timeline->destroy();
        timeline.reset();
    }
}

void Splashscreen::enterGame() {
    // Read before newGame fills the pointer, since it decides below between start and resume.
    const bool created = !game;
    if (created) {
        game = newGame(
            platform_, globals_, configuration_, audioController_, [this] { showWithAnimation(); },
            true, isFirstGame);
    }
    // The title page goes before the game runs, so its touch listener no longer holds back
    // touches.
    leaveForGame();
    if (created) {
        game->start();
    } else {
        game->resume();
    }
}

void Splashscreen::startNewGame() {
    // The old game is destroyed before the settings are reset and its successor is built, so two
    // games do not exist together.
    game.reset();
    // A seasonal background survives a new game while its window lasts; another choice returns to
    // the default, and the unlocks below are lost.
    if (!keepsSeasonalBackground(platform_.clock.localTime(), configuration_.background)) {
        configuration_.background = DEFAULT_BACKGROUND;
    }
    configuration_.background_2_unlocked = false;
    configuration_.background_3_unlocked = false;
    configuration_.punch_banner_ad_last_show_date = 0;
    configuration_.saveConfiguration();
    game = newGame(
        platform_, globals_, configuration_, audioController_, [this] { showWithAnimation(); },
        false, isFirstGame);
    leaveForGame();
    game->start();
}

// The version picture is left out: onNew and onResume have removed it by now, and after the intro
// its own fade does so.
void Splashscreen::leaveForGame() {
    frame_.cancel();
    titleTouch_.cancel();
    for (auto* picture : {&splashBgImg, &splashLightImg}) {
        if (*picture) {
            (*picture)->removeSelf();
            picture->reset();
        }
    }
}

}  // namespace dz
