// The daily routine: lunch at noon and the night at midnight, a minute each, measured on the
// run-time clock from the start of the walk to the table or the bed.
#include "anim/anim_timeline.h"
#include "base/animation_ids.h"
#include "base/globals.h"
#include "character/character_constants.h"
#include "character/dezevod.h"
#include "platform/platform.h"

namespace dz {

namespace {

// Where the table and the bed stand, from the world's edge at the user's left, and how near is
// near enough not to walk there.
constexpr double MEAL_PLACE = WORLD_WIDTH / 2 - 50;
constexpr double MEAL_PLACE_TOLERANCE = 60;
constexpr double BED_PLACE = WORLD_WIDTH / 2 - 34;
constexpr double BED_PLACE_TOLERANCE = 40;

}  // namespace

void Dezevod::stopAndPlayEat() {
    if (isOffended_)
        return;
    stopCurrent();
    changeHappiness(HAPPINESS_CHANGE_EAT_LUNCH);
    isPlayReactionAnim_ = true;
    eatStartTimestamp_ = now();
    walkTo(
        MEAL_PLACE,
        [this] {
            playChain({{EAT_PART1_FRONT, 1}, {EAT_PART2_FRONT, 1}}, [this] { playEatingStep(); });
        },
        MEAL_PLACE_TOLERANCE);
}

void Dezevod::playEatingStep() {
    // The meal ends only between bites.
    if (now() - eatStartTimestamp_ > MAX_EAT_TIME_DELTA) {
        isEating_ = false;
        eatStartTimestamp_ = 0;
        playChain({{EAT_END_FRONT, 1}}, [this] { playBreathing(); });
        return;
    }
    reseed();
    int r = platform_.random.range(1, 2);
    const char* bite = r == 1 ? EAT_LOOP2_FRONT : EAT_LOOP1_FRONT;
    // The bone comes out only after a bite of the first kind.
    if (currentName_ == EAT_LOOP1_FRONT && platform_.random.range(1, 3) == 1)
        bite = EAT_LOOP1_SPIT_BONE_FRONT;
    playChain({{bite, 1}}, [this] { playEatingStep(); });
}

void Dezevod::stopAndPlayEatBurp() {
    if (currentName_ != EAT_LOOP1_FRONT && currentName_ != EAT_LOOP2_FRONT)
        return;
    stopCurrent();
    changeHappiness(HAPPINESS_CHANGE_EAT_BURP);
    playEatBurp();
}

void Dezevod::playEatBurp() {
    playChain({{EAT_BURP_FRONT, 1}}, [this] { playEatingStep(); });
}

void Dezevod::stopAndPlaySleepNight() {
    if (isOffended_)
        return;
    stopCurrent();
    changeHappiness(HAPPINESS_CHANGE_SLEEP_NIGHT);
    isPlayReactionAnim_ = true;
    sleepStartTimestamp_ = now();
    walkTo(
        BED_PLACE,
        [this] {
            playChain({{SLEEP_NIGHT_PART1_FRONT, 1},
                       {SLEEP_NIGHT_PART2_FRONT, 1},
                       {SLEEP_NIGHT_PART3_FRONT, 1}},
                      [this] { playSleepingStep(); });
        },
        BED_PLACE_TOLERANCE);
}

void Dezevod::playSleepingStep() {
    if (now() - sleepStartTimestamp_ > MAX_SLEEP_NIGHT_TIME_DELTA) {
        playChain({{SLEEP_NIGHT_WAKE_FRONT, 1}, {SLEEP_NIGHT_END_FRONT, 1}},
                  [this] { playBreathing(); });
        return;
    }
    playChain({{SLEEP_NIGHT_LOOP_FRONT, 1}}, [this] { playSleepingStep(); });
}

void Dezevod::stopAndPlaySleepNightSnore() {
    if (currentName_ != SLEEP_NIGHT_LOOP_FRONT)
        return;
    stopCurrent();
    playSleepNightSnore();
}

void Dezevod::playSleepNightSnore() {
    playChain({{SLEEP_NIGHT_SNORE_FRONT, 1}}, [this] { playSleepingStep(); });
}

}  // namespace dz
