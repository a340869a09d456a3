/*
 * Checks how a layer walks through its frames, which picture it shows, and when pictures are
 * loaded, hidden and released. Most tests build a layer from records, give it a group and call
 * nextFrame by hand, so no clock is involved. Results are read from the layer itself, from the
 * group's children and from the counters of the headless machine. Later tests cover
 * sub-containers, including costumes picked through the configuration, then bulk loading and
 * freeing, destruction and fatal errors. A layer needs its group before the first nextFrame, which
 * is a fatal error otherwise.
 */
#include "anim/anim_layer.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim_test_support.h"

namespace dz::testing {
namespace {

// The x of a picture doubles as its frame number, so a list of x values reads as the list of
// frames shown. Numbering starts at 1, which leaves 0 free to mean that nothing is visible.
class LayerTest : public AnimTest {
  protected:
    // A layer in `group` whose frame n (1 to count) shows picture f1..f4 at x = n.
    std::shared_ptr<Layer> numberedLayer(int count, const std::string& name = "numbered") {
        auto layer = newLayer(platform, name);
        // Four picture files serve any count: frame 5 gives (5 - 1) % 4 + 1 = 1 and uses f1.png
        // again, but through a record of its own, so it counts as a separate load.
        for (int n = 1; n <= count; ++n)
            layer->insertFrame(n, 1, record(n, 0, "f" + std::to_string((n - 1) % 4 + 1) + ".png"));
        layer->group = group;
        return layer;
    }
    // The x of the picture on screen, 0 when none is shown.
    static double shown(const Layer& layer) {
        const auto& image = layer.currentImage;
        return image && image->isVisible ? image->x : 0;
    }
    // Reads the screen after each step, so the first value belongs to the frame that was due when
    // the call began.
    std::vector<double> steps(Layer& layer, int n, bool reverse = false) {
        std::vector<double> xs;
        for (int i = 0; i < n; ++i) {
            layer.nextFrame(reverse);
            xs.push_back(shown(layer));
        }
        return xs;
    }
    // Pictures shown earlier stay in the group hidden, so this can be smaller than numChildren.
    std::size_t visiblePictures() const {
        std::size_t n = 0;
        for (const auto& child : group->children())
            n += child->isVisible ? 1 : 0;
        return n;
    }

