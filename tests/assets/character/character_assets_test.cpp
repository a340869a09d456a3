// Checks the generated character art: every animation loads through the game's reader, every
// picture and costume file it names exists, and the layers the gestures hit are there.
#include <gtest/gtest.h>

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "../../support/temp_dir.h"
#include "anim/anim_layer.h"
#include "anim/anim_timeline.h"
#include "anim/animdata.h"
#include "anim/animsounddef.h"
#include "base/animation_ids.h"
#include "base/configuration.h"
#include "platform/headless/headless_platform.h"

namespace dz {
namespace {

namespace fs = std::filesystem;

const std::string kAssets = DZ_ASSET_DIR;

bool isPicture(const std::string& o) {
    return o.size() > 4 && o.compare(o.size() - 4, 4, ".png") == 0;
}

std::string animationName(const std::string& id) {
    return id.substr(5);
}

class CharacterAssetTest : public ::testing::TestWithParam<const char*> {
  protected:
    CharacterAssetTest() : hp(kAssets, docs_.path()), conf(hp.files, hp.console) {}

    AnimData read(const std::string& file) {
        return readAnimDataFile(hp.platform(), kAssets + "/" + file);
    }

    // The picture exists, and so does its dense twin ("@2x" before the extension) at exactly
    // twice its size, or the desktop would draw it at the wrong size on a dense screen.
    void expectPictureAndDenseTwin(const std::string& picture, const std::string& where) {
        const std::string path = kAssets + "/animpic/" + picture;
        const std::string twin = path.substr(0, path.size() - 4) + "@2x.png";
        const auto size = hp.pictures.size(path);
        const auto dense = hp.pictures.size(twin);
        ASSERT_TRUE(size) << where << ": " << picture;
        ASSERT_TRUE(dense) << where << ": no dense twin of " << picture;
        EXPECT_EQ(dense->width, 2 * size->width) << where << ": " << twin;
        EXPECT_EQ(dense->height, 2 * size->height) << where << ": " << twin;
    }

    // Every picture of a layer's frames (first to last) exists; object names that are not
    // pictures are collected as sub-container names.
    void checkFrames(const Layer& layer, const std::string& where,
                     std::set<std::string>& subObjects) {
        for (FrameNumber n = 1; n <= layer.lastIndex; ++n) {
            const FrameRecord* r = layer.frames.find(n);
            ASSERT_TRUE(r) << where << " layer " << layer.name << " has no frame " << n;
            if (isPicture(r->o))
                expectPictureAndDenseTwin(r->o, where);
            else
                subObjects.insert(r->o);
        }
    }

