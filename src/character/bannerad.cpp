/*
 * Runs a promotion banner from its slide-in to its removal, and lets one show at a time. BannerAds
 * picks the picture and store address and starts the banner; BannerAd then drives itself by
 * tweens, a timer and touches. Both ways out, the timed slide and the touch, end in remove(),
 * which reports to BannerAds. The banner object is then set aside, not destroyed, because its own
 * code is still running.
 */
#include "character/bannerad.h"

#include <map>

#include "base/globals.h"
#include "platform/platform.h"

namespace dz {

namespace {

constexpr double BANNER_CENTER_Y = 63;
constexpr double BANNER_SLIDE_TIME = 500;
constexpr double BANNER_STAY_TIME = 5000;

const std::map<std::string, std::string>& PUNCH_BANNER_PICTURES() {
    static const std::map<std::string, std::string> pictures = {{"en", "banner_en.png"},
                                                                {"it", "banner_it.png"},
                                                                {"jp", "banner_jp.png"},
                                                                {"zh", "banner_zh.png"}};
    return pictures;
}

}  // namespace

BannerAd::BannerAd(Platform& platform, Group& controlPanelLayer, std::shared_ptr<Picture> pic,
                   int id, std::string storeUrl, std::function<void()> onRemoved)
    : bannerId(id),
      group(newGroup(controlPanelLayer)),
      picture(std::move(pic)),
      platform_(platform),
      storeUrl_(std::move(storeUrl)),
      onRemoved_(std::move(onRemoved)) {
    // The group turns about the world's centre and leaves content coordinates unchanged.
    group->pivotX = WORLD_WIDTH / 2;
    group->pivotY = WORLD_HEIGHT / 2;
    group->setPosition(WORLD_WIDTH / 2, WORLD_HEIGHT / 2);
    group->insert(picture);
}

// The tween, timer and touch callbacks capture this, so they are cancelled before the object goes.
// onRemoved_ is not called from here.
BannerAd::~BannerAd() {
    slide_.cancel();
    removalTimer.cancel();
    touch_.cancel();
    turns_.cancel();
    group->removeSelf();
}

// The controller may be null; the banner then does not turn with the world. Touches are refused
// until the slide-in completes, which is also when the stay timer starts.
void BannerAd::show(OrientationController* orientationController) {
    if (orientationController)
        turns_ = orientationController->addOrientationChangedListener(*this);
    touch_ = picture->addTouchListener([this](const TouchEvent& e) {
        if (!answersTouches_ || e.phase != TouchPhase::Began)
            return false;
        // The rest of this finger's touch stays with the banner, not with the world.
        platform_.engine.setFocus(picture, e.id);
        // Both are copied out first, so that nothing after dismiss() depends on the banner's
        // members.
        std::string url = storeUrl_;
        Platform& platform = platform_;
        dismiss();
        platform.links.openUrl(url);
        return true;
    });
    TweenSpec in;
    in.time = BANNER_SLIDE_TIME;
    in.easing = Easing::OutExpo;
    in.x = CONTENT_WIDTH / 2;
    in.onComplete = [this] {
        answersTouches_ = true;
        renewRemovalTimer();
    };
    slide_ = platform_.engine.tween(picture, std::move(in));
}

// Cancelling the running timer first makes the full stay count again from now, instead of leaving
// two timers to call slideOut().
void BannerAd::renewRemovalTimer() {
    removalTimer.cancel();
    removalTimer = platform_.engine.after(BANNER_STAY_TIME, [this] { slideOut(); });
}

void BannerAd::slideOut() {
    slidingOut_ = true;
    answersTouches_ = false;
    TweenSpec out;
    out.time = BANNER_SLIDE_TIME;
    out.easing = Easing::InExpo;
    // With the pivot at the picture's centre, this puts its right edge at 0: a picture 200 wide
    // stops at -100, just out of view.
    out.x = -picture->width / 2;
    out.onComplete = [this] { remove(); };
    slide_ = platform_.engine.tween(picture, std::move(out));
}

// Takes the banner away at once, without the slide out.
void BannerAd::dismiss() {
    answersTouches_ = false;
    removalTimer.cancel();
    remove();
}

// The flag makes a second call do nothing, so the owner hears of the removal once. That call comes
// last, after the banner has left the screen and its timer and tween are cancelled.
void BannerAd::remove() {
    if (removed_)
        return;
    removed_ = true;
    slide_.cancel();
    removalTimer.cancel();
    picture->removeSelf();
    turns_.cancel();
    group->removeSelf();
    if (onRemoved_)
        onRemoved_();
}

// The angle is a change, not a target: two turns of 90 add up to 180.
void BannerAd::rotate(double degrees) {
    group->rotation += degrees;
}

BannerAds::BannerAds(Platform& platform, Group& controlPanelLayer, const AppGlobals& globals)
    : platform_(platform), layer_(controlPanelLayer), globals_(globals) {}

BannerAds::~BannerAds() {
    destroy();
}

bool BannerAds::showBannerAd(int bannerId, OrientationController* orientationController,
                             std::function<void()> onRemoved) {
    if (showing_)
        return false;
    // Tested after the check for a showing banner, so an unknown id ends the game only when none
    // shows.
    if (bannerId != BANNER_PUNCH) {
        platform_.console.line("FATAL: invalid banner ID");
        platform_.exitHandler.exit(-1);
        return false;
    }
    // The previous banner, kept alive since its removal, is destroyed here.
    retired_.reset();
    const auto& pictures = PUNCH_BANNER_PICTURES();
    auto name = pictures.find(globals_.userPrefLang);
    // A language without a picture gets the English one, which the table has to contain.
    if (name == pictures.end())
        name = pictures.find(DEFAULT_LOCALIZATION_LANG);
    auto picture =
        platform_.pictures.load(platform_.files.assetPath(std::string(UI_PIC_DIR) + name->second));
    // With no picture nothing is shown, and the caller's onRemoved is not called.
    if (!picture)
        return true;
    picture->pivotX = picture->width / 2;
    picture->pivotY = picture->height / 2;
    // Starts with its left edge on the right border of the content, just out of view.
    picture->setPosition(CONTENT_WIDTH + picture->width / 2, BANNER_CENTER_Y);
    showing_ =
        std::make_unique<BannerAd>(platform_, layer_, picture, bannerId,
                                   globals_.platformIsAndroid ? globals_.QUIBBY_ZIBBO_2_MARKET_URL
                                                              : globals_.QUIBBY_ZIBBO_2_ITUNES_URL,
                                   [this, onRemoved] { this->onRemoved(onRemoved); });
    showing_->show(orientationController);
    return true;
}

// Runs inside the banner's own remove(), so the object moves to retired_ to outlive that call.
// showing_ is already empty when the callback runs.
void BannerAds::onRemoved(const std::function<void()>& callback) {
    retired_ = std::move(showing_);
    if (callback)
        callback();
}

void BannerAds::renewRemovalTimerForBannerAdIfShowing(int bannerId) {
    // A banner sliding out is left alone: a new timer could start a second slide-out.
    if (showing_ && showing_->bannerId == bannerId && !showing_->isSlidingOut())
        showing_->renewRemovalTimer();
}

// Drops both banners without calling the caller's onRemoved.
void BannerAds::destroy() {
    showing_.reset();
    retired_.reset();
}

}  // namespace dz
