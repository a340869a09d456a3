/*
 * Checks the rotating cue list and the shared table that leads from an animation name and a frame
 * number to a cue, held in a variant as either a fixed effect name or a list. The rotation's state
 * lives in the list itself, so names are drawn through a reference and the table is read in place.
 * Drawing from a copy would leave the stored position where it was.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "anim/animsounddef.h"

namespace dz {
namespace {

using ::testing::ElementsAre;

std::vector<std::string> draw(SoundCueList& list, int count) {
    std::vector<std::string> names;
    for (int i = 0; i < count; ++i)
        names.push_back(list.next());
    return names;
}

TEST(SoundCueListTest, RotatesThroughItsNamesAndWraps) {
    SoundCueList list{{"a", "b", "c"}};
    EXPECT_THAT(draw(list, 5), ElementsAre("a", "b", "c", "a", "b"));
}

TEST(SoundCueListTest, AnEmptyListGivesNoName) {
    SoundCueList list;
    EXPECT_EQ(list.next(), "");
}

TEST(AnimSoundsTest, FacePunchesAlternateAndTheTableKeepsThePosition) {
    auto cueList = [] {
        return std::get_if<SoundCueList>(&ANIM_SOUNDS().at("punch_face_front").at(1));
    };
    ASSERT_NE(cueList(), nullptr);
    // The table outlives a single test, so the position is set back first; otherwise earlier draws
    // would decide which name comes first.
    cueList()->position = 0;
    EXPECT_THAT(draw(*cueList(), 3), ElementsAre("punch", "punch2", "punch"));
    // A later playback looks the cue up again and goes on where the last one stopped.
    EXPECT_EQ(cueList()->next(), "punch2");
}

struct CueCase {
    const char* animation;
    int frame;
    const char* effect;
};

TEST(AnimSoundsTest, NamedCuesPlayTheirEffect) {
    const CueCase cases[] = {
        {"knock_front", 3, "glass_squeak"},    {"knock_front", 52, "knock_screen"},
        {"blow2_part3_front", 6, VIBRATE_CUE}, {"fight_back_front", 3, VIBRATE_CUE},
        {"walk_turn_round", 9, "walk_step"},   {"thinner_ending_front", 41, "thin_pop"},
    };
    for (const CueCase& c : cases) {
        const auto& frames = ANIM_SOUNDS().at(c.animation);
        auto cue = frames.find(c.frame);
        ASSERT_NE(cue, frames.end()) << c.animation << " " << c.frame;
        // Checked before std::get, which throws when the cue holds a list instead.
        ASSERT_TRUE(std::holds_alternative<std::string>(cue->second)) << c.animation;
        EXPECT_EQ(std::get<std::string>(cue->second), c.effect) << c.animation << " " << c.frame;
    }
}

}  // namespace
}  // namespace dz
