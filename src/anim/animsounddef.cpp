#include "anim/animsounddef.h"

namespace dz {

const std::string& SoundCueList::next() {
    static const std::string none;
    if (names.empty())
        return none;
    const std::string& name = names[position % names.size()];
    position = (position + 1) % names.size();
    return name;
}

std::map<std::string, std::map<int, SoundCue>>& ANIM_SOUNDS() {
    // The cues of the remaining animations (from "stretch_stand_front" on) come with the sound
    // design of the asset set and are added with it.
    static std::map<std::string, std::map<int, SoundCue>> table = {
        {"walk_turn_round", {{9, "walk_step"}}},
        {"walk_hands_backward_side", {{2, "walk_step"}, {8, "walk_step"}}},
        {"knock_front",
         {{3, "glass_squeak"}, {33, "knock_screen"}, {48, "knock_screen"}, {52, "knock_screen"}}},
        {"chewing_gum_front", {{3, "smack"}}},
        {"blow_bubble_front", {{16, "gum_explode"}}},
        {"punch_face_front", {{1, SoundCueList{{"punch", "punch2"}}}}},
        {"punch_stomach_front", {{1, "punch_belly"}}},
        {"kick_foot_front", {{1, "kick_foot"}}},
        {"clean1_loop_front", {{4, "glass_squeak"}}},
        {"clean2_front", {{3, "spray"}, {13, "window_swipe"}}},
        {"blow2_part1_front", {{4, "plopp"}, {6, "plopp"}, {14, "fat_final_pop"}}},
        {"blow2_part3_front", {{2, "fat_fall"}, {6, VIBRATE_CUE}}},
        {"thinner_part1_front", {{6, "thin_start"}, {12, "press_flat_eyes_plop"}}},
        {"thinner_ending_front", {{24, "thin_blow"}, {41, "thin_pop"}}},
        {"press_flat_part2_front", {{1, "press_flat"}, {13, "press_flat_eyes_plop"}}},
        {"press_flat_stand_front", {{1, "plopp"}, {19, "thin_pop"}}},
        {"stretch_part2_front", {{1, "stretch"}}},
        {"fight_back_front", {{3, VIBRATE_CUE}}},
    };
    return table;
}

}  // namespace dz
