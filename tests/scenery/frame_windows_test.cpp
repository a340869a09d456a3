/*
 * Asks specialLayerMayStart about rows of animation, layer and frame and compares each answer with
 * the one in the row. The bird's rows stand on both sides of each change, so a window moved by one
 * frame fails: 7 may start and 8 may not, 21 may and 22 may not. The wolf's row uses frame 9,
 * between two frames refused to the bird.
 */
#include "scenery/frame_windows.h"

#include <gtest/gtest.h>

namespace dz {
namespace {

TEST(SpecialWindows, BirdAndUnlistedPairs) {
    struct Case {
        const char* animation;
        const char* layer;
        FrameNumber frame;
        bool allowed;
    };
    for (const Case& c : {Case{"background_09", "layer_bird_special", 7, true},
                          Case{"background_09", "layer_bird_special", 8, false},
                          Case{"background_09", "layer_bird_special", 10, false},
                          Case{"background_09", "layer_bird_special", 11, true},
                          Case{"background_09", "layer_bird_special", 21, true},
                          Case{"background_09", "layer_bird_special", 22, false},
                          Case{"background_09", "layer_bird_special", 24, false},
                          Case{"background_09", "layer_bird_special", 25, true},
                          // the rules belong to their pair only
                          Case{"background_09", "layer_wolf_special", 9, true},
                          Case{"background_03", "layer_dog_special", 50, true},
                          Case{"background_02", "layer_cloud_special", 1, true}}) {
        // A mismatch doesn't end the loop, so the message has to name the row.
        EXPECT_EQ(specialLayerMayStart(c.animation, c.layer, c.frame), c.allowed)
            << c.animation << " " << c.layer << " " << c.frame;
    }
}

}  // namespace
}  // namespace dz
