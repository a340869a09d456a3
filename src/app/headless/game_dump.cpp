/*
 * Writes the state of the start screen, the running game and its scenery into a map from key to
 * text. addGameState() goes from the application to the splash screen and from there to the game,
 * and returns at the first one that is absent, so the later keys are missing from the map rather
 * than empty. The helpers fill in the background, clock and hint keys, and the world, touch and
 * overlay dumps then add theirs to the same map.
 */
#include "app/headless/game_dump.h"

#include "app/headless/overlay_dump.h"
#include "app/headless/touch_dump.h"
#include "app/headless/world_dump.h"

#include <cstdio>

#include "game/game.h"
#include "platform/platform.h"
#include "scenery/background.h"
#include "scenery/clockhandler.h"
#include "shell/application.h"
#include "shell/splashscreen.h"

namespace dz::headless {

namespace {

std::string flag(bool value) {
    return value ? "true" : "false";
}

std::string number(double value) {
    // Rounds to a whole number, with exact halves going to the even one: 2.5 gives "2" and 3.5
    // gives "4". A small negative value such as -0.4 comes out as "-0". Text beyond 31 characters
    // is cut, not written past the buffer.
    char text[32];
    std::snprintf(text, sizeof text, "%.0f", value);
    return text;
}

std::string buttons(const Splashscreen& splash) {
    std::string out;
    // The order is fixed, so the same set of buttons gives the same text, for example "new,help"
    // when there is no resume button.
    for (auto [button, name] : {std::pair{splash.btnNewGame.get(), "new"},
                                {splash.btnResumeGame.get(), "resume"},
                                {splash.btnShowIntro.get(), "help"}}) {
        if (button) {
            out += (out.empty() ? "" : ",") + std::string(name);
        }
    }
    return out.empty() ? "none" : out;
}

std::string notice(const Game& game) {
    // A notice counts only while it has a picture. With a picture but no OK button it is reported
    // as fading.
    if (!game.newGameInfo || !game.newGameInfo->picture) {
        return "none";
    }
    return game.newGameInfo->okButton ? "ok" : "fading";
}

void addBackground(const Background& bg, std::map<std::string, std::string>& state) {
    // Without a main timeline the frame, rotation, scene and special keys are left out altogether.
    if (!bg.mainTimeline) {
        state["background.main"] = "none";
        return;
    }
    const Timeline& main = *bg.mainTimeline;
    state["background.main"] = main.animationName;
    state["background.frame"] = std::to_string(main.currentFrame);
    state["background.rotation"] = number(main.getRotation());
    // The scene shown is the visible one in front: the idle scenes wait visible behind the
    // looping scenery, and a scene running its way back stays in front until it ends.
    std::string scene = "main";
    // Positions are stored one higher than the index, so 0 means that nothing visible was found
    // and a group at index 0 still counts. With main at index 1 and sky at index 3, the values are
    // 2 and 4 and the scene is "sky". If none is visible, "main" stays. The comparison only has
    // meaning while the three groups share one parent.
    std::size_t front = 0;
    for (auto [timeline, name] : {std::pair{&main, "main"},
                                  {bg.skyTimeline.get(), "sky"},
                                  {bg.groundTimeline.get(), "ground"}}) {
        const Group* layer = timeline ? timeline->group->parent() : nullptr;
        if (layer && timeline->group->isVisible) {
            std::size_t at = layer->indexOf(*timeline->group) + 1;
            if (at > front) {
                front = at;
                scene = name;
            }
        }
    }
    state["background.scene"] = scene;
    state["background.special"] = bg.specialTimeline ? bg.specialTimeline->animationName : "none";
}

void addClock(const ClockHandler& clock, const LocalTime& now,
              std::map<std::string, std::string>& state) {
    // Picture 0 means that no picture is shown. The hour comes from the time passed in, not from
    // the clock handler, so the two can be compared.
    int shown = clock.shownPicture();
    state["clock.picture"] = shown ? std::to_string(shown) : "none";
    state["clock.hour"] = std::to_string(now.hour);
    state["clock.rotation"] = number(clock.group().rotation);
    state["clock.watching"] = flag(clock.isWatching());
    state["clock.check"] = clock.isCheckPending() ? "pending" : "none";
}

void addHints(const Game& game, std::map<std::string, std::string>& state) {
    state["hint.blink"] = flag(game.hintNotifyImg != nullptr);
    // "none" means that no dialog is open, "empty" that one is open without a hint in it.
    std::string dialog = "none";
    if (game.hintDialog && game.hintDialog->isOpen()) {
        dialog = game.hintDialog->shownHint().empty() ? "empty" : game.hintDialog->shownHint();
    }
    state["hint.dialog"] = dialog;
    // The three record keys are absent, not "none", when the game has no accountant.
    if (game.discoveryAccountant) {
        const AnimDiscoveryAccountant& record = *game.discoveryAccountant;
        state["hint.lesson"] = record.shownHintAnimation().value_or("none");
        state["hint.removable"] = std::to_string(record.removableHints.size());
        state["hint.lastShown"] = record.lastShownRemovableHint.value_or("none");
    }
}

}  // namespace

void addGameState(Application& app, std::map<std::string, std::string>& state) {
    Splashscreen* splash = app.splashscreen();
    if (!splash) {
        return;
    }
    state["splash.shown"] = flag(splash->splashBgImg != nullptr);
    state["splash.buttons"] = buttons(*splash);
    state["splash.introPage"] = std::to_string(splash->introPages ? splash->introPages->page() : 0);
    state["splash.isFirstGame"] = flag(splash->isFirstGame);
    const Game* game = splash->game.get();
    state["game"] = game ? "running" : "none";
    if (!game) {
        return;
    }
    state["game.menuBtnEnabled"] = flag(game->menuBtnEnabled);
    state["game.isFirstGame"] = flag(game->isFirstGame);
    state["game.runTime"] = number(game->runTime());
    // A negative value means there is no saved run time to report, so the key is left out.
    if (game->lastSavedRunTime >= 0) {
        state["game.savedRunTime"] = number(game->lastSavedRunTime);
    }
    state["game.soundfx"] = flag(game->soundfx);
    state["game.soundbg"] = flag(game->soundbg);
    state["game.notice"] = notice(*game);
    state["game.winDialog"] = flag(game->winDialog && game->winDialog->isOpen());
    state["game.screenshotBlink"] = flag(game->highlightScreenshotImg != nullptr);
    if (game->background) {
        addBackground(*game->background, state);
    }
    if (game->clockHandler) {
        addClock(*game->clockHandler, app.platform().clock.localTime(), state);
    }
    addHints(*game, state);
    state["engine.pendingTimers"] = std::to_string(app.platform().engine.pendingTimers());
    addWorldState(*game, state);
    addTouchState(*game, state);
    addOverlayState(*game, state);
}

}  // namespace dz::headless
