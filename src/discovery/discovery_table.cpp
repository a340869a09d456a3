/*
 * Defines what counts as an interaction, and which animations are folded into a shared one. The
 * accountant registers the rows in order when it is built, and passes each reported animation
 * through groupOf before looking it up by the row's first field. The number of rows thus fixes the
 * number of coins and the count needed to win.
 */
#include "base/animation_ids.h"
#include "discovery/discovery.h"

namespace dz {

// Keys must be unique and both languages present, or start-up ends the program; "" means no hint.
// Keys are also the lines of the progress file, so after a key changes, its old saved line is
// skipped on loading.
const std::vector<AnimDiscoveryAccountant::Discoverable>& AnimDiscoveryAccountant::table() {
    static const std::vector<Discoverable> rows = {
        {PUNCH_FACE_FRONT, "punch face", "打脸", ""},
        {PUNCH_STOMACH_FRONT, "punch stomach", "打肚子", ""},
        {KICK_FOOT_FRONT, "kick foot", "踢脚", ""},
        {TRANSITION_SCRATCH_BELLY_FRONT, "stroke belly", "挠痒痒", "hint_stroke.png"},
        {MOON_WALKING_FRONT, "moon walk", "太空步", "hint_moonwalk.png"},
        {TAKE_KENDAMA_FRONT, "play kendama", "玩剑球", "hint_kendama.png"},
        {CIRCLE_START_FRONT, "circling", "转圈", "hint_circle.png"},
        {RATTAN_FRONT, "tarzan", "泰山", "hint_tarzan.png"},
        {TURN_OFF_LIGHT_FRONT, "turn off light", "关灯", "hint_lightsoff.png"},
        {KISS_START_FRONT, "kiss", "亲亲", "hint_kiss.png"},
        {RAIN_START_FRONT, "rain", "下雨", "hint_rain.png"},
        {CLEAN1_PART2_FRONT, "clean screen", "擦屏幕", "hint_fingerprints.png"},
        {SHAKING_GROUP, "shake", "摇晃", "hint_shake.png"},
        {TUMBLE_90_DEGREE_FRONT, "fall to side", "摔到一边", ""},
        {START_FALL_FRONT, "fall upside down", "高空坠落", ""},
        {FALL_ON_SCREEN_START_FRONT, "fall on screen", "摔在屏幕上", "hint_fallonscreen.png"},
        {HANG_DOWN_FALL, "fall from screen", "从屏幕坠落", ""},
        {DRAG_FROM_HAIR_LOOP_FRONT, "drag from hair", "拉头发", "hint_drag.png"},
        {DRAG_FROM_SHIRT_LOOP_FRONT, "drag from shirt", "拉T恤", "hint_drag.png"},
        {DANCING_GROUP, "dance", "跳舞", "hint_dance.png"},
        {HANDSTAND_START, "handstand", "倒立", "hint_handstand.png"},
        {PRESS_FLAT_FRONT, "press flat", "压平", "hint_flatten.png"},
        {STRETCH_FRONT, "stretch", "拉伸", "hint_stretchup.png"},
        {MAKE_FAT_START_FRONT, "make fat", "变胖", "hint_fat.png"},
        {MAKE_THIN_START_FRONT, "make thin", "变瘦", "hint_thin.png"},
        {FART_PART2_FRONT, "fart", "放屁", "hint_fart.png"},
    };
    return rows;
}

// Members of a group need no rows of their own. Nothing is returned for other names, and the
// caller then uses the name unchanged.
std::optional<std::string> AnimDiscoveryAccountant::groupOf(const std::string& animationName) {
    if (animationName == DIZZY3_LOOP_FRONT || animationName == NAUSEA_FRONT)
        return SHAKING_GROUP;
    if (animationName == DANCE_FAST_PART1 || animationName == DANCE_SLOW_PART1)
        return DANCING_GROUP;
    return std::nullopt;
}

}  // namespace dz
