/*
 * Checks how the screen layers and letterbox bars are stacked, by comparing the addresses of the
 * stage's children with the objects that the two functions return. A later child lies above an
 * earlier one, so the index is the place in the stack. The bars are created after the layers and
 * therefore start at index 6.
 */
#include "shell/screen_layers.h"

#include <gtest/gtest.h>

#include <vector>

namespace dz {
namespace {

TEST(CreateScreenLayers, NineLayersWithThreeInsideTheScreenshotGroup) {
    auto stage = newGroup();
    ScreenLayers layers = createScreenLayers(*stage);
    const std::vector<Group*> onStage = {
        layers.SCREENSHOT_GROUP.get(),    layers.SCREEN_HAPPINESS_BAR.get(),
        layers.SCREEN_CLOCK.get(),        layers.SCREEN_CONTROL_PANEL.get(),
        layers.SCREEN_SPLASHSCREEN.get(), layers.SCREEN_DEBUG.get(),
    };
    // These reach the stage only through SCREENSHOT_GROUP, its first child, so all three lie below
    // the other five layers.
    const std::vector<Group*> inScreenshot = {
        layers.SCREEN_BACKGROUND.get(),
        layers.SCREEN_DEZEVOD.get(),
        layers.SCREEN_FINGERPRINT.get(),
    };
    // Ends the test on a wrong count, before the loop asks for children that may not exist.
    ASSERT_EQ(stage->numChildren(), onStage.size());
    for (std::size_t i = 0; i < onStage.size(); ++i) {
        EXPECT_EQ(&stage->child(i), onStage[i]) << "stage child " << i;
    }
    ASSERT_EQ(layers.SCREENSHOT_GROUP->numChildren(), inScreenshot.size());
    for (std::size_t i = 0; i < inScreenshot.size(); ++i) {
        EXPECT_EQ(&layers.SCREENSHOT_GROUP->child(i), inScreenshot[i]) << "screenshot child " << i;
    }
}

struct BarCase {
    const char* name;
    ScreenShape screen;
    std::vector<Rect> bars;
};

TEST(CreateLetterboxBars, BlackBarsOverTheBandsAboveAndBelowOnly) {
    // The content is 320 by 480. A screen from -40 with a height of 560 ends at 520, which leaves
    // 40 above and 40 below. A screen from -30 with a width of 380 leaves 30 at each side, but
    // those bands get no bars.
    const BarCase cases[] = {
        {"bands above and below", {0, -40, 320, 560}, {{0, -40, 320, 40}, {0, 480, 320, 40}}},
        {"bands at the sides", {-30, 0, 380, 480}, {}},
        {"no bands", {0, 0, 320, 480}, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        auto stage = newGroup();
        ScreenLayers layers = createScreenLayers(*stage);
        auto bars = createLetterboxBars(*stage, c.screen);
        ASSERT_EQ(bars.size(), c.bars.size());
        ASSERT_EQ(stage->numChildren(), 6 + bars.size());
        for (std::size_t i = 0; i < bars.size(); ++i) {
            const RectShape& bar = *bars[i];
            EXPECT_EQ(&stage->child(6 + i), &bar) << "bars lie above every layer";
            EXPECT_EQ(bar.x, c.bars[i].left);
            EXPECT_EQ(bar.y, c.bars[i].top);
            EXPECT_EQ(bar.width, c.bars[i].width);
            EXPECT_EQ(bar.height, c.bars[i].height);
            EXPECT_EQ(bar.fill.color, (Color{0, 0, 0, 255}));
            EXPECT_TRUE(bar.fill.enabled);
            EXPECT_FALSE(bar.fill.gradient);
        }
    }
}

}  // namespace
}  // namespace dz
