/*
 * Keeps his happiness, turns it into moods, and plays the complaints, sulks and refusals that come
 * of them. changeHappiness only sets flags; the animation follows later, when playComplainShort,
 * playComplainLong or playBreathing finds isAboutToOffended_ set and leads on to startOffended.
 * The sulk ends by its timer through revertOffended, or when a gain lifts him out of the bottom
 * band.
 */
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
    const double before = happiness_;
    happiness_ = std::clamp(happiness_ + amount, 0.0, MAX_HAPPINESS);
    if (happiness_ != before)
        traceHappiness(platform_.trace, happiness_);
    happinessBar_.update(happiness_);
    double h = happiness_;
    // The bottom band only announces a sulk; startOffended makes it real. If he already sulks, the
    // flags stay as they are. A value equal to a threshold belongs to the lower band.
    if (h <= OFFENDED_THRESHOLD && !isOffended_) {
        isAboutToOffended_ = true;
        isCritical_ = false;
        isConcerned_ = false;
    }
    // The bands above the bottom one also clear isOffended_, which is how stroking can end a sulk
    // without the timer.
    if (h > OFFENDED_THRESHOLD && h <= OFFENDED_CRITICAL_THRESHOLD) {
        isCritical_ = true;
        isConcerned_ = isOffended_ = isAboutToOffended_ = false;
    } else if (h > OFFENDED_CRITICAL_THRESHOLD && h <= OFFENDED_WARN_THRESHOLD) {
        isConcerned_ = true;
        isCritical_ = isOffended_ = isAboutToOffended_ = false;
    } else if (h > OFFENDED_WARN_THRESHOLD) {
        isConcerned_ = isCritical_ = isOffended_ = isAboutToOffended_ = false;
    }
}

// Goes through changeHappiness so that the limits, the bar and the mood flags follow.
void Dezevod::setHappiness(double value) {
    changeHappiness(value - happiness_);
}

void Dezevod::onHappinessIncreaseTimer() {
    // He recovers while idling, eating or sleeping, not while he reacts to the player.
    if (isOffended_ || isAboutToOffended_ || isPunchShowReaction_)
        return;
    if (isPlayReactionAnim_ && !isSleeping_ && !isEating_)
        return;
    changeHappiness(INCREASE_HAPPINESS_AMOUNT);
}

void Dezevod::playComplainShort() {
    if (isAboutToOffended_) {
        switchToAnimation(COMPLAIN_FRONT).play(1, [this](Timeline&) { startOffended(); });
        return;
    }
    if (isOffended_)
        return;
    reseed();
    // ANGRY_REACTION_ANIMS needs at least three entries: draws 1 to 3 become the indexes 0 to 2.
    const char* id = ANGRY_REACTION_ANIMS[platform_.random.range(1, 3) - 1];
    switchToAnimation(id).play(1, [this](Timeline&) { playBreathing(); });
}

void Dezevod::playComplainLong() {
    switchToAnimation(COMPLAIN_FRONT).play(1, [this](Timeline&) {
        // Asked when the complaint has ended, so happiness lost while it played still counts.
        if (isAboutToOffended_)
            startOffended();
        else
            switchToAnimation(COMPLAIN_SCREAM_FRONT).play(1, [this](Timeline&) {
                playBreathing();
            });
    });
}

void Dezevod::startOffended() {
    isOffended_ = true;
    isAboutToOffended_ = false;
    getTimeline(OFFENDED_LOOP);
    Timeline& turn = switchToAnimation(OFFENDED_TURN_AROUND1);
    revertOffendedTimer_ =
        platform_.engine.after(STAY_OFFENDED_MAX_TIME_DELTA, [this] { revertOffended(); });
    turn.play(1, [this](Timeline&) { playOffendedLoop(); });
}

// A stroke cancels the end of the sulk; when it stops before it has lifted him out of the
// bottom band he still sulks, and nothing would end it. He turns his back again and the sulk
// starts over with its timer.
bool Dezevod::sulksWithoutEnd() const {
    return isOffended_ && !revertOffendedTimer_.active();
}

