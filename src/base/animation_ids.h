/*
 * Names the character's animations as string constants and gathers them into two small groups and
 * one full list. A value serves twice, as file name and, shortened, as timeline name, so changing
 * one means renaming data as well. The full list repeats the constants in the order of their
 * declaration. Its size is written by hand: a new animation needs its constant, its entry and a
 * size one higher. An entry too many does not compile, but a size too large leaves null pointers
 * at the end.
 */
#pragma once

#include <array>

// The character's animations: each value is the base name of its data file (".data" in the
// asset folder); the timeline inside is named by the value without its leading "anim_".
namespace dz {

// breathing and moods
inline constexpr const char* BREATHE_FRONT = "anim_breath_front";
// The constants say BREATHE but the values say "breath". This one stands for the file
// "anim_breath_annoyed_front.data" and the timeline "breath_annoyed_front".
inline constexpr const char* BREATHE_ANNOYED_FRONT = "anim_breath_annoyed_front";
// These are pointers to text: == between a constant and another string compares addresses, so
// compare the contents, for instance through std::string_view.
inline constexpr const char* BREATHE_CONCERNED_FRONT = "anim_breath_concerned_front";
// walking
inline constexpr const char* WALK_SIDE = "anim_walk_hands_backward_side";
// The one value that ends in neither "_front" nor "_side", so code cannot count on finding a view
// at the end of every name.
inline constexpr const char* WALK_TURN_ROUND = "anim_walk_turn_round";
// idle steps
inline constexpr const char* TAKE_NEWSPAPER_FRONT = "anim_take_newspaper_front";
// Dropping the five characters of "anim_" gives the timeline name "read_front"; the file keeps the
// full "anim_read_front".
inline constexpr const char* READ_FRONT = "anim_read_front";
inline constexpr const char* PUT_AWAY_NEWSPAPER_FRONT = "anim_put_away_newspaper_front";
inline constexpr const char* TAKE_GUM_FRONT = "anim_take_gum_front";
// The value has "chewing" where the constant has CHEW, here and in the next one, so a value cannot
// be built from its constant's name.
inline constexpr const char* START_CHEW_GUM_FRONT = "anim_start_chewing_gum_front";
inline constexpr const char* CHEW_GUM_FRONT = "anim_chewing_gum_front";
inline constexpr const char* BLOW_BUBBLE_FRONT = "anim_blow_bubble_front";
// A misspelt constant stops the build, but a misspelt value compiles and shows up only when the
// data is looked for.
inline constexpr const char* KNOCK_FRONT = "anim_knock_front";
// naughty tricks
inline constexpr const char* QUIBBY_VUVUZELA_FRONT = "anim_quibby_vuvuzela_front";
// The six from the vuvuzela to the glass face are also the members of QUIBBY_ANIMS. A new trick
// has to be entered there as well as in the full list, and both sizes raised.
inline constexpr const char* QUIBBY_TAKE_PIC_FRONT = "anim_quibby_take_pic_front";
inline constexpr const char* QUIBBY_TONGUE_FRONT = "anim_quibby_tongue_front";
inline constexpr const char* QUIBBY_NOSE_PICK_FRONT = "anim_quibby_nose_pick_front";
inline constexpr const char* QUIBBY_BUTT_WIGGLE_FRONT = "anim_quibby_butt_wiggle_front";
inline constexpr const char* QUIBBY_GLASS_FACE_FRONT = "anim_quibby_glass_face_front";
// This one and the refusal share the "quibby" prefix but are not in QUIBBY_ANIMS, so the prefix
// alone does not tell whether a name is one of the tricks.
inline constexpr const char* QUIBBY_END_LAUGH_FRONT = "anim_quibby_end_laugh_front";
inline constexpr const char* QUIBBY_REFUSE_FRONT = "anim_quibby_refuse_front";
// complaints, sadness, sulking
inline constexpr const char* COMPLAIN_FRONT = "anim_complain_front";
// Not one of ANGRY_REACTION_ANIMS, although COMPLAIN_FRONT is.
inline constexpr const char* COMPLAIN_SCREAM_FRONT = "anim_complain_scream_front";
// Second in ANGRY_REACTION_ANIMS, at index 1, between COMPLAIN_FRONT at 0 and ANGRY_THREAT_FRONT
// at 2. Reordering that array changes which reaction a given random number picks.
inline constexpr const char* ANGRY_SHORT_FRONT = "anim_angry_short_front";
// The value has no "angry" in it: the file is "anim_threat_front" and the timeline "threat_front".
inline constexpr const char* ANGRY_THREAT_FRONT = "anim_threat_front";
inline constexpr const char* SAD_FRONT = "anim_sad_front";
inline constexpr const char* START_CRY_FRONT = "anim_start_cry_front";
// The value carries a "loop" that the constant leaves out; WHINE_FRONT below does the same.
inline constexpr const char* CRY_FRONT = "anim_cry_loop_front";
inline constexpr const char* START_WHINE_FRONT = "anim_start_whine_front";
inline constexpr const char* WHINE_FRONT = "anim_whine_loop_front";
// The digit follows "around" with no underscore, in the constant and in the value, unlike nothing
// but the plain words around it; the second turn is written the same way.
inline constexpr const char* OFFENDED_TURN_AROUND1 = "anim_offended_turn_around1_front";
// The constant has no FRONT, but its value still ends in "_front", as do those of both turns.
inline constexpr const char* OFFENDED_LOOP = "anim_offended_loop_front";
// A separate animation from COMPLAIN_FRONT, with its own data file.
inline constexpr const char* OFFENDED_COMPLAIN_FRONT = "anim_offended_complain_front";
inline constexpr const char* OFFENDED_TURN_AROUND2 = "anim_offended_turn_around2_front";
// punches and kicks
inline constexpr const char* PUNCH_FACE_FRONT = "anim_punch_face_front";
inline constexpr const char* PUNCH_STOMACH_FRONT = "anim_punch_stomach_front";
inline constexpr const char* KICK_FOOT_FRONT = "anim_kick_foot_front";
inline constexpr const char* FOOT_HURT_FRONT = "anim_foot_hurt_front";
// The value has no "start": it is the bare "anim_fight_back_front", and only the loop below is
// marked in its file name.
inline constexpr const char* FIGHT_BACK_START = "anim_fight_back_front";
inline constexpr const char* FIGHT_BACK_LOOP = "anim_fight_back_loop_front";
inline constexpr const char* FIGHT_KO_FRONT = "anim_fight_ko_front";
// Longer than FIGHT_KO_FRONT by "lying_loop". Neither full name is a prefix of the other, because
// "_front" closes both.
inline constexpr const char* FIGHT_KO_LYING_LOOP_FRONT = "anim_fight_ko_lying_loop_front";
// stroking
inline constexpr const char* TRANSITION_SCRATCH_BELLY_FRONT = "anim_transition_scratch_belly_front";
// The transition has the same words behind an extra "transition_", so a search for
// "scratch_belly_front" inside the names finds both.
inline constexpr const char* SCRATCH_BELLY_FRONT = "anim_scratch_belly_front";
// pressed flat and stretched
inline constexpr const char* PRESS_FLAT_START_FRONT = "anim_press_flat_part1_front";
// Here START stands for "part1" and the plain name for "part2"; the loop and the stand keep their
// own words.
inline constexpr const char* PRESS_FLAT_FRONT = "anim_press_flat_part2_front";
inline constexpr const char* PRESS_FLAT_LOOP_FRONT = "anim_press_flat_loop_front";
inline constexpr const char* PRESS_FLAT_STAND_FRONT = "anim_press_flat_stand_front";
// Numbered like the flat set: the start is "part1" and STRETCH_FRONT is "part2".
inline constexpr const char* STRETCH_START_FRONT = "anim_stretch_part1_front";
inline constexpr const char* STRETCH_FRONT = "anim_stretch_part2_front";
inline constexpr const char* STRETCH_LOOP_FRONT = "anim_stretch_loop_front";
inline constexpr const char* STRETCH_STAND_FRONT = "anim_stretch_stand_front";
// thin and fat
inline constexpr const char* MAKE_THIN_START_FRONT = "anim_thinner_part1_front";
// All three thin constants map to "thinner" in the values.
inline constexpr const char* MAKE_THIN_LOOP_FRONT = "anim_thinner_loop_front";
// Spelt "ending" in the value, where the other sets have "end".
inline constexpr const char* MAKE_THIN_END_FRONT = "anim_thinner_ending_front";
// The fat set is named "blow2" in the data, with nothing in the values that says fat. Start, loop
// and end are its parts 1, 2 and 3.
inline constexpr const char* MAKE_FAT_START_FRONT = "anim_blow2_part1_front";
// A loop by its constant only: the value says "part2", so searching the values for "loop" misses
// it.
inline constexpr const char* MAKE_FAT_LOOP_FRONT = "anim_blow2_part2_front";
inline constexpr const char* MAKE_FAT_END_FRONT = "anim_blow2_part3_front";
// dragging and throwing
inline constexpr const char* DRAG_FROM_HAIR_LOOP_FRONT = "anim_drag_from_hair_loop_front";
// Hair and shirt each have a loop and an end, and no start is declared for either.
inline constexpr const char* DRAG_FROM_HAIR_END_FRONT = "anim_drag_from_hair_end_front";
inline constexpr const char* DRAG_FROM_SHIRT_LOOP_FRONT = "anim_drag_from_shirt_loop_front";
inline constexpr const char* DRAG_FROM_SHIRT_END_FRONT = "anim_drag_from_shirt_end_front";
inline constexpr const char* THROW_OUT_MOVING_FRONT = "anim_throw_out_moving_front";
// fart
inline constexpr const char* FART_PART1_FRONT = "anim_fart_part1_front";
// Both parts are numbered in the constant and in the value alike, so here the names do match.
inline constexpr const char* FART_PART2_FRONT = "anim_fart_part2_front";
// cleaning the glass
inline constexpr const char* CLEAN1_PART1_FRONT = "anim_clean1_part1_front";
// The first cleaning set has two parts, a loop and an end; the second has just a start and an end,
// so the sets cannot be swapped by changing the digit.
inline constexpr const char* CLEAN1_PART2_FRONT = "anim_clean1_part2_front";
inline constexpr const char* CLEAN1_LOOP_FRONT = "anim_clean1_loop_front";
inline constexpr const char* CLEAN1_END_FRONT = "anim_clean1_end_front";
// The value is plain "anim_clean2_front", without the "start" of the constant.
inline constexpr const char* CLEAN2_START_FRONT = "anim_clean2_front";
inline constexpr const char* CLEAN2_END_FRONT = "anim_clean2_end_front";
// falls and tumbles
inline constexpr const char* START_FALL_FRONT = "anim_start_fall_front";
inline constexpr const char* FALL_FRONT = "anim_fall_front";
inline constexpr const char* STAND_UP_FRONT = "anim_stand_up_front";
// The angle is part of the name and is not read from it here; the constant is plain text like the
// others.
inline constexpr const char* TUMBLE_90_DEGREE_FRONT = "anim_tumble_90_degree_front";
// lying on the glass
inline constexpr const char* FALL_ON_SCREEN_START_FRONT = "anim_fall_on_screen_start_front";
inline constexpr const char* FALL_ON_SCREEN_LOOP_FRONT = "anim_fall_on_screen_loop_front";
// Moving and lying still are separate files from the loop above, so there are three names between
// the start and the end.
inline constexpr const char* FALL_ON_SCREEN_MOVE_FRONT = "anim_fall_on_screen_move_front";
inline constexpr const char* FALL_ON_SCREEN_STILL_FRONT = "anim_fall_on_screen_still_front";
inline constexpr const char* FALL_ON_SCREEN_END_FRONT = "anim_fall_on_screen_end_front";
// hanging from the edge (their timeline names begin with hang_down_)
inline constexpr const char* HANG_DOWN_FALL = "anim_hang_down_fall_front";
// The constants of this group leave out FRONT, while each value ends in "_front".
inline constexpr const char* HANG_DOWN_FALL_LOOP = "anim_hang_down_fall_loop_front";
// The 2 belongs to the name; no first loop without "fall" or "walk" is declared beside it.
inline constexpr const char* HANG_DOWN_LOOP2 = "anim_hang_down_loop2_front";
inline constexpr const char* HANG_DOWN_WALK_PART1 = "anim_hang_down_walk_part1_front";
// The loop extends the name of part 1 and is a file of its own; part 2 has no such loop.
inline constexpr const char* HANG_DOWN_WALK_PART1_LOOP = "anim_hang_down_walk_part1_loop_front";
inline constexpr const char* HANG_DOWN_WALK_PART2 = "anim_hang_down_walk_part2_front";
// shaken
inline constexpr const char* DIZZY_FRONT = "anim_dizzy_front";
inline constexpr const char* NAUSEA_FRONT = "anim_nausea_front";
// FRONT is missing from the constant but present in the value.
inline constexpr const char* TRANSITION_NAUSEA_BREATH = "anim_transition_nausea_breath_front";
inline constexpr const char* DIZZY_BREATH_FRONT = "anim_dizzy_breath_front";
// Declared ahead of its own start, and the full list keeps that order, so positions in the list
// must not be read as the order of playing.
inline constexpr const char* DIZZY3_LOOP_FRONT = "anim_dizzy3_loop_front";
inline constexpr const char* DIZZY3_START_FRONT = "anim_dizzy3_start_front";
inline constexpr const char* DIZZY3_THROW_UP_FRONT = "anim_dizzy3_throw_up_front";
inline constexpr const char* DIZZY3_END_FRONT = "anim_dizzy3_end_front";
// lunch
inline constexpr const char* EAT_PART1_FRONT = "anim_eat_part1_front";
inline constexpr const char* EAT_PART2_FRONT = "anim_eat_part2_front";
inline constexpr const char* EAT_LOOP1_FRONT = "anim_eat_loop1_front";
// Extends the name of the first loop, so a test for "eat_loop1" at the start of a timeline name
// matches both.
inline constexpr const char* EAT_LOOP1_SPIT_BONE_FRONT = "anim_eat_loop1_spit_bone_front";
inline constexpr const char* EAT_LOOP2_FRONT = "anim_eat_loop2_front";
inline constexpr const char* EAT_BURP_FRONT = "anim_eat_burp_front";
inline constexpr const char* EAT_END_FRONT = "anim_eat_end_front";
// the night
inline constexpr const char* SLEEP_NIGHT_PART1_FRONT = "anim_sleep_night_part1_front";
inline constexpr const char* SLEEP_NIGHT_PART2_FRONT = "anim_sleep_night_part2_front";
inline constexpr const char* SLEEP_NIGHT_PART3_FRONT = "anim_sleep_night_part3_front";
// The night set has "sleep_night" in every value, which keeps it apart from the nap's
// "anim_sleeping_front".
inline constexpr const char* SLEEP_NIGHT_LOOP_FRONT = "anim_sleep_night_loop_front";
inline constexpr const char* SLEEP_NIGHT_SNORE_FRONT = "anim_sleep_night_snore_front";
// Not the same as WAKE_UP_FRONT, which belongs to the nap.
inline constexpr const char* SLEEP_NIGHT_WAKE_FRONT = "anim_sleep_night_wake_front";
inline constexpr const char* SLEEP_NIGHT_END_FRONT = "anim_sleep_night_end_front";
// yawn and nap
inline constexpr const char* YAWN_START_FRONT = "anim_yawn_start_front";
inline constexpr const char* YAWN_LOOP_FRONT = "anim_yawn_loop_front";
inline constexpr const char* YAWN_END_FRONT = "anim_yawn_end_front";
inline constexpr const char* FALL_ASLEEP_FRONT = "anim_fall_asleep_front";
// This name has no "loop" in it, and neither the constant nor the value says whether it repeats.
inline constexpr const char* SLEEPING_FRONT = "anim_sleeping_front";
inline constexpr const char* WAKE_UP_FRONT = "anim_wake_up_front";
// moonwalk
inline constexpr const char* MOON_WALKING_FRONT = "anim_moon_walking_front";
inline constexpr const char* MOON_WALKING_TURN_FRONT = "anim_moon_walking_turn_front";
// kiss
inline constexpr const char* KISS_START_FRONT = "anim_kiss_start_front";
// Both "transition" and "loop" stand in this name, so it also matches a search for either word.
inline constexpr const char* KISS_TRANSITION_LOOP_FRONT = "anim_kiss_transition_loop_front";
inline constexpr const char* KISS_LOOP_FRONT = "anim_kiss_loop_front";
// rain
inline constexpr const char* RAIN_START_FRONT = "anim_rain_start_front";
// HOLD in the constant is "holding" in the value.
inline constexpr const char* RAIN_HOLD_UMBRELLA_FRONT = "anim_rain_holding_umbrella_front";
inline constexpr const char* RAIN_LOOP_FRONT = "anim_rain_loop_front";
inline constexpr const char* RAIN_END_FRONT = "anim_rain_end_front";
// the light off
inline constexpr const char* TURN_OFF_LIGHT_FRONT = "anim_turn_off_light_front";
// The doubled "light" is intended to be there: the group's prefix "turn_off_light" is followed by
// "light_fire". Dropping one would name a file that differs from the value listed here.
inline constexpr const char* TURN_OFF_LIGHT_LIGHT_FIRE = "anim_turn_off_light_light_fire_front";
// Ends in "_side", like WALK_SIDE and CIRCLE_LOOP_SIDE; those three are the side views by name.
inline constexpr const char* TURN_OFF_LIGHT_WALK_SIDE = "anim_turn_off_light_walk_side";
// circling
inline constexpr const char* CIRCLE_START_FRONT = "anim_circle_start_front";
// The circling loop is a side view by its name, while the start before it and the rising set after
// it end in "_front".
inline constexpr const char* CIRCLE_LOOP_SIDE = "anim_circle_loop_side";
inline constexpr const char* CIRCLE_GET_UP_PART1_FRONT = "anim_circle_get_up_part1_front";
inline constexpr const char* CIRCLE_GET_UP_PART2_FRONT = "anim_circle_get_up_part2_front";
// The rising set has its own loop, distinct from CIRCLE_LOOP_SIDE.
inline constexpr const char* CIRCLE_GET_UP_LOOP_FRONT = "anim_circle_get_up_loop_front";
// dances
inline constexpr const char* DANCE_FAST_PART1 = "anim_dance_fast_part1_front";
// The fast dance has six parts and the slow one five, so code that steps through both needs a
// separate bound for each. The constants omit FRONT, which the values have.
inline constexpr const char* DANCE_FAST_PART2 = "anim_dance_fast_part2_front";
inline constexpr const char* DANCE_FAST_PART3 = "anim_dance_fast_part3_front";
inline constexpr const char* DANCE_FAST_PART4 = "anim_dance_fast_part4_front";
inline constexpr const char* DANCE_FAST_PART5 = "anim_dance_fast_part5_front";
inline constexpr const char* DANCE_FAST_PART6 = "anim_dance_fast_part6_front";
// Numbering starts again at 1, so a part number means nothing without its tempo.
inline constexpr const char* DANCE_SLOW_PART1 = "anim_dance_slow_part1_front";
inline constexpr const char* DANCE_SLOW_PART2 = "anim_dance_slow_part2_front";
inline constexpr const char* DANCE_SLOW_PART3 = "anim_dance_slow_part3_front";
inline constexpr const char* DANCE_SLOW_PART4 = "anim_dance_slow_part4_front";
inline constexpr const char* DANCE_SLOW_PART5 = "anim_dance_slow_part5_front";
// handstand
inline constexpr const char* HANDSTAND_START = "anim_handstand_start_front";
// FRONT is left out of the three handstand constants and kept in their values.
inline constexpr const char* HANDSTAND_LOOP = "anim_handstand_loop_front";
inline constexpr const char* HANDSTAND_END = "anim_handstand_end_front";
// kendama
inline constexpr const char* TAKE_KENDAMA_FRONT = "anim_take_kendama_front";
inline constexpr const char* KENDAMA_FRONT = "anim_kendama_front";
// Winning and losing have a file each; both carry the same prefix as KENDAMA_FRONT.
inline constexpr const char* KENDAMA_WIN_FRONT = "anim_kendama_win_front";
inline constexpr const char* KENDAMA_LOSE_FRONT = "anim_kendama_lose_front";
// Here the object stands inside the phrase, so the value does not begin with "anim_kendama" as the
// three above do.
inline constexpr const char* PUT_KENDAMA_BACK_FRONT = "anim_put_kendama_back_front";
// vine swing
inline constexpr const char* RATTAN_FRONT = "anim_rattan_front";
// The group mixes two prefixes, "rattan" for the one before and "tarzan" for the rest, so no
// single prefix selects it.
inline constexpr const char* TARZAN_PART1_FRONT = "anim_tarzan_part1_front";
inline constexpr const char* TARZAN_LOOP_FRONT = "anim_tarzan_loop_front";
// Last in the full list too, at index 153 of 154. A constant added after it is not picked up by
// itself.
inline constexpr const char* TARZAN_STAND_FRONT = "anim_tarzan_stand_front";

// The short angry reactions, in the order the random pick counts them.
inline constexpr std::array<const char*, 3> ANGRY_REACTION_ANIMS = {
    COMPLAIN_FRONT, ANGRY_SHORT_FRONT, ANGRY_THREAT_FRONT};

// The naughty idle tricks.
inline constexpr std::array<const char*, 6> QUIBBY_ANIMS = {
    QUIBBY_VUVUZELA_FRONT,  QUIBBY_TAKE_PIC_FRONT,    QUIBBY_TONGUE_FRONT,
    QUIBBY_NOSE_PICK_FRONT, QUIBBY_BUTT_WIGGLE_FRONT, QUIBBY_GLASS_FACE_FRONT};

// Every character animation, for the asset generator and its validator.
inline constexpr std::array<const char*, 154> ALL_CHARACTER_ANIMATIONS = {
    BREATHE_FRONT,
    BREATHE_ANNOYED_FRONT,
    BREATHE_CONCERNED_FRONT,
    WALK_SIDE,
    WALK_TURN_ROUND,
    TAKE_NEWSPAPER_FRONT,
    READ_FRONT,
    PUT_AWAY_NEWSPAPER_FRONT,
    TAKE_GUM_FRONT,
    START_CHEW_GUM_FRONT,
    CHEW_GUM_FRONT,
    BLOW_BUBBLE_FRONT,
    KNOCK_FRONT,
    QUIBBY_VUVUZELA_FRONT,
    QUIBBY_TAKE_PIC_FRONT,
    QUIBBY_TONGUE_FRONT,
    QUIBBY_NOSE_PICK_FRONT,
    QUIBBY_BUTT_WIGGLE_FRONT,
    QUIBBY_GLASS_FACE_FRONT,
    QUIBBY_END_LAUGH_FRONT,
    QUIBBY_REFUSE_FRONT,
    COMPLAIN_FRONT,
    COMPLAIN_SCREAM_FRONT,
    ANGRY_SHORT_FRONT,
    ANGRY_THREAT_FRONT,
    SAD_FRONT,
    START_CRY_FRONT,
    CRY_FRONT,
    START_WHINE_FRONT,
    WHINE_FRONT,
    OFFENDED_TURN_AROUND1,
    OFFENDED_LOOP,
    OFFENDED_COMPLAIN_FRONT,
    OFFENDED_TURN_AROUND2,
    PUNCH_FACE_FRONT,
    PUNCH_STOMACH_FRONT,
    KICK_FOOT_FRONT,
    FOOT_HURT_FRONT,
    FIGHT_BACK_START,
    FIGHT_BACK_LOOP,
    FIGHT_KO_FRONT,
    FIGHT_KO_LYING_LOOP_FRONT,
    TRANSITION_SCRATCH_BELLY_FRONT,
    SCRATCH_BELLY_FRONT,
    PRESS_FLAT_START_FRONT,
    PRESS_FLAT_FRONT,
    PRESS_FLAT_LOOP_FRONT,
    PRESS_FLAT_STAND_FRONT,
    STRETCH_START_FRONT,
    STRETCH_FRONT,
    STRETCH_LOOP_FRONT,
    STRETCH_STAND_FRONT,
    MAKE_THIN_START_FRONT,
    MAKE_THIN_LOOP_FRONT,
    MAKE_THIN_END_FRONT,
    MAKE_FAT_START_FRONT,
    MAKE_FAT_LOOP_FRONT,
    MAKE_FAT_END_FRONT,
    DRAG_FROM_HAIR_LOOP_FRONT,
    DRAG_FROM_HAIR_END_FRONT,
    DRAG_FROM_SHIRT_LOOP_FRONT,
    DRAG_FROM_SHIRT_END_FRONT,
    THROW_OUT_MOVING_FRONT,
    FART_PART1_FRONT,
    FART_PART2_FRONT,
    CLEAN1_PART1_FRONT,
    CLEAN1_PART2_FRONT,
    CLEAN1_LOOP_FRONT,
    CLEAN1_END_FRONT,
    CLEAN2_START_FRONT,
    CLEAN2_END_FRONT,
    START_FALL_FRONT,
    FALL_FRONT,
    STAND_UP_FRONT,
    TUMBLE_90_DEGREE_FRONT,
    FALL_ON_SCREEN_START_FRONT,
    FALL_ON_SCREEN_LOOP_FRONT,
    FALL_ON_SCREEN_MOVE_FRONT,
    FALL_ON_SCREEN_STILL_FRONT,
    FALL_ON_SCREEN_END_FRONT,
    HANG_DOWN_FALL,
    HANG_DOWN_FALL_LOOP,
    HANG_DOWN_LOOP2,
    HANG_DOWN_WALK_PART1,
    HANG_DOWN_WALK_PART1_LOOP,
    HANG_DOWN_WALK_PART2,
    DIZZY_FRONT,
    NAUSEA_FRONT,
    TRANSITION_NAUSEA_BREATH,
    DIZZY_BREATH_FRONT,
    DIZZY3_LOOP_FRONT,
    DIZZY3_START_FRONT,
    DIZZY3_THROW_UP_FRONT,
    DIZZY3_END_FRONT,
    EAT_PART1_FRONT,
    EAT_PART2_FRONT,
    EAT_LOOP1_FRONT,
    EAT_LOOP1_SPIT_BONE_FRONT,
    EAT_LOOP2_FRONT,
    EAT_BURP_FRONT,
    EAT_END_FRONT,
    SLEEP_NIGHT_PART1_FRONT,
    SLEEP_NIGHT_PART2_FRONT,
    SLEEP_NIGHT_PART3_FRONT,
    SLEEP_NIGHT_LOOP_FRONT,
    SLEEP_NIGHT_SNORE_FRONT,
    SLEEP_NIGHT_WAKE_FRONT,
    SLEEP_NIGHT_END_FRONT,
    YAWN_START_FRONT,
    YAWN_LOOP_FRONT,
    YAWN_END_FRONT,
    FALL_ASLEEP_FRONT,
    SLEEPING_FRONT,
    WAKE_UP_FRONT,
    MOON_WALKING_FRONT,
    MOON_WALKING_TURN_FRONT,
    KISS_START_FRONT,
    KISS_TRANSITION_LOOP_FRONT,
    KISS_LOOP_FRONT,
    RAIN_START_FRONT,
    RAIN_HOLD_UMBRELLA_FRONT,
    RAIN_LOOP_FRONT,
    RAIN_END_FRONT,
    TURN_OFF_LIGHT_FRONT,
    TURN_OFF_LIGHT_LIGHT_FIRE,
    TURN_OFF_LIGHT_WALK_SIDE,
    CIRCLE_START_FRONT,
    CIRCLE_LOOP_SIDE,
    CIRCLE_GET_UP_PART1_FRONT,
    CIRCLE_GET_UP_PART2_FRONT,
    CIRCLE_GET_UP_LOOP_FRONT,
    DANCE_FAST_PART1,
    DANCE_FAST_PART2,
    DANCE_FAST_PART3,
    DANCE_FAST_PART4,
    DANCE_FAST_PART5,
    DANCE_FAST_PART6,
    DANCE_SLOW_PART1,
    DANCE_SLOW_PART2,
    DANCE_SLOW_PART3,
    DANCE_SLOW_PART4,
    DANCE_SLOW_PART5,
    HANDSTAND_START,
    HANDSTAND_LOOP,
    HANDSTAND_END,
    TAKE_KENDAMA_FRONT,
    KENDAMA_FRONT,
    KENDAMA_WIN_FRONT,
    KENDAMA_LOSE_FRONT,
    PUT_KENDAMA_BACK_FRONT,
    RATTAN_FRONT,
    TARZAN_PART1_FRONT,
    TARZAN_LOOP_FRONT,
    TARZAN_STAND_FRONT};

}  // namespace dz
