#include <algorithm>

#include "anim/anim_timeline.h"
#include "anim/audioctrl.h"
#include "base/animation_ids.h"
#include "base/globals.h"
#include "character/character_constants.h"
#include "character/character_trace.h"
#include "character/dezevod.h"
#include "character/happiness_bar.h"
#include "platform/platform.h"

namespace dz {

void Dezevod::changeHappiness(double amount) {
    const double before = happiness;
    happiness = std::clamp(happiness + amount, 0.0, MAX_HAPPINESS);
    if (happiness != before)
        traceHappiness(platform_.trace, happiness);
    if (happinessBar)
        happinessBar->update(happiness);
    double h = happiness;
    if (h <= OFFENDED_THRESHOLD && !isOffended) {
        isAboutToOffended = true;
        isCritical = false;
        isConcerned = false;
    }
    if (h > OFFENDED_THRESHOLD && h <= OFFENDED_CRITICAL_THRESHOLD) {
        isCritical = true;
        isConcerned = isOffended = isAboutToOffended = false;
    } else if (h > OFFENDED_CRITICAL_THRESHOLD && h <= OFFENDED_WARN_THRESHOLD) {
        isConcerned = true;
        isCritical = isOffended = isAboutToOffended = false;
    } else if (h > OFFENDED_WARN_THRESHOLD) {
        isConcerned = isCritical = isOffended = isAboutToOffended = false;
    }
}

void Dezevod::setHappiness(double value) {
    changeHappiness(value - happiness);
}

void Dezevod::onHappinessIncreaseTimer() {
    // He recovers while idling, eating or sleeping, not while he reacts to the player.
    if (isOffended || isAboutToOffended || isPunchShowReaction)
        return;
    if (isPlayReactionAnim && !isSleeping && !isEating)
        return;
    changeHappiness(INCREASE_HAPPINESS_AMOUNT);
}

void Dezevod::playComplainShort() {
    if (isAboutToOffended) {
        switchToAnimation(COMPLAIN_FRONT).play(1, [this](Timeline&) { startOffended(); });
        return;
    }
    if (isOffended)
        return;
    reseed();
    const char* id = ANGRY_REACTION_ANIMS[platform_.random.range(1, 3) - 1];
    switchToAnimation(id).play(1, [this](Timeline&) { playBreathing(); });
}

void Dezevod::playComplainLong() {
    switchToAnimation(COMPLAIN_FRONT).play(1, [this](Timeline&) {
        if (isAboutToOffended)
            startOffended();
        else
            switchToAnimation(COMPLAIN_SCREAM_FRONT).play(1, [this](Timeline&) {
                playBreathing();
            });
    });
}

void Dezevod::startOffended() {
    isOffended = true;
    isAboutToOffended = false;
    getTimeline(OFFENDED_LOOP);
    Timeline& turn = switchToAnimation(OFFENDED_TURN_AROUND1);
    revertOffendedTimer =
        platform_.engine.after(STAY_OFFENDED_MAX_TIME_DELTA, [this] { revertOffended(); });
    turn.play(1, [this](Timeline&) { playOffendedLoop(); });
}

void Dezevod::playOffendedLoop() {
    isPlayReactionAnim = false;
    switchToAnimation(OFFENDED_LOOP).play(0);
}

void Dezevod::playOffendedComplain() {
    if (currentName_ != OFFENDED_LOOP)
        return;
    switchToAnimation(OFFENDED_COMPLAIN_FRONT).play(1, [this](Timeline&) { playOffendedLoop(); });
}

void Dezevod::playOffendedTurnAround(const Step& followUp) {
    Step next = followUp ? followUp : Step([this] { playBreathing(); });
    switchToAnimation(OFFENDED_TURN_AROUND2).play(1, [next](Timeline&) { next(); });
}

void Dezevod::revertOffended() {
    if (!isOffended)
        return;
    isOffended = false;
    changeHappiness(OFFENDED_CRITICAL_THRESHOLD - happiness + 1);
    playOffendedTurnAround();
}

void Dezevod::playCry() {
    bool cries = platform_.random.range(1, 2) == 1;
    const char* start = cries ? START_CRY_FRONT : START_WHINE_FRONT;
    const char* loop = cries ? CRY_FRONT : WHINE_FRONT;
    int sadLoops = platform_.random.range(2, 3);
    switchToAnimation(SAD_FRONT).play(sadLoops, [this, start, loop, cries](Timeline&) {
        switchToAnimation(start).play(1, [this, loop, cries](Timeline&) {
            Timeline& crying = switchToAnimation(loop);
            if (audioController)
                audioController->play(cries ? "cry_with_hands" : "cry_no_hands", "cry");
            crying.play(cries ? 20 : 9, [this](Timeline&) { playBreathing(); });
        });
    });
}

void Dezevod::playQuibbyRefuse() {
    switchToAnimation(QUIBBY_REFUSE_FRONT).play(1, [this](Timeline&) { playBreathing(); });
}

void Dezevod::playRefusable(const Step& step, const std::string& trickName,
                            double happinessChange) {
    double t = now();
    auto accept = [&] {
        if (currentTimeline)
            currentTimeline->stop();
        refusableAnimHistory.insert(refusableAnimHistory.begin(), {trickName, t});
        isPlayReactionAnim = true;
        changeHappiness(happinessChange);
        step();
    };
    if (refusableAnimHistory.empty()) {
        accept();
        return;
    }
    std::erase_if(refusableAnimHistory, [t](const RefusableRecord& record) {
        return t - record.timestamp > REFUSE_MAX_TIME_DELTA;
    });
    auto count = std::count_if(refusableAnimHistory.begin(), refusableAnimHistory.end(),
                               [&](const RefusableRecord& r) { return r.name == trickName; });
    // Twice a minute is his limit for any one trick.
    if (static_cast<double>(count) / REFUSE_MAX_TIME_DELTA >=
        REFUSE_COUNT_PER_MAX_TIME_DELTA_MIN_RATIO) {
        if (currentTimeline)
            currentTimeline->stop();
        isPlayReactionAnim = true;
        playQuibbyRefuse();
        return;
    }
    accept();
}

}  // namespace dz
