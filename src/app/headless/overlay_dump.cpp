/*
 * Adds the happiness bar's and the banner's state to the dump, each only if the game has that
 * part. Numbers go through traceNumber(), and pictures are named by file name alone, so the dump
 * does not depend on where the assets lie.
 */
#include "app/headless/overlay_dump.h"

#include <cmath>

#include "character/bannerad.h"
#include "character/character_trace.h"
#include "character/happiness_bar.h"
#include "game/game.h"

namespace dz::headless {

namespace {

// "happiness_face_1.png" for ".../uipic/happiness_face_1.png".
std::string fileName(const Picture& picture) {
    // Without a slash find_last_of() gives npos, and npos + 1 wraps to 0, so the whole path is
    // kept.
    return picture.path().substr(picture.path().find_last_of('/') + 1);
}

void addHappinessBar(const HappinessBar& bar, std::map<std::string, std::string>& state) {
    state["happinessBar.fillWidth"] = traceNumber(bar.fillWidth());
    const Color c = bar.fillColor();
    state["happinessBar.color"] =
        std::to_string(c.r) + "," + std::to_string(c.g) + "," + std::to_string(c.b);
    const Picture* face = bar.shownFace();
    state["happinessBar.face"] = face ? fileName(*face) : "none";
    if (bar.group) {
        // fmod() keeps the sign of the angle, so negative results are moved up by a full turn: -30
        // is written as 330, and 750 as 30.
        double turned = std::fmod(bar.group->rotation, 360.0);
        state["happinessBar.rotation"] = traceNumber(turned < 0 ? turned + 360 : turned);
    }
}

std::string bannerState(const BannerAd& banner) {
    // Sliding out is tested first, so it is reported whether or not the banner still answers
    // touches.
    if (banner.isSlidingOut())
        return "sliding-out";
    return banner.answersTouches() ? "shown" : "sliding-in";
}

void addBanner(const BannerAds& banners, std::map<std::string, std::string>& state) {
    const BannerAd* banner = banners.showingBanner();
    if (!banner) {
        state["banner"] = "none";
        return;
    }
    state["banner"] = bannerState(*banner);
    state["banner.picture"] = fileName(*banner->picture);
    // The picture's centre, in the banner group's axes (the screen's, until the world turns).
    state["banner.x"] = traceNumber(banner->picture->x);
    state["banner.y"] = traceNumber(banner->picture->y);
}

}  // namespace

void addOverlayState(const Game& game, std::map<std::string, std::string>& state) {
    if (game.happinessBar)
        addHappinessBar(*game.happinessBar, state);
    if (game.bannerAds)
        addBanner(*game.bannerAds, state);
}

}  // namespace dz::headless