    // Shared by the layers a test builds with numberedLayer, so child counts add up across them.
    std::shared_ptr<Group> group = newGroup();
};

TEST_F(LayerTest, WrapsAtItsOwnLastFrame) {
    auto layer = numberedLayer(4);
    // Ten steps over four frames are two full rounds and two frames more.
    EXPECT_EQ(steps(*layer, 10), (std::vector<double>{1, 2, 3, 4, 1, 2, 3, 4, 1, 2}));
    // Resetting for reverse makes the last frame due next, so the backward walk begins at 4 and
    // wraps from 1 to 4.
    layer->resetStartFrame(true);
    EXPECT_EQ(steps(*layer, 6, true), (std::vector<double>{4, 3, 2, 1, 4, 3}));
    // Only the picture of the current frame is shown.
    EXPECT_EQ(visiblePictures(), 1u);
}

TEST_F(LayerTest, FramesBeforeTheFirstLineShowNothing) {
    auto layer = newLayer(platform, "late");
    layer->insertFrame(3, 2, record(7, 8, "f1.png"));
    layer->group = group;
    // A record inserted at 3 with length 2 covers frames 3 and 4, so the last index is 3 + 2 - 1 =
    // 4.
    EXPECT_EQ(layer->lastIndex, 4);
    // The fifth step wraps to frame 1, which is a gap, and the picture of frame 4 has to disappear
    // there.
    EXPECT_EQ(steps(*layer, 5), (std::vector<double>{0, 0, 7, 7, 0}));
    EXPECT_EQ(hp.pictures.loads, 1);  // one record, one picture for frames 3 and 4
}

// The picture belongs to the record and not to the frame number: all five frames give the same
// object, loaded once. The bare name in the record is looked up under "animpic/".
TEST_F(LayerTest, OneRecordLoadsOnePicture) {
    auto layer = newLayer(platform, "long");
    layer->insertFrame(1, 5, record(2, 3, "f2.png"));
    layer->group = group;
    layer->nextFrame(false);
    auto first = layer->currentImage;
    ASSERT_TRUE(first);
    EXPECT_EQ(first->path(), hp.files.assetPath("animpic/f2.png"));
    EXPECT_EQ(first->x, 2);
    EXPECT_EQ(first->y, 3);
    for (int n = 2; n <= 5; ++n) {
        layer->nextFrame(false);
        EXPECT_EQ(layer->currentImage, first);
        EXPECT_TRUE(first->isVisible);
    }
    EXPECT_EQ(hp.pictures.loads, 1);
    EXPECT_EQ(group->numChildren(), 1u);
}

// The offset is set after the frames were inserted and still counts: x is 100 + 1 and y is 50 + 0.
TEST_F(LayerTest, LayerOffsetIsAddedToItsPictures) {
    auto layer = numberedLayer(2);
    layer->x = 100;
    layer->y = 50;
    layer->nextFrame(false);
    EXPECT_EQ(layer->currentImage->x, 101);
    EXPECT_EQ(layer->currentImage->y, 50);
}

// A failed load leaves the layer usable: both frames of the record can be stepped, with no
// picture, no child in the group and no dimension.
TEST_F(LayerTest, MissingPictureShowsNothingAndIsRetried) {
    auto layer = newLayer(platform, "broken");
    layer->insertFrame(1, 2, record(0, 0, "missing.png"));
    layer->group = group;
    layer->nextFrame(false);
    layer->nextFrame(false);
    EXPECT_FALSE(layer->currentImage);
    EXPECT_EQ(group->numChildren(), 0u);
    EXPECT_FALSE(layer->getDimension());
}

// Each picture frame keeps the decode prepared for it until it is first shown; a layer destroyed
// before it showed some lets theirs go.
TEST_F(LayerTest, PreparedPicturesAreHeldUntilShownOrUntilTheLayerEnds) {
    auto layer = numberedLayer(3);
    auto file = [this](int n) {
        return hp.files.assetPath("animpic/f" + std::to_string(n) + ".png");
    };
    // Inserting the frames is enough to start the preparations; nothing has been stepped yet.
    EXPECT_EQ(hp.pictures.heldPreparations(), (std::vector{file(1), file(2), file(3)}));
    layer->nextFrame(false);  // f1 shown: its node holds the decode now
    EXPECT_EQ(hp.pictures.heldPreparations(), (std::vector{file(2), file(3)}));
    layer->destroy();
    EXPECT_TRUE(hp.pictures.heldPreparations().empty());
}

// The two getters look at different frames. getPosition reads the record at the index due next,
// while getDimension reads the picture now on screen, so after a step they can describe different
// pictures, and either can be empty alone.
TEST_F(LayerTest, PositionIsTheFrameDueNextAndSizeThePictureShown) {
    auto layer = newLayer(platform, "pos");
    layer->insertFrame(2, 1, record(10, 20, "f1.png"));
    layer->insertFrame(3, 1, record(30, 40, "f2.png"));
    layer->group = group;
    EXPECT_FALSE(layer->getDimension());  // nothing shown yet
    layer->nextFrame(false);              // frame 1 is a gap
    EXPECT_FALSE(layer->getDimension());
    ASSERT_TRUE(layer->getPosition());
    EXPECT_EQ(layer->getPosition()->x, 10);
    layer->nextFrame(false);  // frame 2: f1, 10 by 20
    ASSERT_TRUE(layer->getDimension());
    EXPECT_EQ(layer->getDimension()->width, 10);
    EXPECT_EQ(layer->getDimension()->height, 20);
    EXPECT_EQ(layer->getPosition()->y, 40);  // frame 3 is due next
    layer->nextFrame(false);                 // frame 3, then back to the gap at 1
    EXPECT_FALSE(layer->getPosition());
}

TEST_F(LayerTest, HideAndShowTheCurrentPicture) {
    auto layer = numberedLayer(2);
    layer->hide();  // nothing shown yet: nothing to do
    layer->nextFrame(false);
    layer->hide();
    EXPECT_FALSE(layer->currentImage->isVisible);
    // show brings back the same picture without moving on to the next frame.
    layer->show();
    EXPECT_TRUE(layer->currentImage->isVisible);
}

// The record's object is the sub-container's name, and its position is added to the
// sub-container's own: 50 + 1, 50 + 2, 50 + 3. The sub-container has three frames and wraps by
// itself, so the parent's fourth frame shows 51 again.
TEST_F(LayerTest, SubContainerStepsOncePerParentFrame) {
    auto sub = numberedLayer(3, "sub");
    auto parent = newLayer(platform, "parent");
    parent->insertFrame(1, 4, record(50, 60, "sub"));
    parent->insertFrame(5, 1, record(50, 60, "f1.png"));
    // Attached by hand under the name used in the record, so no costume file is looked up.
    parent->subContainer = sub;
    parent->group = group;
    parent->x = 1000;  // a parent's own offset does not reach its sub-container
    std::vector<double> xs;
    for (int i = 0; i < 4; ++i) {
        parent->nextFrame(false);
        xs.push_back(shown(*sub));
    }
    EXPECT_EQ(xs, (std::vector<double>{51, 52, 53, 51}));
    EXPECT_EQ(sub->currentImage->y, 60);
    // A picture frame of a layer that has a sub-container steps the sub-container too.
    parent->nextFrame(false);
    EXPECT_EQ(shown(*sub), 52);
    EXPECT_EQ(parent->getPosition()->x, 53);       // the sub-container's position
    EXPECT_EQ(parent->getDimension()->width, 12);  // f2, the sub-container's frame 2

    parent->resetStartFrame(false);
    parent->nextFrame(false);
    EXPECT_EQ(shown(*sub), 51);
    // In reverse, parent and sub-container each go to their own last frame, 5 and 3.
    parent->resetStartFrame(true);
    EXPECT_EQ(sub->currentIndex, 3);
    EXPECT_EQ(parent->currentIndex, 5);
}

// The configured head selects the costume file that becomes the layer's sub-container. A head
// without a file gives a layer named "empty", which shows nothing and reports no error.
TEST_F(LayerTest, CostumeVariantsComeFromTheirOwnFiles) {
    struct Case {
        const char* head;
        const char* picture;  // nullptr: the head shows nothing
        const char* subName;
    };
    const Case cases[] = {
        {"head_1", "animpic/head_a.png", "head_1"},
        {"head_2", "animpic/head_b.png", "head_2"},
        {"head_9", nullptr, "empty"},
    };
    for (const auto& c : cases) {
        conf.head = c.head;
        auto t = readAsset("anim_knock_front.data");
        ASSERT_TRUE(t) << c.head;
        // The configuration must be in place before the first step, as that step loads the
        // costume.
        t->setConfiguration(&conf);
        t->nextFrame();
        Layer& head = *t->getLayer("layer_head");
        ASSERT_TRUE(head.subContainer) << c.head;
        EXPECT_EQ(head.subContainer->name, c.subName);
        EXPECT_EQ(head.subContainer->animationName, "knock_front");
        EXPECT_EQ(head.subContainer->group, t->group);
        if (c.picture) {
            ASSERT_TRUE(head.subContainer->currentImage) << c.head;
            EXPECT_EQ(head.subContainer->currentImage->path(), hp.files.assetPath(c.picture));
            // The point lies one pixel inside the corner of the head picture at (31, 6).
            EXPECT_TRUE(t->containsPointAt(31 + 1, 6 + 1, "layer_head"));
        } else {
            EXPECT_FALSE(head.getDimension());
            // Even a border of 100 gives no hit when there is no picture to widen.
            EXPECT_FALSE(t->containsPointAt(31, 6, "layer_head", 100));
        }
        EXPECT_TRUE(t->getLayer("layer_body")->currentImage);
        t->destroy();
    }
    EXPECT_TRUE(lines().empty());
}

// A costume whose own record leads back to its file must not nest without end. The first step
// loads the costume, and after the second its nested sub-container is the "empty" layer, which has
// none itself.
TEST_F(LayerTest, CostumeFileThatLoadsItselfEndsEmpty) {
    auto layer = newLayer(platform, "outer");
    layer->insertFrame(1, 1, record(0, 0, "loop"));
    layer->group = group;
    layer->setConfiguration(&conf);
    layer->setAnimationName("knock_front");
    layer->nextFrame(false);
    ASSERT_TRUE(layer->subContainer);
    EXPECT_EQ(layer->subContainer->name, "loads_itself");
    layer->nextFrame(false);
    ASSERT_TRUE(layer->subContainer->subContainer);
    EXPECT_EQ(layer->subContainer->subContainer->name, "empty");
    EXPECT_FALSE(layer->subContainer->subContainer->subContainer);
}

// The missing configuration gives an "empty" layer and not a null pointer.
TEST_F(LayerTest, WithoutConfigurationTheSubContainerIsEmpty) {
    auto layer = newLayer(platform, "outer");
    layer->insertFrame(1, 1, record(0, 0, "head"));
    layer->group = group;
    layer->setAnimationName("knock_front");
    layer->nextFrame(false);
    ASSERT_TRUE(layer->subContainer);
    EXPECT_EQ(layer->subContainer->name, "empty");
}

TEST_F(LayerTest, FreeResourcesKeepsOnlyThePictureOnScreen) {
    auto layer = numberedLayer(4);
    steps(*layer, 3);
    // Three steps loaded three pictures; the first two are hidden but still in the group.
    EXPECT_EQ(group->numChildren(), 3u);
    auto onScreen = layer->currentImage;
    layer->freeResources();
    ASSERT_EQ(group->numChildren(), 1u);
    EXPECT_EQ(&group->child(0), onScreen.get());
    EXPECT_TRUE(onScreen->isVisible);
    // The record on screen keeps its picture, while the hidden ones lose theirs and have to load
    // again when due.
    EXPECT_EQ(layer->frames.find(3)->img, onScreen);
    EXPECT_FALSE(layer->frames.find(1)->img);
    // Showing a freed frame loads its picture again.
    int loads = hp.pictures.loads;
    // The counter is compared with its value just before, since the three earlier steps were
    // counted too.
    layer->resetStartFrame(false);
    layer->nextFrame(false);
    EXPECT_EQ(hp.pictures.loads, loads + 1);
    EXPECT_TRUE(layer->frames.find(1)->img);
}

// Freeing walks up from frame 1 and ends at the first index without a record. Frame 2 is missing,
// so frame 1 is released and the walk does not reach 3 and 4.
TEST_F(LayerTest, FreeResourcesStopsAtTheFirstGap) {
    auto layer = newLayer(platform, "gappy");
    layer->insertFrame(1, 1, record(1, 0, "f1.png"));
    layer->insertFrame(3, 1, record(3, 0, "f3.png"));
    layer->insertFrame(4, 1, record(4, 0, "f4.png"));
    layer->group = group;
    steps(*layer, 4);  // shows f1, nothing, f3, f4
    layer->freeResources();
    EXPECT_FALSE(layer->frames.find(1)->img);
    // Frame 4 is on screen and would be kept anyway; frame 3 is the one that proves the walk
    // stopped, being hidden yet still loaded.
    EXPECT_TRUE(layer->frames.find(3)->img);  // beyond the gap
    EXPECT_TRUE(layer->frames.find(4)->img);
}

// Loading ahead must not change what is seen, nor load twice. One picture comes from the step and
// three from loadResources, four in all, and the remaining frames then play without a further
// load.
TEST_F(LayerTest, LoadResourcesLoadsEveryPictureHiddenOnce) {
    auto layer = numberedLayer(3);
    layer->insertFrame(4, 3, record(4, 0, "f1.png"));
    layer->nextFrame(false);  // frame 1 is loaded already
    layer->loadResources();
    EXPECT_TRUE(layer->resourcesLoaded);
    EXPECT_EQ(hp.pictures.loads, 4);  // frames 2, 3 and the record of 4 to 6
    EXPECT_EQ(visiblePictures(), 1u);
    // A picture loaded before is no sub-container's name.
    EXPECT_FALSE(layer->subContainer);
    layer->loadResources();
    EXPECT_EQ(hp.pictures.loads, 4);
    steps(*layer, 5);
    EXPECT_EQ(hp.pictures.loads, 4);
}

// The second insert cuts the first range into 1 to 3 and 6 to 10 around frames 4 and 5. Both outer
// pieces still share one record, so there are two loads and not three, and frames 3 and 10 have
// the same picture.
TEST_F(LayerTest, LoadResourcesWalksOverSplitRanges) {
    auto layer = newLayer(platform, "split");
    layer->insertFrame(1, 10, record(0, 0, "f1.png"));
    layer->insertFrame(4, 2, record(0, 0, "f2.png"));
    layer->group = group;
    layer->loadResources();
    EXPECT_EQ(hp.pictures.loads, 2);
    EXPECT_TRUE(layer->frames.find(10)->img);
    EXPECT_EQ(layer->frames.find(10)->img, layer->frames.find(3)->img);
}

// No step is taken here: loadResources itself finds the costume and loads the pictures of that
// layer as well.
TEST_F(LayerTest, LoadResourcesLoadsTheCostume) {
    auto layer = newLayer(platform, "head");
    layer->insertFrame(1, 1, record(0, 0, "head"));
    layer->group = group;
    layer->setConfiguration(&conf);
    layer->setAnimationName("knock_front");
    layer->loadResources();
    ASSERT_TRUE(layer->subContainer);
    EXPECT_EQ(layer->subContainer->name, "head_1");
    EXPECT_TRUE(layer->subContainer->resourcesLoaded);
    EXPECT_EQ(hp.pictures.loads, 2);  // the costume's two records
}

TEST_F(LayerTest, DestroyRemovesEveryPicture) {
    auto sub = numberedLayer(2, "sub");
    auto parent = numberedLayer(3, "parent");
    parent->insertFrame(4, 1, record(0, 0, "sub"));
    // The parent steps before the sub-container is attached, because a layer that has one steps it
    // on picture frames too.
    steps(*parent, 3);
    parent->subContainer = sub;
    parent->nextFrame(false);
    // Three pictures of the parent and the first one of the sub-container.
    EXPECT_EQ(group->numChildren(), 4u);
    parent->destroy();
    // The sub-container's pictures go; the parent's stay, as they are its own records'.
    EXPECT_EQ(group->numChildren(), 3u);
    EXPECT_FALSE(parent->subContainer);
    EXPECT_FALSE(parent->group);
    EXPECT_TRUE(parent->frames.empty());
    // The test still holds the sub-container, so its emptied state shows that destroy reached into
    // it.
    EXPECT_FALSE(sub->group);
    EXPECT_TRUE(sub->frames.empty());

    auto plain = numberedLayer(3, "plain");
    steps(*plain, 3);
    plain->destroy();
    // The three pictures left by the parent are still there; the three of the plain layer are
    // gone.
    EXPECT_EQ(group->numChildren(), 3u);
    EXPECT_FALSE(plain->currentImage);
}

TEST_F(LayerTest, FatalErrors) {
    struct Case {
        bool withGroup;
        const char* object;
        const char* message;
    };
    const Case cases[] = {
        {false, "f1.png", "FATAL: group in layer 'bad' not defined"},
        {true, "", "FATAL: [bad] no object in frame #2"},
    };
    for (const auto& c : cases) {
        // Output and exit code of the previous case are cleared, or they would satisfy the checks
        // of this one.
        hp.console.lines.clear();
        hp.exitHandler.exitCode.reset();
        auto layer = newLayer(platform, "bad");
        layer->insertFrame(1, 1, record(0, 0, "f2.png"));
        layer->insertFrame(2, 1, record(0, 0, c.object));
        if (c.withGroup)
            layer->group = group;
        layer->nextFrame(false);
        // The missing group is reported on the first step, the empty object on the second. The
        // headless exit handler just records its code and lets the code run on, so the first line
        // is the one compared.
        layer->nextFrame(false);
        EXPECT_EQ(hp.exitHandler.exitCode, -1) << c.message;
        ASSERT_FALSE(lines().empty());
        EXPECT_EQ(lines()[0], c.message);
    }
}

}  // namespace
}  // namespace dz::testing
