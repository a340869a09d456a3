/*
 * Runs the highlighter's blinking on the headless platform's simulated time and checks what is
 * left in the scene. The fixture owns the glow picture and the fade subscription, and each
 * highlighter works on them by reference. So the tests can end a blink, drop a highlighter or
 * replace it midway and then look at the same two fields.
 */
#include "game/button_highlighter.h"

#include <gtest/gtest.h>

#include "game_test_support.h"

namespace dz::testing {
namespace {

class HighlighterTest : public GameAssetsTest {
  protected:
    Group& panel = *newGroup(hp.engine.stage());
    // Must stay declared after panel, which its initializer uses.
    std::shared_ptr<RectShape> button = newRect(panel, 100, 400, 60, 40);
    std::shared_ptr<Picture> glow;
    Subscription fade;
};

TEST_F(HighlighterTest, FlashesTheGivenNumberOfTimesThenGoes) {
    struct Case {
        int blinks;
        double goneAfterMs;
    };
    for (const Case& c : {Case{5, 3500}, Case{1, 700}, Case{0, 0}}) {
        SCOPED_TRACE(c.blinks);
        auto h = newButtonHighlighter(platform, panel, *button, c.blinks, glow, fade);
        ASSERT_TRUE(glow);
        EXPECT_EQ(glow->x + glow->width / 2, button->x + 1);
        EXPECT_EQ(glow->y + glow->height / 2, button->y - 5);
        // A second owner, so the picture's parent can still be checked once glow is empty.
        auto picture = glow;
        h->start();
        int flashes = 0;
        double last = 0;
        for (double t = 0; t < 4000; t += 10) {
            // A flash is a jump in alpha of more than 0.5 within one 10 ms step; a gradual fade
            // never counts.
            if (glow && glow->alpha > last + 0.5)
                ++flashes;
            last = glow ? glow->alpha : 0;
            // Five blinks of 700 ms make 3500, so the glow is last required at t = 3480.
            if (t + 10 < c.goneAfterMs) {
                EXPECT_TRUE(glow) << t;
            }
            hp.wait(10);
        }
        EXPECT_FALSE(glow);
        EXPECT_FALSE(fade.active());
        EXPECT_EQ(picture->parent(), nullptr);
        EXPECT_EQ(flashes, c.blinks);
    }
}

TEST_F(HighlighterTest, EndedByItsCallerItNeverStepsAgain) {
    auto h = newButtonHighlighter(platform, panel, *button, 5, glow, fade);
    h->start();
    hp.wait(1000);
    const int left = h->counter;
    endBlink(glow, fade);
    hp.wait(4000);
    EXPECT_EQ(h->counter, left);
    EXPECT_FALSE(glow);
    EXPECT_EQ(panel.numChildren(), 1u);  // the button alone
}

TEST_F(HighlighterTest, AFadeThatOutlivesItsHighlighterStepsNothing) {
    auto h = newButtonHighlighter(platform, panel, *button, 5, glow, fade);
    h->start();
    hp.wait(300);
    // 300 ms is inside the first 700 ms flash.
    h.reset();  // the fade lives on in the caller's field
    ASSERT_TRUE(fade.active());
    hp.wait(1000);
    EXPECT_FALSE(fade.active());  // it ended and started no next flash
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->alpha, 0);
}

TEST_F(HighlighterTest, ANewHighlighterOnTheSameFieldsTakesOverTheGlow) {
    auto first = newButtonHighlighter(platform, panel, *button, 5, glow, fade);
    first->start();
    hp.wait(300);
    auto second = newButtonHighlighter(platform, panel, *button, 2, glow, fade);
    // Releases the first highlighter after the second has taken the fields, so its end must leave
    // them alone.
    first = std::move(second);
    first->start();
    EXPECT_EQ(panel.numChildren(), 2u);
    hp.wait(1500);
    EXPECT_FALSE(glow);
    EXPECT_EQ(panel.numChildren(), 1u);
}

}  // namespace
}  // namespace dz::testing
