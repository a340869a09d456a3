#include "app/headless/touch_dump.h"

#include "game/game.h"

namespace dz::headless {

namespace {

std::string bannerState(const BannerAds& banners) {
    const BannerAd* banner = banners.showingBanner();
    if (!banner)
        return "none";
    if (banner->isSlidingOut())
        return "sliding-out";
    return banner->answersTouches() ? "shown" : "sliding-in";
}

}  // namespace

void addTouchState(const Game& game, std::map<std::string, std::string>& state) {
    if (game.touchGestureDetector) {
        const TouchGestureDetector& detector = *game.touchGestureDetector;
        state["touch.state"] = std::to_string(static_cast<int>(detector.state()));
        state["touch.fingers"] = std::to_string(detector.fingerCount());
    }
    if (game.bannerAds)
        state["banner"] = bannerState(*game.bannerAds);
    if (game.dezevod)
        state["character.fingerprints"] = std::to_string(game.dezevod->fingerprintImages().size());
}

}  // namespace dz::headless
