/*
 * Checks the advertising banner: when a series of punches brings it up, how it slides in, stays
 * and slides out, what a touch on it does, and how it follows language and orientation. It is
 * shown either directly through showBannerAd or by way of the punch rule, which also depends on
 * the stored hour stamp and the clock. Only one banner can show at a time, so tests that loop get
 * rid of the old one before the next round, by destroy or by a touch.
 */
#include "../input/touch_rig.h"
#include "character/character_constants.h"

namespace dz {
namespace {

using test::TouchTest;

class BannerTest : public TouchTest {
  protected:
    BannerAd* banner() const { return banners.showingBanner(); }
    void touchAt(double x, double y, TouchPhase phase = TouchPhase::Began) {
        machine.engine.dispatchTouch({7, x, y, phase, x, y, machine.engine.now()});
    }
};

TEST_F(BannerTest, TheNinthPunchOfASeriesShowsTheBannerOncePerRule) {
    for (int i = 1; i <= SHOW_PUNCH_BANNER_AD_MIN_PUNCHES; ++i) {
        dezevod->stopAndPlayPunchFace();
        wait(100);
    }
    EXPECT_EQ(banner(), nullptr);
    // The loop's punches fill the minimum without a banner, and one more shows it; a punch of
    // another kind continues the series.
    dezevod->stopAndPlayPunchStomach();
    ASSERT_NE(banner(), nullptr);
    // Year, month, day and hour in one number: 2026, 06, 01, 10.
    EXPECT_EQ(configuration.punch_banner_ad_last_show_date, 2026060110);
    EXPECT_TRUE(documents.exists("vellomi.conf"));
}

TEST_F(BannerTest, TheHourStampAllowsASecondBannerTwelveHoursLater) {
    struct Case {
        LocalTime now;
        bool shows;
    };
    // The stamp is 10 o'clock on 1 June. At 21:59 the hour is only eleven later and the banner is
    // refused, at 22:00 it is twelve later and allowed, and midnight, fourteen hours on, is
    // allowed across the change of date.
    const Case cases[] = {
        {{2026, 6, 1, 21, 59, 0}, false},
        {{2026, 6, 1, 22, 0, 0}, true},
        {{2026, 6, 2, 0, 0, 0}, true},
        {{2026, 5, 31, 23, 0, 0}, false},  // the clock was set back
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.now.day * 100 + c.now.hour);
        banners.destroy();
        // Showing a banner writes a new stamp, so the old one is put back for each row.
        configuration.punch_banner_ad_last_show_date = 2026060110;
        machine.clock.set(c.now);
        dezevod->applyPunchBannerRule();
        EXPECT_EQ(banner() != nullptr, c.shows);
    }
}

TEST_F(BannerTest, ANewGameAlwaysAllowsIt) {
    configuration.punch_banner_ad_last_show_date = 0;
    dezevod->applyPunchBannerRule();
    EXPECT_NE(banner(), nullptr);
}

TEST_F(BannerTest, SlidesInStaysWhileRenewedAndSlidesOut) {
    ASSERT_TRUE(banners.showBannerAd(BANNER_PUNCH, &orientation, {}));
    const Picture& picture = *banner()->picture;
    // The picture's x is its centre, so it starts with its left edge exactly at the right end of
    // the content.
    EXPECT_DOUBLE_EQ(picture.x, CONTENT_WIDTH + picture.width / 2);
    EXPECT_DOUBLE_EQ(picture.y, 63);
    EXPECT_EQ(banner()->group->parent(), panel.get());
    EXPECT_FALSE(banners.showBannerAd(BANNER_PUNCH, &orientation, {}));  // one at a time
    wait(520);
    EXPECT_DOUBLE_EQ(picture.x, CONTENT_WIDTH / 2);
    EXPECT_TRUE(banner()->answersTouches());
    wait(4000);
    banners.renewRemovalTimerForBannerAdIfShowing(BANNER_PUNCH);
    // Counted from the renewal, the banner still stands after 4900 ms and is leaving by 5100.
    // Without the renewal it would already have gone, as more than 9 seconds have passed since it
    // was shown.
    wait(4900);
    EXPECT_FALSE(banner()->isSlidingOut());
    wait(200);
    ASSERT_TRUE(banner()->isSlidingOut());
    EXPECT_FALSE(banner()->answersTouches());
    banners.renewRemovalTimerForBannerAdIfShowing(BANNER_PUNCH);  // too late
    wait(520);
    EXPECT_EQ(banner(), nullptr);
    EXPECT_EQ(panel->numChildren(), 0u);
    EXPECT_TRUE(orientation.orientationChangedListener().empty());
    wait(10000);
    EXPECT_EQ(banner(), nullptr);
}

TEST_F(BannerTest, ATouchAfterTheArrivalOpensTheStoreOfThePlatform) {
    struct Case {
        bool android;
        std::string url;
    };
    globals.QUIBBY_ZIBBO_2_ITUNES_URL = "itunes://sequel";
    globals.QUIBBY_ZIBBO_2_MARKET_URL = "market://sequel";
    for (const Case& c : {Case{false, "itunes://sequel"}, Case{true, "market://sequel"}}) {
        SCOPED_TRACE(c.url);
        machine.links.opened.clear();
        globals.platformIsAndroid = c.android;
        int removed = 0;
        ASSERT_TRUE(banners.showBannerAd(BANNER_PUNCH, &orientation, [&] { ++removed; }));
        wait(200);
        // Aimed at where the moving picture is now, so the touch is refused for its time and not
        // for its place.
        touchAt(banner()->picture->x, 63);  // still sliding in
        touchAt(banner()->picture->x, 63, TouchPhase::Ended);
        EXPECT_TRUE(machine.links.opened.empty());
        ASSERT_NE(banner(), nullptr);
        wait(400);
        touchAt(CONTENT_WIDTH / 2, 63);
        // The beginning of the touch alone opens the store and removes the banner, without waiting
        // for the finger to lift.
        EXPECT_EQ(banner(), nullptr);
        EXPECT_EQ(removed, 1);
        EXPECT_EQ(machine.links.opened, std::vector<std::string>{c.url});
        touchAt(CONTENT_WIDTH / 2, 63, TouchPhase::Ended);
        EXPECT_EQ(panel->numChildren(), 0u);
    }
}

TEST_F(BannerTest, ThePictureFollowsTheLanguage) {
    struct Case {
        const char* lang;
        const char* picture;
    };
    for (const Case& c :
         {Case{"zh", "banner_zh.png"}, Case{"jp", "banner_jp.png"}, Case{"fr", "banner_en.png"}}) {
        SCOPED_TRACE(c.lang);
        banners.destroy();
        globals.userPrefLang = c.lang;
        ASSERT_TRUE(banners.showBannerAd(BANNER_PUNCH, &orientation, {}));
        const std::string& path = banner()->picture->path();
        EXPECT_EQ(path.substr(path.size() - std::string(c.picture).size()), c.picture);
    }
}

TEST_F(BannerTest, TurnsWithTheWorldAboutItsCentre) {
    ASSERT_TRUE(banners.showBannerAd(BANNER_PUNCH, &orientation, {}));
    orientation.rotateToOrientation(orientation.landscapeLeft);
    double turned = orientation.getOrientationDeltaAngle(orientation.portrait);
    EXPECT_DOUBLE_EQ(banner()->group->rotation, -turned);
    EXPECT_DOUBLE_EQ(banner()->group->pivotX, WORLD_WIDTH / 2);
    EXPECT_DOUBLE_EQ(banner()->group->pivotY, WORLD_HEIGHT / 2);
}

TEST_F(BannerTest, AnUnknownIdIsFatal) {
    EXPECT_FALSE(banners.showBannerAd(BANNER_PUNCH + 1, &orientation, {}));
    EXPECT_EQ(machine.console.lines.back(), "FATAL: invalid banner ID");
    EXPECT_EQ(machine.exitHandler.exitCode, std::optional<int>(-1));
}

TEST_F(BannerTest, ATouchThatBeginsOnTheBannerStaysWithIt) {
    // The world listens before the banner exists, so the banner has to take touches ahead of an
    // earlier listener.
    Subscription world =
        machine.engine.onTouch([this](const TouchEvent& e) { return detector->touch(e); });
    ASSERT_TRUE(banners.showBannerAd(BANNER_PUNCH, &orientation, {}));
    wait(600);
    touchAt(CONTENT_WIDTH / 2, 63);
    // The banner went when the touch began, yet the rest of that finger's events must still be
    // kept from the world.
    touchAt(CONTENT_WIDTH / 2, 100, TouchPhase::Moved);
    touchAt(CONTENT_WIDTH / 2, 100, TouchPhase::Ended);
    EXPECT_EQ(banner(), nullptr);
    EXPECT_EQ(detector->lastTouchEventTime(), 0);  // the world never saw this finger
    touchAt(CONTENT_WIDTH / 2, 63);                // the banner is gone: now it is the world's
    EXPECT_EQ(detector->fingerCount(), 1u);
}

}  // namespace
}  // namespace dz