    test::TempDir docs_;
    headless::HeadlessPlatform hp;
    Configuration conf;
};

TEST_P(CharacterAssetTest, LoadsWithEveryPictureAndCostume) {
    const std::string id = GetParam();
    AnimData data = read(id + ".data");
    ASSERT_TRUE(data.timeline) << id << " yields no timeline";
    Timeline& t = *data.timeline;
    EXPECT_EQ(t.animationName, animationName(id));
    EXPECT_GT(t.width, 0);
    EXPECT_GT(t.height, 0);
    EXPECT_GE(t.lastFrame, 2) << id;

    std::set<std::string> subObjects;
    for (const auto& layer : t.layers) {
        checkFrames(*layer, id, subObjects);
        EXPECT_LE(layer->lastIndex, t.lastFrame) << id << " " << layer->name;
    }
    // The gestures hit-test these layers; every character animation carries them.
    for (const char* name : {"layer_head", "layer_tshirt", "layer_leg_l", "layer_leg_r"})
        EXPECT_TRUE(t.getLayer(name)) << id << " lacks " << name;

    // Each costume part exists in both variants and steps in time with the animation.
    EXPECT_EQ(subObjects, (std::set<std::string>{"head", "tshirt"})) << id;
    for (const std::string& part : subObjects) {
        for (const char* variant : {"_1", "_2"}) {
            const std::string file = animationName(id) + "_" + part + variant + ".data";
            AnimData sub = read(file);
            ASSERT_TRUE(sub.layer) << file << " yields no layer";
            std::set<std::string> nested;
            checkFrames(*sub.layer, file, nested);
            EXPECT_TRUE(nested.empty()) << file << " nests a further sub-container";
            EXPECT_EQ(sub.layer->lastIndex, t.lastFrame) << file;
        }
    }
    EXPECT_EQ(hp.console.lines, std::vector<std::string>{}) << id;
}

std::string testName(const ::testing::TestParamInfo<const char*>& info) {
    return animationName(info.param);
}

INSTANTIATE_TEST_SUITE_P(Every, CharacterAssetTest, ::testing::ValuesIn(ALL_CHARACTER_ANIMATIONS),
                         testName);

TEST(CharacterAnimationIds, AreDistinctDataFileNames) {
    std::set<std::string> seen;
    for (const char* id : ALL_CHARACTER_ANIMATIONS) {
        const std::string v = id;
        EXPECT_EQ(v.rfind("anim_", 0), 0u) << v;
        EXPECT_TRUE(seen.insert(v).second) << v << " twice";
    }
    for (const char* id : QUIBBY_ANIMS)
        EXPECT_TRUE(seen.count(id)) << id;
    for (const char* id : ANGRY_REACTION_ANIMS)
        EXPECT_TRUE(seen.count(id)) << id;
}

// Where the game places and turns these animations, their boxes must agree.
TEST_F(CharacterAssetTest, BoxesFitTheirPlacement) {
    struct Case {
        const char* id;
        bool pivotAtTop;  // the vine swing turns about the top of its box
    };
    const Case cases[] = {{TARZAN_LOOP_FRONT, true},
                          {BREATHE_FRONT, false},
                          {WALK_SIDE, false},
                          {KNOCK_FRONT, false}};
    for (const auto& c : cases) {
        AnimData d = read(std::string(c.id) + ".data");
        ASSERT_TRUE(d.timeline) << c.id;
        // Standing animations share one width so that switching between them keeps his place.
        if (!c.pivotAtTop) {
            EXPECT_EQ(d.timeline->width, 100) << c.id;
        }
        EXPECT_EQ(d.timeline->group->pivotY, c.pivotAtTop ? 0 : d.timeline->height) << c.id;
        EXPECT_EQ(d.timeline->group->pivotX, d.timeline->width / 2) << c.id;
    }
    // The hanging animations keep their position when turned because of their names.
    for (const char* id : {HANG_DOWN_FALL, HANG_DOWN_FALL_LOOP, HANG_DOWN_LOOP2,
                           HANG_DOWN_WALK_PART1, HANG_DOWN_WALK_PART1_LOOP, HANG_DOWN_WALK_PART2})
        EXPECT_EQ(animationName(id).rfind("hang_down_", 0), 0u) << id;
    EXPECT_EQ(animationName(THROW_OUT_MOVING_FRONT), "throw_out_moving_front");
}

// A double tap must tell the head from the shirt and one leg from the other.
TEST_F(CharacterAssetTest, HitTestLayersSeparateTheBodyParts) {
    struct Probe {
        double x, y;  // box points
        const char* inside;
        const char* outside;
    };
    const Probe probes[] = {
        {50, 60, "layer_head", "layer_leg_l"},    // the middle of his face
        {50, 103, "layer_tshirt", "layer_head"},  // his chest, below the chin
        {40, 130, "layer_leg_l", "layer_leg_r"},  // the leg on the user's left
        {60, 130, "layer_leg_r", "layer_leg_l"},
    };
    for (const char* id : {BREATHE_FRONT, BREATHE_CONCERNED_FRONT, CHEW_GUM_FRONT}) {
        for (const char* head : {"head_1", "head_2"}) {
            conf.head = head;
            conf.tshirt = head == std::string("head_1") ? "tshirt_1" : "tshirt_2";
            AnimData d = read(std::string(id) + ".data");
            ASSERT_TRUE(d.timeline) << id;
            Timeline& t = *d.timeline;
            t.setConfiguration(&conf);
            t.moveTo(0, 0);
            t.nextFrame();
            for (const auto& p : probes) {
                EXPECT_TRUE(t.containsPointAt(p.x, p.y, p.inside))
                    << id << " " << head << " " << p.inside;
                EXPECT_FALSE(t.containsPointAt(p.x, p.y, p.outside))
                    << id << " " << head << " " << p.outside;
            }
            t.destroy();
        }
    }
    EXPECT_EQ(hp.console.lines, std::vector<std::string>{});
}

// His feet stand on the box's lower edge: no drawing of his body (props aside: a lantern's glow
// or a puddle may spread past it) reaches more than the width of an outline below it, so the
// edge never cuts his shoes, standing, crouching, lying or rolling.
TEST_F(CharacterAssetTest, NoBodyPartReachesBelowTheBoxsLowerEdge) {
    constexpr double kTolerance = 2.5;
    for (const char* id : ALL_CHARACTER_ANIMATIONS) {
        AnimData d = read(std::string(id) + ".data");
        ASSERT_TRUE(d.timeline) << id;
        const Timeline& t = *d.timeline;
        double lowest = 0;
        std::string where;
        for (const auto& layer : t.layers) {
            if (layer->name.rfind("layer_prop", 0) == 0)
                continue;
            for (FrameNumber n = 1; n <= t.lastFrame; ++n) {
                const FrameRecord* r = layer->frames.find(n);
                if (!r)
                    continue;
                const FrameRecord* shown = r;
                double y = r->y;
                if (!isPicture(r->o) && layer->subContainer) {
                    shown = layer->subContainer->frames.find(n);
                    if (!shown)
                        continue;
                    y += shown->y;
                }
                if (!isPicture(shown->o))
                    continue;
                const auto size = hp.pictures.size(kAssets + "/animpic/" + shown->o);
                ASSERT_TRUE(size) << shown->o;
                if (y + size->height > lowest) {
                    lowest = y + size->height;
                    where = layer->name + " frame " + std::to_string(n);
                }
            }
        }
        EXPECT_LE(lowest, t.height + kTolerance) << id << ": " << where;
    }
}

// A sound cue on a frame the animation never reaches would never play.
TEST(CharacterSoundCues, FallOnFramesTheAnimationsHave) {
    test::TempDir docs;
    headless::HeadlessPlatform hp(kAssets, docs.path());
    std::set<std::string> names;
    for (const char* id : ALL_CHARACTER_ANIMATIONS)
        names.insert(animationName(id));
    for (const auto& [name, cues] : ANIM_SOUNDS()) {
        if (!names.count(name) || cues.empty())
            continue;
        AnimData d = readAnimDataFile(hp.platform(), kAssets + "/anim_" + name + ".data");
        ASSERT_TRUE(d.timeline) << name;
        EXPECT_LE(cues.rbegin()->first, d.timeline->lastFrame) << name;
    }
}

}  // namespace
}  // namespace dz
