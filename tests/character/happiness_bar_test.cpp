/*
 * Checks the happiness bar with small generated images: width, colour, chosen face, child order,
 * turning and removal. The fixture writes the frame and face pictures, starts a headless platform
 * on that folder, and builds the bar in a layer of the stage. An update replaces the fill with a
 * new object, so tests read it from the bar again after each call.
 */
#include "character/happiness_bar.h"

#include <gtest/gtest.h>

#include "base/art_palette.h"
#include "test_rig.h"

namespace dz {
namespace {

constexpr double FRAME_W = 200, FRAME_H = 12;
// The bands' colours, happiest first.
constexpr Color GREEN = Color::rgb(art::GREEN), GOLD = Color::rgb(art::GOLD),
                ORANGE = Color::rgb(art::ORANGE), RED = Color::rgb(art::SHIRT);

class HappinessBarTest : public ::testing::Test {
  protected:
    HappinessBarTest() : machine(assets.path(), documents.path()) {}
    static test::TempDir& writeAssets(test::TempDir& dir) {
        dir.writePng("uipic/happiness_frame.png", FRAME_W, FRAME_H);
        for (int i = 1; i <= 4; ++i)
            dir.writePng("uipic/happiness_face_" + std::to_string(i) + ".png", 30, 30);
        return dir;
    }
    // Members are initialised in declaration order: the images must be written before the machine
    // gets the folder, and the machine must exist before the layer and the bar.
    test::TempDir assets_;
    test::TempDir& assets = writeAssets(assets_);
    test::TempDir documents;
    headless::HeadlessPlatform machine;
    std::shared_ptr<Group> layer = newGroup(machine.engine.stage());
    HappinessBar bar{machine.platform(), *layer};

    Picture* shownFace() const {
        // Gives null for no face and also for two at once, so a match with the expected face
        // proves that it is the only one shown.
        Picture* shown = nullptr;
        int count = 0;
        for (auto* face : {bar.faceHappyImg.get(), bar.faceWarnImg.get(), bar.faceCriticalImg.get(),
                           bar.faceOffendedImg.get()}) {
            if (face->isVisible) {
                shown = face;
                ++count;
            }
        }
        return count == 1 ? shown : nullptr;
    }
};

TEST_F(HappinessBarTest, CreatedFullWidthGreenWithNoFace) {
    ASSERT_TRUE(bar.whiteFrame);
    EXPECT_DOUBLE_EQ(bar.happinessBar->width, FRAME_W - 1);
    EXPECT_DOUBLE_EQ(bar.happinessBar->height, FRAME_H - 2);
    EXPECT_EQ(bar.happinessBar->fill.color, GREEN);
    for (auto* face : {bar.faceHappyImg.get(), bar.faceWarnImg.get(), bar.faceCriticalImg.get(),
                       bar.faceOffendedImg.get()})
        EXPECT_FALSE(face->isVisible);
    EXPECT_EQ(&bar.group->child(0), bar.happinessBar.get());
}

TEST_F(HappinessBarTest, UpdateChoosesWidthColourAndFaceByBand) {
    struct Case {
        double happiness;
        // 0 and 2.5 are both drawn as 2, so a sliver remains: 2 * 200 / 100 - 1 = 3 points.
        double shownAs;
        Color color;
        int face;  // 1 happy .. 4 offended
    };
    // Upper limits belong to the lower band: 10 is still red and 70 still gold, while 10.5 is
    // orange and 70.01 green.
    const Case cases[] = {
        {80, 80, GREEN, 1},       {0, 2, RED, 4},          {2.5, 2, RED, 4},    {3, 3, RED, 4},
        {10, 10, RED, 4},         {10.5, 10.5, ORANGE, 3}, {40, 40, ORANGE, 3}, {70, 70, GOLD, 2},
        {70.01, 70.01, GREEN, 1}, {100, 100, GREEN, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.happiness);
        bar.update(c.happiness);
        Picture* faces[] = {bar.faceHappyImg.get(), bar.faceWarnImg.get(),
                            bar.faceCriticalImg.get(), bar.faceOffendedImg.get()};
        EXPECT_DOUBLE_EQ(bar.happinessBar->width, c.shownAs * FRAME_W / 100 - 1);
        EXPECT_EQ(bar.happinessBar->fill.color, c.color);
        EXPECT_EQ(shownFace(), faces[c.face - 1]);
    }
}

TEST_F(HappinessBarTest, UpdateReplacesTheFillUnderTheFrame) {
    // This copy keeps the old fill alive, so its missing parent can be checked after the bar has
    // replaced it.
    auto before = bar.happinessBar;
    bar.update(50);
    EXPECT_NE(before, bar.happinessBar);
    EXPECT_EQ(before->parent(), nullptr);
    EXPECT_EQ(&bar.group->child(0), bar.happinessBar.get());
    EXPECT_EQ(&bar.group->child(1), bar.whiteFrame.get());
    EXPECT_EQ(bar.group->numChildren(), 6u);
    EXPECT_DOUBLE_EQ(bar.happinessBar->x, 11);
    EXPECT_DOUBLE_EQ(bar.happinessBar->y, 11);
}

TEST_F(HappinessBarTest, TurnedFillsStayInTheTurnedGroup) {
    bar.rotate(90);
    // Made after the turn, the new fill must still take on the group's rotation.
    bar.update(50);
    // The fill's left end, in content points, turned about the world centre.
    Point corner = bar.happinessBar->contentTransform().map({0, 0});
    // The corner at (11, 11) lies (-149, -149) from a centre at (160, 160); a quarter turn makes
    // that (149, -149), which is the point (309, 11).
    EXPECT_NEAR(corner.x, 160 + (160 - 11), 1e-9);
    EXPECT_NEAR(corner.y, 11, 1e-9);
}

TEST_F(HappinessBarTest, DestroyRemovesEverything) {
    bar.update(50);
    bar.destroy();
    EXPECT_EQ(layer->numChildren(), 0u);
    bar.update(20);  // after destroy: nothing, no crash
    EXPECT_FALSE(bar.group);
}

}  // namespace
}  // namespace dz
