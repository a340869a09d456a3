/*
 * Turns face punches, stomach punches and foot kicks into animations and a closing reaction. A hit
 * has to pass takeHit, is then recorded in punchSeries_ by registerPunch and, once its animation
 * has played, ends in playReactionAfterPunch. That method picks crying, fighting back, a knockout
 * or plain breathing from how long the series lasted and whether its punches were all alike. Long
 * series also bring up a banner ad or renew the timer of one already showing.
 */
#include "anim/anim_timeline.h"
#include "base/animation_ids.h"
#include "base/configuration.h"
#include "character/bannerad.h"
#include "character/character_constants.h"
#include "character/dezevod.h"
#include "platform/platform.h"

namespace dz {

void Dezevod::stopCurrent() {
    if (currentTimeline_)
        currentTimeline_->stop();
}

bool Dezevod::allowPunch() const {
    return !isPunchShowReaction_ && !isInLoopState() && !isFallingDown();
}

bool Dezevod::takeHit(double happinessChange) {
    // A sulking character only complains; during a series ending, a loop state or a fall the
    // hit is ignored.
    if (isOffended_) {
        playOffendedComplain();
        return false;
    }
    if (!allowPunch())
        return false;
    stopCurrent();
    changeHappiness(happinessChange);
    return true;
}

void Dezevod::stopAndPlayPunchFace() {
    if (!takeHit(HAPPINESS_CHANGE_PUNCH_FACE))
        return;
    // Face punches come from alternate sides, the first one mirrored.
    Timeline& punch = getTimeline(PUNCH_FACE_FRONT);
    // A 2 in lastPunchFace_ gives scale -1 and stores 1; the next punch gives scale 1 and stores
    // 2.
    punch.group->xScale = lastPunchFace_ == 2 ? -1 : 1;
    lastPunchFace_ = lastPunchFace_ == 2 ? 1 : 2;
    registerPunch(punch);
    switchToAnimation(PUNCH_FACE_FRONT).play(1, [this](Timeline&) { playReactionAfterPunch(); });
}

void Dezevod::stopAndPlayPunchStomach() {
    if (!takeHit(HAPPINESS_CHANGE_PUNCH_STOMACH))
        return;
    registerPunch(getTimeline(PUNCH_STOMACH_FRONT));
    switchToAnimation(PUNCH_STOMACH_FRONT).play(1, [this](Timeline&) { playReactionAfterPunch(); });
}

void Dezevod::stopAndPlayKickFoot(bool leftLeg) {
    if (!takeHit(HAPPINESS_CHANGE_KICK_FOOT))
        return;
    double mirror = leftLeg ? 1 : -1;
    registerPunch(getTimeline(KICK_FOOT_FRONT));
    Timeline& kick = switchToAnimation(KICK_FOOT_FRONT);
    kick.group->xScale = mirror;
    kick.play(1, [this, mirror](Timeline&) {
        Timeline& hurt = switchToAnimation(FOOT_HURT_FRONT);
        hurt.group->xScale = mirror;
        hurt.play(2, [this](Timeline&) { playReactionAfterPunch(); });
    });
}

void Dezevod::registerPunch(Timeline& animation) {
    if (punchSeries_.startPunchTimestamp == 0)
        punchSeries_.startPunchTimestamp = now();
    // Later hits are compared with the first one's timeline, which stays stored: face, face,
    // stomach clears the flag, and another face punch doesn't set it again.
    if (!punchSeries_.lastPunchTimeline) {
        punchSeries_.lastPunchTimeline = &animation;
        punchSeries_.isSamePunchTimeline = true;
    } else if (punchSeries_.lastPunchTimeline != &animation) {
        punchSeries_.isSamePunchTimeline = false;
    }
    ++punchSeries_.punchCounter;
    if (punchSeries_.punchCounter > SHOW_PUNCH_BANNER_AD_MIN_PUNCHES)
        applyPunchBannerRule();
}

void Dezevod::playReactionAfterPunch() {
    if (isOffended_) {
        resetPunchData(*this);
        playComplainShort();
        return;
    }
    double elapsed =
        punchSeries_.startPunchTimestamp > 0 ? now() - punchSeries_.startPunchTimestamp : 0;
    if (elapsed > PUNCH_CRY_MIN_TIME_DELTA && elapsed < PUNCH_CRY_MAX_TIME_DELTA) {
        resetPunchData(*this);
        playCry();
    } else if (elapsed > PUNCH_CRY_MAX_TIME_DELTA) {
        // While this is set allowPunch turns hits away, so a new punch can't cut the longer
        // reaction short.
        isPunchShowReaction_ = true;
        // Copied out first, because the choice below needs the series as it stood before
        // resetPunchData.
        bool samePunches = punchSeries_.isSamePunchTimeline;
        resetPunchData(*this);
        if (samePunches)
            playChain({{FIGHT_BACK_START, 1}, {FIGHT_BACK_LOOP, platform_.random.range(12, 18)}},
                      [this] { playBreathing(); });
        else
            playChain({{FIGHT_KO_FRONT, 1}, {FIGHT_KO_LYING_LOOP_FRONT, 20}},
                      [this] { playBreathing(); });
    } else {
        resetPunchData(*this);
        isPunchShowReaction_ = false;
        playBreathing();
    }
}

void Dezevod::applyPunchBannerRule() {
    LocalTime t = platform_.clock.localTime();
    // The digits read as year, month, day and hour, so a later hour gives a larger number: month
    // 3, day 5, hour 14 make 30514 below the year's digits.
    double stamp = t.year * 1000000.0 + t.month * 10000.0 + t.day * 100.0 + t.hour;
    if (!bannerAds_)
        return;
    if (stamp - configuration_.punch_banner_ad_last_show_date >=
        SHOW_PUNCH_BANNER_AD_MIN_TIME_DELTA) {
        if (bannerAds_->showBannerAd(BANNER_PUNCH, &orientationController_, {})) {
            // Stored only when showBannerAd reports success, so after a failed try the next punch
            // of a long series may ask again.
            configuration_.punch_banner_ad_last_show_date = stamp;
            configuration_.saveConfiguration();
        }
    } else {
        bannerAds_->renewRemovalTimerForBannerAdIfShowing(BANNER_PUNCH);
    }
}

}  // namespace dz