void Dezevod::playOffendedLoop() {
    isPlayReactionAnim_ = false;
    switchToAnimation(OFFENDED_LOOP).play(0);
}

void Dezevod::playOffendedComplain() {
    // Only the sulking loop may be interrupted. A shake during the turn or during another
    // complaint is ignored, so complaints do not pile up.
    if (currentName_ != OFFENDED_LOOP)
        return;
    switchToAnimation(OFFENDED_COMPLAIN_FRONT).play(1, [this](Timeline&) { playOffendedLoop(); });
}

void Dezevod::playOffendedTurnAround(const Step& followUp) {
    Step next = followUp ? followUp : Step([this] { playBreathing(); });
    switchToAnimation(OFFENDED_TURN_AROUND2).play(1, [next](Timeline&) { next(); });
}

void Dezevod::revertOffended() {
    // The timer can fire after a gain has already ended the sulk.
    if (!isOffended_)
        return;
    isOffended_ = false;
    // Lands one point above the critical band: with a threshold of 20 and happiness at 5 the
    // amount is 16, and he ends at 21.
    changeHappiness(OFFENDED_CRITICAL_THRESHOLD - happiness_ + 1);
    playOffendedTurnAround();
}

void Dezevod::playCry() {
    // One draw decides start, loop, sound and length together, so that picture and sound match.
    bool cries = platform_.random.range(1, 2) == 1;
    const char* start = cries ? START_CRY_FRONT : START_WHINE_FRONT;
    const char* loop = cries ? CRY_FRONT : WHINE_FRONT;
    int sadLoops = platform_.random.range(2, 3);
    switchToAnimation(SAD_FRONT).play(sadLoops, [this, start, loop, cries](Timeline&) {
        switchToAnimation(start).play(1, [this, loop, cries](Timeline&) {
            Timeline& crying = switchToAnimation(loop);
            audioController_.play(cries ? "cry_with_hands" : "cry_no_hands", "cry");
            crying.play(cries ? 20 : 9, [this](Timeline&) { playBreathing(); });
        });
    });
}

void Dezevod::playQuibbyRefuse() {
    switchToAnimation(QUIBBY_REFUSE_FRONT).play(1, [this](Timeline&) { playBreathing(); });
}

// Plays step unless he has had enough of trickName. An accepted trick is recorded and changes his
// happiness before step runs. A refused one is not recorded, so asking again does not prolong the
// refusal.
void Dezevod::playRefusable(const Step& step, const std::string& trickName,
                            double happinessChange) {
    double t = now();
    auto accept = [&] {
        if (currentTimeline_)
            currentTimeline_->stop();
        refusableAnimHistory_.insert(refusableAnimHistory_.begin(), {trickName, t});
        isPlayReactionAnim_ = true;
        changeHappiness(happinessChange);
        step();
    };
    if (refusableAnimHistory_.empty()) {
        accept();
        return;
    }
    // Outdated records go whatever their trick, so the count below covers the time window alone.
    // With two left for this trick, the third request is refused.
    std::erase_if(refusableAnimHistory_, [t](const RefusableRecord& record) {
        return t - record.timestamp > REFUSE_MAX_TIME_DELTA;
    });
    auto count = std::count_if(refusableAnimHistory_.begin(), refusableAnimHistory_.end(),
                               [&](const RefusableRecord& r) { return r.name == trickName; });
    // Twice a minute is his limit for any one trick.
    if (static_cast<double>(count) / REFUSE_MAX_TIME_DELTA >=
        REFUSE_COUNT_PER_MAX_TIME_DELTA_MIN_RATIO) {
        if (currentTimeline_)
            currentTimeline_->stop();
        isPlayReactionAnim_ = true;
        playQuibbyRefuse();
        return;
    }
    accept();
}

}  // namespace dz
