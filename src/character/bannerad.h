#pragma once

#include <functional>
#include <memory>
#include <string>

#include "input/orientation.h"
#include "platform/display.h"
#include "platform/subscription.h"

namespace dz {

struct AppGlobals;
struct Platform;

inline constexpr int BANNER_PUNCH = 1;

// The promotion banner of the sequel: slides in at the top, stays while it is renewed, slides
// out, and opens the store page when touched.
class BannerAd : public OrientationListener {
  public:
    BannerAd(Platform& platform, Group& controlPanelLayer, std::shared_ptr<Picture> picture,
             int bannerId, std::string storeUrl, std::function<void()> onRemoved);
    ~BannerAd() override;
    BannerAd(const BannerAd&) = delete;
    BannerAd& operator=(const BannerAd&) = delete;

    void show(OrientationController* orientationController);
    void renewRemovalTimer();
    void dismiss();
    void rotate(double degrees) override;

    bool isSlidingOut() const { return slidingOut_; }
    bool answersTouches() const { return answersTouches_; }

    const int bannerId;
    std::shared_ptr<Group> group;
    std::shared_ptr<Picture> picture;
    Subscription removalTimer;

  private:
    void slideOut();
    void remove();

    Platform& platform_;
    std::string storeUrl_;
    std::function<void()> onRemoved_;
    // Turns the banner with the world while it is shown.
    Subscription turns_;
    Subscription slide_;
    Subscription touch_;
    bool answersTouches_ = false;
    bool slidingOut_ = false;
    bool removed_ = false;
};

// The banner module: at most one banner shows at a time.
class BannerAds {
  public:
    BannerAds(Platform& platform, Group& controlPanelLayer, const AppGlobals& globals);
    ~BannerAds();
    BannerAds(const BannerAds&) = delete;
    BannerAds& operator=(const BannerAds&) = delete;

    // False while a banner shows; true otherwise, also when its picture is missing.
    bool showBannerAd(int bannerId, OrientationController* orientationController,
                      std::function<void()> onRemoved);
    void renewRemovalTimerForBannerAdIfShowing(int bannerId);
    BannerAd* showingBanner() const { return showing_.get(); }
    void destroy();

  private:
    void onRemoved(const std::function<void()>& callback);

    Platform& platform_;
    Group& layer_;
    const AppGlobals& globals_;
    std::unique_ptr<BannerAd> showing_;
    // A removed banner lives until the next show: it may be removed from its own touch handler.
    std::unique_ptr<BannerAd> retired_;
};

}  // namespace dz
