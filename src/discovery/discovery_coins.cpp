/*
 * Draws the progress on the control panel: the zigzag row of coins, the pulsing aura round a new
 * coin, and the balloon with its "ok" picture. Pictures all come through loadCentred, which yields
 * null when loading fails, so each user checks before drawing. Fades run as engine tweens whose
 * subscriptions are kept in members. The reset clears the record at once while timers put the
 * coins out afterwards.
 */
#include <algorithm>
#include <string>

#include "base/globals.h"
#include "discovery/discovery.h"
#include "platform/platform.h"

namespace dz {

namespace {

constexpr double COIN_FIRST_X = 22, COIN_STEP_X = 11;
constexpr double COIN_ODD_Y = 350, COIN_EVEN_Y = 339;
constexpr double AURA_FIRST_PAUSE = 300, AURA_FADE_TIME = 500;
constexpr int AURA_FADES = 5;
constexpr double BALLOON_PAUSE = 1500, BALLOON_FADE_TIME = 700;
constexpr double RESET_COIN_INTERVAL = 32;

}  // namespace

// Odd coins sit on the lower line and even ones on the upper: coin 1 is at (22, 350), coin 2 at
// (33, 339), coin 26 at (297, 339).
Point AnimDiscoveryAccountant::coinCentre(int index) const {
    return {COIN_FIRST_X + COIN_STEP_X * (index - 1), index % 2 == 1 ? COIN_ODD_Y : COIN_EVEN_Y};
}

// A picture of the control panel that turns and stands about its centre.
std::shared_ptr<Picture> AnimDiscoveryAccountant::loadCentred(const std::string& name, double cx,
                                                              double cy) {
    auto picture =
        platform_.pictures.load(platform_.files.assetPath(std::string(UI_PIC_DIR) + name));
    if (!picture)
        return nullptr;
    controlPanel_.insert(picture);
    picture->pivotX = picture->width / 2;
    picture->pivotY = picture->height / 2;
    picture->setPosition(cx, cy);
    return picture;
}

// The index starts at 1. The old picture leaves the panel before the new one loads, so a failed
// load leaves a null slot that a later call can fill.
void AnimDiscoveryAccountant::setCoin(int index, const char* picture) {
    auto& coin = progressMarker[index - 1];
    if (coin)
        coin->removeSelf();
    Point centre = coinCentre(index);
    coin = loadCentred(picture, centre.x, centre.y);
}

void AnimDiscoveryAccountant::showAura(Point coin) {
    auto aura = std::make_unique<Aura>();
    aura->picture = loadCentred("coin_aura.png", coin.x + 1, coin.y - 1);
    if (!aura->picture)
        return;
    aura->fadesLeft = AURA_FADES;
    // The reference outlives the move, since the vector owns the pointer and the Aura itself stays
    // put when the vector grows.
    Aura& shown = *aura;
    auras_.push_back(std::move(aura));
    fadeAura(shown, AURA_FIRST_PAUSE);
}

// Each call spends one fade and the completion starts the next without a pause: 300 + 5 * 500
// gives 2800 ms in all. After the last fade the Aura is erased, and its destructor takes the
// picture off the panel.
void AnimDiscoveryAccountant::fadeAura(Aura& aura, double delay) {
    aura.picture->alpha = 1;
    --aura.fadesLeft;
    TweenSpec spec{AURA_FADE_TIME, delay};
    spec.alpha = 0;
    spec.onComplete = [this, &aura] {
        if (aura.fadesLeft > 0) {
            fadeAura(aura, 0);
            return;
        }
        std::erase_if(auras_, [&](const std::unique_ptr<Aura>& a) { return a.get() == &aura; });
    };
    aura.fade = platform_.engine.tween(aura.picture, spec);
}

void AnimDiscoveryAccountant::showBalloon(double x, double y) {
    if (!balloonImg)
        balloonImg = loadCentred("balloon.png", x + 6, y - 38);
    int k = platform_.random.range(1, 3);
    if (!balloonOkImgList.count(k)) {
        if (auto ok = loadCentred("ok_" + std::to_string(k) + ".png", 0, 0)) {
            ok->rotation = rotation;
            balloonOkImgList[k] = ok;
        }
    }
    balloonTransition.cancel();
    // Only an "ok" still waiting or fading can be visible, so a different one is hidden here; the
    // same one is simply made opaque again below.
    if (balloonOkTransition.active()) {
        balloonOkTransition.cancel();
        auto last = balloonOkImgList.find(lastBalloonOkImgIndex);
        if (lastBalloonOkImgIndex != k && last != balloonOkImgList.end())
            last->second->alpha = 0;
    }
    TweenSpec fade{BALLOON_FADE_TIME, BALLOON_PAUSE};
    fade.alpha = 0;
    Point balloonCentre{x + 6, y - 38};
    if (balloonImg) {
        balloonImg->setPosition(balloonCentre.x, balloonCentre.y);
        balloonImg->alpha = 1;
        balloonImg->toFront();
        balloonTransition = platform_.engine.tween(balloonImg, fade);
    }
    auto ok = balloonOkImgList.find(k);
    if (ok != balloonOkImgList.end()) {
        ok->second->rotation = rotation;
        ok->second->setPosition(balloonCentre.x, balloonCentre.y - 6);
        ok->second->alpha = 1;
        // Raised after the balloon, so the "ok" lies on top of it.
        ok->second->toFront();
        balloonOkTransition = platform_.engine.tween(ok->second, fade);
    }
    lastBalloonOkImgIndex = k;
}

// With nothing found, onDone runs immediately. Otherwise it runs with the last timer: for three
// finds, coin 3 goes out at 32 ms, coin 2 at 64 and coin 1 at 96, followed by onDone.
void AnimDiscoveryAccountant::reset(Callback onDone) {
    if (discoveredCount == 0) {
        if (onDone)
            onDone();
        return;
    }
    // The coins go out one by one, the latest first.
    resetTimers_.clear();
    double delay = RESET_COIN_INTERVAL;
    for (int index = progressMarkerIndex - 1; index >= 1; --index, delay += RESET_COIN_INTERVAL) {
        Callback done = index == 1 ? onDone : Callback{};
        resetTimers_.push_back(platform_.engine.after(delay, [this, index, done] {
            setCoin(index, "coin_off.png");
            if (done)
                done();
        }));
    }
    for (auto& [name, flag] : discovered)
        flag = false;
    // The loop above needs the old index, and the renewals below need the zero count, or they
    // would refuse to start after a full record.
    progressMarkerIndex = 1;
    discoveredCount = 0;
    copyHintLists();
    renewHintNotifyTimer();
    renewHintAnimationNotifyTimer();
}

}  // namespace dz
