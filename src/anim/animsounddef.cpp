/*
 * Says which sound belongs to which frame of an animation, and steps through cues that hold
 * several sounds. The table is one static object handed out by mutable reference, so the position
 * that next() advances in a list is still there at the next use. Calling next() on a copy of a cue
 * would advance only the copy.
 */
#include "anim/animsounddef.h"

namespace dz {

// Returns the current name and moves on, back to the start after the last: with "punch" and
// "punch2" the calls give "punch", "punch2", "punch". The reference points into the list and is
// valid only while the names stay unchanged.
const std::string& SoundCueList::next() {
    static const std::string none;
    // An empty list must leave here, as the remainder by its size would divide by zero.
    if (names.empty())
        return none;
    // Both fields are public, so the position may lie past the end. Position 5 with two names
    // picks index 1, and the next position is 0.
    const std::string& name = names[position % names.size()];
    position = (position + 1) % names.size();
    return name;
}

// A plain text cue becomes the string alternative of the variant; a rotation has to be written out
// as a SoundCueList. An animation has one row with all its frames, since a map keeps only one
// entry for a repeated key. Look names up with find, because operator[] would add an empty row to
// the shared table.
std::map<std::string, std::map<int, SoundCue>>& ANIM_SOUNDS() {
    // The first rows are fixed by the game's design; the rows from "stretch_stand_front" on follow
    // the generated asset set (tools/), on the frames where the drawings make the sound.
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
        {"stretch_stand_front", {{1, "thin_pop"}, {5, "walk_step"}}},
        {"start_fall_front", {{1, "swoosh"}}},
        {"fall_front", {{4, "body_fall"}}},
        {"tumble_90_degree_front", {{8, "body_fall"}}},
        {"fall_on_screen_start_front", {{10, "body_fall"}}},
        {"fall_on_screen_move_front", {{1, "glass_squeak"}}},
        {"fall_on_screen_end_front", {{11, "walk_step"}}},
        {"hang_down_fall_front", {{1, "swoosh"}}},
        {"drag_from_hair_end_front", {{3, "body_fall"}}},
        {"drag_from_shirt_end_front", {{3, "body_fall"}}},
        {"throw_out_moving_front", {{1, "swoosh"}}},
        {"fight_ko_front", {{14, "body_fall"}}},
        {"foot_hurt_front", {{1, "walk_step"}, {7, "walk_step"}}},
        {"angry_short_front", {{8, "walk_step"}}},
        {"fart_part2_front", {{1, "fart"}}},
        {"scratch_belly_front", {{1, "scratch"}}},
        {"take_newspaper_front", {{6, "paper_rustle"}}},
        {"put_away_newspaper_front", {{1, "paper_rustle"}}},
        {"quibby_vuvuzela_front", {{8, "vuvuzela"}}},
        {"quibby_take_pic_front", {{18, "camera"}}},
        {"eat_loop1_front", {{6, "eat_chomp"}}},
        {"eat_loop1_spit_bone_front", {{6, "spit"}}},
        {"eat_burp_front", {{4, "burp"}}},
        {"sleep_night_snore_front", {{1, "snore"}}},
        {"kiss_loop_front", {{1, "kiss"}}},
        {"turn_off_light_light_fire_front", {{9, "match_strike"}}},
        {"kendama_front", {{1, "kendama_clack"}}},
        {"kendama_win_front", {{8, "kendama_clack"}}},
        {"kendama_lose_front", {{8, "kendama_clack"}}},
        {"rattan_front", {{1, "swoosh"}}},
        {"tarzan_stand_front", {{6, "walk_step"}}},
        {"handstand_start_front", {{10, "walk_step"}}},
        {"handstand_end_front", {{11, "walk_step"}}},
        {"moon_walking_turn_front", {{1, "swoosh"}}},
    };
    return table;
}

}  // namespace dz
