#pragma once

namespace dz {

// Tunable values of the character's life.
inline constexpr double WALK_STEP_SIZE = 4;  // points per frame
inline constexpr double YAWN_MIN_IDLE_TIME_DELTA = 10000;
inline constexpr double FALL_ASLEEP_MIN_IDLE_TIME_DELTA = 15000;
inline constexpr int FINGERPRINT_CLEAN_THRESHOLD = 3;
inline constexpr double INCREASE_HAPPINESS_TIME_DELTA = 5000;
inline constexpr double INCREASE_HAPPINESS_AMOUNT = 1;
inline constexpr double STAY_OFFENDED_MAX_TIME_DELTA = 25000;
inline constexpr double REFUSE_MAX_TIME_DELTA = 60000;
inline constexpr double REFUSE_COUNT_PER_MAX_TIME_DELTA_MIN_RATIO = 2 / REFUSE_MAX_TIME_DELTA;
inline constexpr double PUNCH_CRY_MIN_TIME_DELTA = 1500;
inline constexpr double PUNCH_CRY_MAX_TIME_DELTA = 2800;
inline constexpr double STROKE_UPDATE_HAPPINESS_INTERVAL = 500;
inline constexpr double STROKE_INCREASE_HAPPINESS_AMOUNT = 2;
inline constexpr double STROKE_INCREASE_MULTIPLIER = 1.3;
inline constexpr double COMPLAIN_AFTER_DRAG_MIN_TIME_DELTA = 800;
inline constexpr double DRAG_UPDATE_HAPPINESS_INTERVAL = 500;
inline constexpr double DRAG_CHANGE_HAPPINESS_AMOUNT = -1;
inline constexpr double FALL_ON_SCREEN_STEP_SIZE = 7;
inline constexpr double MAX_EAT_TIME_DELTA = 60000;
inline constexpr double MAX_SLEEP_NIGHT_TIME_DELTA = 60000;
inline constexpr int SHOW_PUNCH_BANNER_AD_MIN_PUNCHES = 8;
inline constexpr double SHOW_PUNCH_BANNER_AD_MIN_TIME_DELTA = 12;

// How single interactions move the happiness (0 to 100, calm above 70, concerned above 40,
// critical above 10, sulking below). Meant to feel fair: four punches from the starting 80 make
// him concerned and a long series of about fourteen critical; rough handling of the phone costs
// a little less than hitting him; stroking, a kiss, food and sleep win him back within a few
// gestures; tricks he enjoys add a little each, but he refuses repeats (see playRefusable).
inline constexpr double HAPPINESS_CHANGE_PUNCH_FACE = -3;
inline constexpr double HAPPINESS_CHANGE_PUNCH_STOMACH = -3;
inline constexpr double HAPPINESS_CHANGE_KICK_FOOT = -2;
inline constexpr double HAPPINESS_CHANGE_STROKE_BELLY = 5;
inline constexpr double HAPPINESS_CHANGE_DRAG_THROW_OUT = -6;
inline constexpr double HAPPINESS_CHANGE_FALL_DOWN = -5;
inline constexpr double HAPPINESS_CHANGE_TUMBLE = -3;
inline constexpr double HAPPINESS_CHANGE_SHORT_SHAKE = -4;
inline constexpr double HAPPINESS_CHANGE_LONG_SHAKE = -8;
inline constexpr double HAPPINESS_CHANGE_EAT_LUNCH = 10;
inline constexpr double HAPPINESS_CHANGE_EAT_BURP = 2;
inline constexpr double HAPPINESS_CHANGE_SLEEP_NIGHT = 10;
inline constexpr double HAPPINESS_CHANGE_KISS = 15;
inline constexpr double HAPPINESS_CHANGE_KENDAMA = 4;
inline constexpr double HAPPINESS_CHANGE_CIRCLE = 3;
inline constexpr double HAPPINESS_CHANGE_TARZAN = 4;
inline constexpr double HAPPINESS_CHANGE_FAST_DANCE = 5;
inline constexpr double HAPPINESS_CHANGE_SLOW_DANCE = 5;

}  // namespace dz
