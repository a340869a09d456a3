/*
 * Checks the scenery: a looping main timeline, a sky and a ground scene that take its place for a
 * while, and a special animation that a tap on an object starts. Each test writes a data file name
 * into conf, creates a Background in the fixture's layer and moves time with hp.wait. Results are
 * read from the timelines, from the order and number of the layer's children, and from the console
 * lines. A special animation pauses the main timeline and hides the object's picture, and its
 * natural end undoes both; stopSpecialLayer does not.
 */
#include "scenery/background.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "../game/game_test_support.h"
#include "anim/anim_layer.h"
#include "base/globals.h"

namespace dz::testing {
namespace {

// Special objects of the fixtures sit at (100, 100) with a size of 40 by 40.
constexpr double OBJECT_X = 120, OBJECT_Y = 120;
// 1000 / 24 is 41.7, nine tenths of it are 37.5, and with 17 more the wait is 54.5 ms.
constexpr double STEP_MS = 1000.0 / 24 * 0.9 + 17;  // one timeline step, at least

class BackgroundTest : public GameAssetsTest {
  protected:
    // conf is shared with the Background, not just read once: a failed load writes the default
    // name back into it, and reload takes a name that was changed later.
    std::unique_ptr<Background> make(const std::string& name) {
        conf.background = name;
        return newBackground(platform, layer, conf);
    }
    // Parent of the timelines' groups. Its last child is drawn in front, so the tests use it to
    // check what is on top.
    Group& layer = *newGroup(hp.engine.stage());
};

TEST_F(BackgroundTest, LoadsTheThreeScenesCentredOnTheWorld) {
    auto bg = make("anim_background_03");
    ASSERT_TRUE(bg->mainTimeline && bg->skyTimeline && bg->groundTimeline);
    EXPECT_EQ(bg->mainTimeline->animationName, "background_03");
    EXPECT_EQ(bg->skyTimeline->animationName, "background_03_1");
    EXPECT_EQ(bg->groundTimeline->animationName, "background_03_2");
    EXPECT_EQ(bg->mainTimeline->x, 0);
    EXPECT_EQ(bg->mainTimeline->y, 0);
    EXPECT_EQ(layer.numChildren(), 3u);
    EXPECT_FALSE(bg->mainTimeline->isPlaying);  // idle until play
}

// The looping scenery's pictures are kept decoded for its first frames; the sky's and the
// ground's decode when their scene comes.
TEST_F(BackgroundTest, OnlyTheLoopingSceneryIsKeptReadyToShow) {
    auto bg = make("anim_background_01");
    auto picture = [this](const std::string& name) {
        return hp.files.assetPath("animpic/" + name);
    };
    auto held = hp.pictures.heldPreparations();
    std::sort(held.begin(), held.end());
    EXPECT_EQ(held, (std::vector{picture("light.png"), picture("scenery.png")}));
    bg->play();
    bg->stopAndPlaySky();
    EXPECT_EQ(bg->skyTimeline->getLayer("layer_sky")->currentImage->path(), picture("sky.png"));
}

// Unknown names and names that form other paths both end on the default scenery, also where
// such a path would lead to a real file.
TEST_F(BackgroundTest, MissingOrUnusableNameFallsBackToTheDefault) {
    for (const std::string name :
         {"anim_background_nowhere", "animpic/../anim_background_03", "./anim_background_03",
          "../game/anim_background_03", "anim_background_03/../x", "Anim_Background_03",
          "anim_background_03 ", ""}) {
        SCOPED_TRACE(name);
        // Each pass starts with an empty console, since the checks below read the lines by
        // position.
        hp.console.lines.clear();
        auto bg = make(name);
        ASSERT_TRUE(bg->mainTimeline && bg->skyTimeline && bg->groundTimeline);
        EXPECT_EQ(bg->mainTimeline->animationName, "background_01");
        EXPECT_EQ(bg->skyTimeline->animationName, "background_01_1");
        EXPECT_EQ(bg->groundTimeline->animationName, "background_01_2");
        // The default name replaces the bad one, so a later reload does not look for the missing
        // file again.
        EXPECT_EQ(conf.background, DEFAULT_BACKGROUND);
        ASSERT_GE(lines().size(), 2u);
        EXPECT_EQ(lines()[0],
                  "[background] ERROR: could not find background data file: " + name + ".data");
        EXPECT_EQ(lines()[1], "[background] try to load default background");
    }
}

// The accepted cases use lower-case letters, digits, underscores and single dots. Two dots in a
// row, slashes, backslashes, hyphens, capitals, a line break and the empty name are refused.
TEST_F(BackgroundTest, UsableNames) {
    struct Case {
        const char* name;
        bool usable;
    };
    for (const Case& c :
         {Case{"anim_background_01", true}, Case{"anim_background_christmas_01", true},
          Case{"a.b_c9", true}, Case{"", false}, Case{"a..b", false}, Case{"/etc/passwd", false},
          Case{"a\\b", false}, Case{"ab-c", false}, Case{"A", false}, Case{"a\nb", false}}) {
        EXPECT_EQ(isUsableBackgroundName(c.name), c.usable) << c.name;
    }
}

// Unlike a file that is not found, one that fails while being read does not bring the default
// scenery. mainTimeline stays null, and the other calls must cope with that.
TEST_F(BackgroundTest, UnreadableMainFileIsLoggedAndLeavesNoMainTimeline) {
    auto bg = make("anim_background_broken");
    EXPECT_FALSE(bg->mainTimeline);
    EXPECT_TRUE(
        logged("[background] ERROR: something went wrong when reading anim data file: "
               "anim_background_broken.data"));
    bg->play();  // nothing to play, and nothing breaks
    bg->playSpecialLayerAt(OBJECT_X, OBJECT_Y);
    EXPECT_FALSE(bg->specialTimeline);
}

TEST_F(BackgroundTest, SkySceneAndItsReverseRunBackToTheLoopingScenery) {
    auto bg = make("anim_background_01");
    bg->play();
    bg->stopAndPlaySky();
    EXPECT_FALSE(bg->mainTimeline->isPlaying);
    EXPECT_FALSE(bg->mainTimeline->group->isVisible);
    EXPECT_TRUE(bg->skyTimeline->isPlaying);
    EXPECT_EQ(&layer.child(layer.numChildren() - 1), bg->skyTimeline->group.get());
    hp.wait(1000);
    EXPECT_FALSE(bg->skyTimeline->isPlaying);  // stays on its last frame
    // The reverse begins where the sky stopped, on its last frame; only when it has run back to
    // the start is the sky hidden and the loop started again.
    bg->stopAndPlayRevertSky();
    EXPECT_TRUE(bg->skyTimeline->isPlayReverse);
    hp.wait(1000);
    EXPECT_FALSE(bg->skyTimeline->group->isVisible);
    EXPECT_TRUE(bg->mainTimeline->isPlaying);
    EXPECT_TRUE(bg->mainTimeline->group->isVisible);
    // "stop show sky" is written at the call and "stopped show sky" when the reverse has ended, so
    // the pair shows that the loop waits for that end.
    std::vector<std::string> expected = {
        "[background] play main timeline", "[background] show sky", "[background] stop show sky",
        "[background] stopped show sky", "[background] play main timeline"};
    EXPECT_EQ(lines(), expected);
}

TEST_F(BackgroundTest, GroundRevertStoppedBeforeItsEndDoesNotBringTheSceneryBack) {
    auto bg = make("anim_background_01");
    bg->play();
    bg->stopAndPlayGround();
    hp.wait(1000);
    bg->stopAndPlayRevertGround();
    // The reverse is replaced before its end, so the step that would start the loop again must be
    // dropped with it; otherwise the scenery would come back while the ground scene is still on
    // show.
    bg->stopAndPlayGround();  // turned face up again half way
    hp.wait(1000);
    EXPECT_FALSE(bg->mainTimeline->isPlaying);
    EXPECT_FALSE(logged("[background] stopped show ground"));
}

// One tap: the scenery, the frame its main timeline is at, and whether the special animation may
// start there.
struct WindowCase {
    const char* background;
    FrameNumber frame;
    bool plays;
};

class SpecialWindowTest : public BackgroundTest,
                          public ::testing::WithParamInterface<WindowCase> {};

// The tap lands while the main timeline is at `frame`.
TEST_P(SpecialWindowTest, SpecialAnimationStartsOnlyInItsFrames) {
    const WindowCase& c = GetParam();
    auto bg = make(c.background);
    bg->play();
    // Set directly instead of waited for, so that no time passes between choosing the frame and
    // tapping.
    bg->mainTimeline->currentFrame = c.frame;
    const std::size_t before = lines().size();
    bg->playSpecialLayerAt(OBJECT_X, OBJECT_Y);
    EXPECT_EQ(static_cast<bool>(bg->specialTimeline), c.plays);
    EXPECT_EQ(bg->mainTimeline->currentFrame, c.frame);
    // The data file is read either way, and a refusal writes nothing more.
    EXPECT_EQ(lines().size(), before + 1);
}

// Frames around the edges of the windows: anim_background_03 plays from 2 to 44;
// anim_background_08 is closed from 14 to 19 and open again at 20; anim_background_christmas_01 is
// open from 5 to 23 and again at 36.
INSTANTIATE_TEST_SUITE_P(Backgrounds, SpecialWindowTest,
                         ::testing::Values(WindowCase{"anim_background_03", 1, false},
                                           WindowCase{"anim_background_03", 2, true},
                                           WindowCase{"anim_background_03", 44, true},
                                           WindowCase{"anim_background_03", 45, false},
                                           WindowCase{"anim_background_08", 13, true},
                                           WindowCase{"anim_background_08", 14, false},
                                           WindowCase{"anim_background_08", 19, false},
                                           WindowCase{"anim_background_08", 20, true},
                                           WindowCase{"anim_background_08", 24, true},
                                           WindowCase{"anim_background_christmas_01", 4, false},
                                           WindowCase{"anim_background_christmas_01", 5, true},
                                           WindowCase{"anim_background_christmas_01", 23, true},
                                           WindowCase{"anim_background_christmas_01", 24, false},
                                           WindowCase{"anim_background_christmas_01", 35, false},
                                           WindowCase{"anim_background_christmas_01", 36, true}));

TEST_F(BackgroundTest, SpecialAnimationPausesTheSceneryAndRestoresItAtItsEnd) {
    auto bg = make("anim_background_03");
    bg->play();
    hp.wait(STEP_MS);  // frame 2: the wolf is out
    Layer* wolf = bg->mainTimeline->getLayer("layer_wolf_special");
    // The object spans 100 to 140, and taps also count in a border around it: 120 - 29 = 91 is 9
    // left of the edge and hits, 120 - 31 = 89 is 11 left of it and misses.
    EXPECT_TRUE(bg->hasSpecialLayerAt(OBJECT_X, OBJECT_Y));
    EXPECT_TRUE(bg->hasSpecialLayerAt(OBJECT_X - 29, OBJECT_Y));  // within the border
    EXPECT_FALSE(bg->hasSpecialLayerAt(OBJECT_X - 31, OBJECT_Y));
    bg->playSpecialLayerAt(OBJECT_X - 29, OBJECT_Y);
    ASSERT_TRUE(bg->specialTimeline);
    EXPECT_TRUE(
        logged("[background] play special animation: anim_background_03_wolf_special_impl.data"));
    // The animation is placed at the object's own position, not at the tapped point (91, 120).
    EXPECT_EQ(bg->specialTimeline->x, 100);
    EXPECT_EQ(bg->specialTimeline->y, 100);
    EXPECT_FALSE(wolf->currentImage->isVisible);
    EXPECT_EQ(&layer.child(layer.numChildren() - 1), bg->specialTimeline->group.get());
    const FrameNumber paused = bg->mainTimeline->currentFrame;

    bg->playSpecialLayerAt(OBJECT_X, OBJECT_Y);  // a second tap is ignored
    const auto first = bg->specialTimeline->serial();
    // Three steps are 163.5 ms: long enough for a running scenery to change frame, short enough
    // that the special animation has not ended.
    hp.wait(STEP_MS * 3);
    ASSERT_TRUE(bg->specialTimeline);
    EXPECT_EQ(bg->specialTimeline->serial(), first);
    EXPECT_EQ(bg->mainTimeline->currentFrame, paused);

    hp.wait(1000);
    EXPECT_FALSE(bg->specialTimeline);
    EXPECT_TRUE(wolf->currentImage->isVisible);
    EXPECT_NE(bg->mainTimeline->currentFrame, paused);  // the scenery goes on
}

TEST_F(BackgroundTest, SpecialAnimationIsTurnedWithTheScenery) {
    auto bg = make("anim_background_christmas_01");
    // Turning by 90 about the centre (160, 160) takes (x, y) to (320 - y, x), so the object's
    // middle (120, 120) lands at (200, 120), where the tap goes.
    bg->rotate(90);
    bg->play();
    bg->mainTimeline->currentFrame = 10;
    // The reindeer at (100..140, 100..140) unturned is at (180..220, 100..140) turned by 90.
    bg->playSpecialLayerAt(200, 120);
    ASSERT_TRUE(bg->specialTimeline);
    EXPECT_EQ(bg->specialTimeline->getRotation(), 90);
    // rotate adds to the turn so far, 90 + 90 = 180, and reaches the idle sky and ground as well,
    // so they fit when they are shown.
    bg->rotate(90);
    EXPECT_EQ(bg->specialTimeline->getRotation(), 180);
    EXPECT_EQ(bg->mainTimeline->getRotation(), 180);
    EXPECT_EQ(bg->skyTimeline->getRotation(), 180);
    EXPECT_EQ(bg->groundTimeline->getRotation(), 180);
}

TEST_F(BackgroundTest, MissingSpecialFileLeavesTheSceneryAsItWas) {
    auto bg = make("anim_background_09");
    bg->play();
    bg->playSpecialLayerAt(OBJECT_X, OBJECT_Y);
    EXPECT_FALSE(bg->specialTimeline);
    EXPECT_TRUE(
        logged("[background] ERROR - file not found: anim_background_09_bird_special_impl.data"));
    // The picture may stay hidden only if the special file is there; otherwise the scenery would
    // be left with a gap.
    EXPECT_TRUE(bg->mainTimeline->getLayer("layer_bird_special")->currentImage->isVisible);
}

TEST_F(BackgroundTest, PierPostStaysInFrontOfTheSpecialAnimation) {
    auto bg = make("anim_background_05");
    bg->play();
    bg->playSpecialLayerAt(OBJECT_X, OBJECT_Y);
    ASSERT_TRUE(bg->specialTimeline);
    hp.wait(STEP_MS);
    Layer* post = bg->mainTimeline->getLayer("layer_static_background_2");
    // While the special animation runs, the post's picture is moved out of its timeline to the
    // front of the layer, and at the end it goes back to the main group.
    auto picture = post->subContainer->currentImage;
    ASSERT_TRUE(picture);
    EXPECT_EQ(&layer.child(layer.numChildren() - 1), picture.get());
    // Drawn where it was: (250, 200) in the scenery, which lies at the origin.
    EXPECT_EQ(picture->contentTransform().map({0, 0}).x, 250);
    EXPECT_EQ(picture->contentTransform().map({0, 0}).y, 200);
    hp.wait(1000);
    EXPECT_FALSE(bg->specialTimeline);
    EXPECT_EQ(picture->parent(), bg->mainTimeline->group.get());
}

TEST_F(BackgroundTest, StopSpecialLayerLeavesTheSceneryPausedUntilReload) {
    auto bg = make("anim_background_03");
    bg->play();
    hp.wait(STEP_MS);
    bg->playSpecialLayerAt(OBJECT_X, OBJECT_Y);
    ASSERT_TRUE(bg->specialTimeline);
    // Kept aside because stopSpecialLayer clears specialTimeline, and the group's parent is
    // checked afterwards.
    auto specialGroup = bg->specialTimeline->group;
    bg->stopSpecialLayer();
    EXPECT_FALSE(bg->specialTimeline);
    EXPECT_EQ(specialGroup->parent(), nullptr);
    const FrameNumber paused = bg->mainTimeline->currentFrame;
    // Stopping early skips what the natural end does: the loop stays paused and the wolf hidden
    // until reload builds the timelines anew and plays them.
    hp.wait(500);
    EXPECT_EQ(bg->mainTimeline->currentFrame, paused);
    EXPECT_FALSE(bg->mainTimeline->getLayer("layer_wolf_special")->currentImage->isVisible);

    bg->reload();
    hp.wait(STEP_MS);
    EXPECT_TRUE(bg->mainTimeline->getLayer("layer_wolf_special")->currentImage->isVisible);
    EXPECT_TRUE(bg->mainTimeline->isPlaying);
}

TEST_F(BackgroundTest, ReloadDuringTheSkySceneKeepsTheTurnAndDropsTheOldScenes) {
    auto bg = make("anim_background_01");
    bg->rotate(270);
    bg->play();
    bg->stopAndPlaySky();
    auto oldSky = bg->skyTimeline->group;
    auto oldMain = bg->mainTimeline->group;
    conf.background = "anim_background_08";
    bg->reload();
    EXPECT_EQ(oldSky->parent(), nullptr);
    EXPECT_EQ(oldMain->parent(), nullptr);
    EXPECT_EQ(bg->mainTimeline->animationName, "background_08");
    EXPECT_TRUE(bg->mainTimeline->isPlaying);
    EXPECT_TRUE(bg->mainTimeline->group->isVisible);
    for (Timeline* t : {bg->mainTimeline.get(), bg->skyTimeline.get(), bg->groundTimeline.get()})
        EXPECT_EQ(t->getRotation(), 270) << t->animationName;
    // Three again, not six: the new groups take the place of the old ones.
    EXPECT_EQ(layer.numChildren(), 3u);
}

TEST_F(BackgroundTest, DestroyRemovesEveryTimeline) {
    auto bg = make("anim_background_03");
    bg->play();
    hp.wait(STEP_MS);
    bg->playSpecialLayerAt(OBJECT_X, OBJECT_Y);
    bg->destroy();
    EXPECT_EQ(layer.numChildren(), 0u);
    EXPECT_FALSE(bg->mainTimeline || bg->skyTimeline || bg->groundTimeline || bg->specialTimeline);
    hp.wait(1000);  // nothing is left to call back
}

}  // namespace
}  // namespace dz::testing
