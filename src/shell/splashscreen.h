#pragma once

#include <memory>
#include <string>

#include "anim/anim_timeline.h"
#include "game/game.h"
#include "platform/button.h"
#include "platform/display.h"
#include "platform/subscription.h"
#include "shell/intro_pages.h"

namespace dz {

class AudioController;
class Configuration;
struct AppGlobals;
struct Platform;

// The start screen: the title page with its turning light, New, Resume and Help, and the intro
// pages. It owns the one running game and hands control to it.
class Splashscreen {
  public:
    Splashscreen(Platform& platform, const AppGlobals& globals, Configuration& configuration,
                 AudioController& audioController);
    ~Splashscreen();
    Splashscreen(const Splashscreen&) = delete;
    Splashscreen& operator=(const Splashscreen&) = delete;

    void init();
    void start();
    void showWithAnimation();

    std::unique_ptr<Game> game;
    bool isFirstGame = false;
    std::shared_ptr<Picture> splashBgImg, splashVerImg, splashLightImg;
    std::unique_ptr<Timeline> splashTimeline, splashTransitionTimeline;
    std::shared_ptr<PushButton> btnNewGame, btnResumeGame, btnShowIntro;
    std::unique_ptr<IntroPages> introPages;
    double lastLightRotTime = 0;

  private:
    void log(const std::string& text);
    std::shared_ptr<Picture> addPicture(const std::string& name);
    std::unique_ptr<Timeline> loadTimeline(const std::string& name);
    // The data file of `name` in the game language, else in the default one; empty when
    // neither exists.
    std::string splashDataPath(const std::string& name);
    std::string localizedButtonImage(const std::string& base);
    std::shared_ptr<PushButton> addButton(const std::string& base, double x, double y,
                                          void (Splashscreen::*action)());
    void turnLight(double timeMs);

    void onNew();
    void onResume();
    void showIntro();
    void showIntroPages();
    void finishIntro();
    void removeSplashControls();
    void enterGame();
    void startNewGame();
    void leaveForGame();
    void destroyTimeline(std::unique_ptr<Timeline>& timeline);

    Platform& platform_;
    const AppGlobals& globals_;
    Configuration& configuration_;
    AudioController& audioController_;
    Subscription frame_;
    Subscription versionFade_;
    Subscription titleTouch_;
    // The title animation is missing: the program is ending and nothing is shown.
    bool missingAnimation_ = false;
};

std::unique_ptr<Splashscreen> newSplashscreen(Platform& platform, const AppGlobals& globals,
                                              Configuration& configuration,
                                              AudioController& audioController);

}  // namespace dz
