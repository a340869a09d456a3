// The game's side of the hints and of the clock: the hint button and its dialog, the minute
// blink, the lesson request, and the clock under the start screen.
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "game/game.h"
#include "game_test_support.h"

namespace dz::testing {
namespace {

using ::testing::ElementsAre;

constexpr Point BACK{73.7, 401}, HINT{246.3, 401}, HINT_OK{160, 268}, NOTICE_OK{160, 252};

class GameHintsTest : public WorldTest {
  protected:
    std::unique_ptr<Game> started(bool firstGame = false) {
        auto game = newGame(platform, globals, conf, audio, {}, false, firstGame);
        game->start();
        return game;
    }
    void press(Point p) { tap(p.x, p.y); }
    void closeNotice() {
        hp.wait(800);
        press(NOTICE_OK);
    }
};

TEST_F(GameHintsTest, TheHintButtonOpensTheDialogUnderALockAndOkUnlocks) {
    auto game = started();
    hp.wait(1000);
    press(HINT);
    ASSERT_TRUE(game->hintDialog && game->hintDialog->isOpen());
    EXPECT_FALSE(game->menuBtnEnabled);
    EXPECT_EQ(sounds(), std::vector<std::string>{"click"});
    // This asset tree has no hint pictures: the dialog falls back, and says so.
    ASSERT_EQ(game->discoveryAccountant->lastShownRemovableHint.has_value(), true);
    const std::string hint = *game->discoveryAccountant->lastShownRemovableHint;
    EXPECT_TRUE(logged("*** HINT IMAGE DOES NOT EXIST: en/" + hint));
    EXPECT_EQ(std::count_if(lines().begin(), lines().end(),
                            [](const std::string& l) {
                                return l.starts_with("*** GENERIC HINT IMAGE DOES NOT EXIST: en/");
                            }),
              1);
    EXPECT_EQ(game->hintDialog->shownHint(), "");
    press(BACK);  // locked: nothing
    EXPECT_TRUE(game->hintDialog->isOpen());
    press(HINT_OK);
    EXPECT_FALSE(game->hintDialog->isOpen());
    EXPECT_TRUE(game->menuBtnEnabled);
}

TEST_F(GameHintsTest, WithEverythingDiscoveredTheHintButtonShowsTheWinDialog) {
    auto game = started();
    for (const auto& row : AnimDiscoveryAccountant::table())
        game->discoveryAccountant->playAnimation(row.name, true);  // as if restored
    press(HINT);
    EXPECT_FALSE(game->hintDialog);
    ASSERT_TRUE(game->winDialog && game->winDialog->isOpen());
    // The first time in this game, so the win sound too.
    EXPECT_EQ(sounds(), (std::vector<std::string>{"click", "win_game"}));
}

TEST_F(GameHintsTest, TheHintButtonBlinksEveryMinuteWhileNothingCoversTheWorld) {
    auto game = started();
    // No lesson covers the world (the closing message was seen).
    game->discoveryAccountant->showHintAnimations = false;
    game->discoveryAccountant->cancelHintAnimationNotifyTimer();
    hp.wait(59990);
    EXPECT_FALSE(game->hintNotifyImg);
    hp.wait(20);
    EXPECT_TRUE(game->hintNotifyImg);
    hp.wait(5 * 700 + 100);  // five blinks
    EXPECT_FALSE(game->hintNotifyImg);
    press(BACK);  // at 63.6 s: the start screen stops the minute
    hp.wait(120000);
    EXPECT_FALSE(game->hintNotifyImg);
    game->resume();
    const double resumed = hp.engine.now();
    hp.wait(59990);
    EXPECT_FALSE(game->hintNotifyImg);
    hp.wait(20);
    EXPECT_TRUE(game->hintNotifyImg);
    EXPECT_NEAR(*game->discoveryAccountant->lastHintNotifyTime, resumed + 60000, 1);
}

TEST_F(GameHintsTest, ALessonRequestWaitsInStepsWhileTheGameIsLocked) {
    auto game = started(true);  // under the new-game notice
    game->onHintAnimation();
    hp.wait(1000);
    EXPECT_FALSE(game->discoveryAccountant->shownHintAnimation());
    press(NOTICE_OK);
    EXPECT_TRUE(game->menuBtnEnabled);
    hp.wait(120);
    ASSERT_TRUE(game->discoveryAccountant->shownHintAnimation());
    EXPECT_FALSE(game->menuBtnEnabled);
    EXPECT_THAT(sounds(), ElementsAre("background_unlocked"));
    press({70, 255});  // the lesson's OK
    EXPECT_FALSE(game->discoveryAccountant->shownHintAnimation());
    EXPECT_TRUE(game->menuBtnEnabled);
}

TEST_F(GameHintsTest, TheFirstLessonComesTenSecondsAfterTheNoticeCloses) {
    auto game = started(true);
    hp.wait(20000);
    EXPECT_FALSE(game->discoveryAccountant->shownHintAnimation());  // suspended under the notice
    closeNotice();
    const double closed = hp.engine.now();
    while (!game->discoveryAccountant->shownHintAnimation() && hp.engine.now() < closed + 20000)
        hp.wait(10);
    EXPECT_NEAR(hp.engine.now() - closed, 10000, 10);
}

TEST_F(GameHintsTest, BackAndResumeKeepTheTimersAsTheyWere) {
    hp.clock.set({2026, 6, 1, 10, 0, 0});
    conf.soundfx = false;  // no click whose end is pending
    auto game = started();
    hp.wait(1);  // the trace of the first switch is written
    const std::size_t pending = hp.engine.pendingTimers();
    for (int i = 0; i < 20; ++i) {
        press(BACK);
        game->resume();
    }
    hp.wait(1);
    EXPECT_EQ(hp.engine.pendingTimers(), pending);
    EXPECT_TRUE(game->clockHandler->isCheckPending());
}

TEST_F(GameHintsTest, TheClockWaitsUnderTheStartScreen) {
    hp.clock.set({2026, 6, 1, 11, 30, 0});
    auto game = started();
    EXPECT_TRUE(game->clockHandler->isCheckPending());
    press(BACK);
    EXPECT_FALSE(game->clockHandler->isCheckPending());
    hp.clock.set({2026, 6, 1, 11, 56, 0});
    hp.wait(120000);
    EXPECT_EQ(game->clockHandler->shownPicture(), 0);
    game->resume();
    EXPECT_TRUE(game->clockHandler->isWatching());
    hp.wait(20);
    EXPECT_EQ(game->clockHandler->shownPicture(), 4);  // 11:58 by now
}

TEST_F(GameHintsTest, TheClockTurnsWithTheWorld) {
    auto game = started();  // at noon: the pictures are loaded and turn at once
    OrientationController& oc = *game->orientationController;
    double angle = oc.getOrientationDeltaAngle(oc.landscapeLeft);
    ASSERT_NE(angle, 0);
    oc.rotateToOrientation(oc.landscapeLeft);
    EXPECT_EQ(game->clockHandler->group().rotation, angle);
    EXPECT_EQ(game->discoveryAccountant->rotation, angle);
}

TEST_F(GameHintsTest, DestroyEndsTheLessonRetryTheHintDialogAndTheClock) {
    auto game = started(true);
    game->onHintAnimation();
    game->destroy();
    EXPECT_EQ(hp.engine.pendingTimers(), 0u);
    EXPECT_EQ(globals.layers.SCREEN_CLOCK->numChildren(), 0u);
    hp.wait(60000);
    EXPECT_FALSE(game->discoveryAccountant->shownHintAnimation());
}

}  // namespace
}  // namespace dz::testing
