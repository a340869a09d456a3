// The frame windows of the generated scenery: the objects must be where the taps find them, at
// the frames where their animation may start.
#include <gtest/gtest.h>

#include <filesystem>

#include "../support/temp_dir.h"
#include "anim/anim_layer.h"
#include "base/configuration.h"
#include "platform/headless/headless_platform.h"
#include "scenery/background.h"

namespace dz {
namespace {

// Joined by literal concatenation, so DZ_BINARY_DIR has to expand to a string literal.
const std::string GENERATED = DZ_BINARY_DIR "/assets";

struct Case {
    const char* background;
    const char* layer;
    FrameNumber frame;
    bool plays;
};

TEST(GeneratedScenery, SpecialObjectsStartOnlyInTheirFrames) {
    // This one file stands for the whole generated tree. Without it the test is skipped, not
    // failed.
    if (!std::filesystem::exists(GENERATED + "/anim_background_03.data")) {
        GTEST_SKIP() << "the asset tree is not generated in this build";
    }
    test::TempDir docs;
    headless::HeadlessPlatform hp(GENERATED, docs.path());
    Configuration conf(hp.files, hp.console);
    Group& layer = *newGroup(hp.engine.stage());
    for (const Case& c :
         {Case{"anim_background_03", "layer_wolf_special", 1, false},
          Case{"anim_background_03", "layer_wolf_special", 2, true},
          Case{"anim_background_03", "layer_wolf_special", 44, true},
          Case{"anim_background_03", "layer_wolf_special", 45, false},
          Case{"anim_background_08", "layer_dog_special", 14, false},
          Case{"anim_background_08", "layer_dog_special", 20, true},
          Case{"anim_background_08", "layer_dog_special", 24, true},
          Case{"anim_background_christmas_01", "layer_reindeer_special", 4, false},
          Case{"anim_background_christmas_01", "layer_reindeer_special", 5, true},
          Case{"anim_background_christmas_01", "layer_reindeer_special", 30, false},
          Case{"anim_background_christmas_01", "layer_reindeer_special", 36, true}}) {
        SCOPED_TRACE(std::string(c.background) + " frame " + std::to_string(c.frame));
        // Must come before newBackground, which learns the wanted scenery only through conf.
        conf.background = c.background;
        // A new background for each row, so a specialTimeline started in one row can't answer for
        // the next.
        auto bg = newBackground(hp.platform(), layer, conf);
        ASSERT_TRUE(bg->mainTimeline);
        bg->play();
        Layer* object = bg->mainTimeline->getLayer(c.layer);
        ASSERT_TRUE(object);
        // Step the scenery until the object shows, then tap its centre at the frame.
        for (int i = 0; i < 200 && !object->getDimension(); ++i)
            hp.wait(50);
        // The loop above gives up after 200 waits, so an object that never shows fails the ASSERT
        // below instead of hanging the test.
        auto at = object->getPosition();
        auto size = object->getDimension();
        ASSERT_TRUE(at && size);
        // Set after the position was read and with no wait before the tap, so the tap is judged at
        // exactly this frame.
        bg->mainTimeline->currentFrame = c.frame;
        // The object's position is relative to its timeline: a timeline at 10, an object at 30 and
        // a width of 40 give 10 + 30 + 20 = 60.
        const double x = bg->mainTimeline->x + at->x + size->width / 2;
        const double y = bg->mainTimeline->y + at->y + size->height / 2;
        // Expected for the refused rows too, which shows that the tap hit the object and the frame
        // alone stopped it.
        EXPECT_TRUE(bg->hasSpecialLayerAt(x, y));
        bg->playSpecialLayerAt(x, y);
        EXPECT_EQ(static_cast<bool>(bg->specialTimeline), c.plays);
    }
}

}  // namespace
}  // namespace dz
