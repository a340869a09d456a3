/*
 * Times how long the phone is shaken and picks the character's reaction from that. A strong sample
 * opens a watch, and further strong ones make him sway once it has run long enough. A still sample
 * after a quiet spell closes it and passes its length on to be judged. Whether he sways is asked
 * of the character, not stored here.
 */
#include "input/shaking.h"

#include <cmath>
#include <cstdio>

#include "input/finite_sample.h"
#include "input/motion_character.h"
#include "platform/platform.h"

namespace dz {

ShakeDetector::ShakeDetector(Platform& platform, MotionCharacter& character)
    : platform_(platform), character_(character) {}

void ShakeDetector::log(const std::string& text) {
    platform_.console.line("[shake detector] " + text);
}

void ShakeDetector::accelerometer(const AccelSample& s) {
    if (!isFiniteSample(s))
        return;
    MotionCharacter& c = character_;
    // A shake that already makes him sway is watched to its end even under a dialog.
    if (!enabled && !c.isShaking()) {
        startShakeTime_.reset();
        return;
    }
    // Swaying, eating and sleeping do not count as busy, so a shake is still watched through them.
    bool busy = c.isPlayReactionAnim() && !c.isShaking() && !c.isEating() && !c.isSleeping();
    if (busy || c.isFallOnScreen() || c.isHangFromScreen()) {
        startShakeTime_.reset();
        lastShakeTime_ = 0;
        return;
    }
    const double now = platform_.engine.now();
    const double a =
        std::sqrt(s.xInstant * s.xInstant + s.yInstant * s.yInstant + s.zInstant * s.zInstant);
    if (a > SHAKE_MIN_ACCELERATION) {
        lastShakeTime_ = now;
        if (!startShakeTime_) {
            startShakeTime_ = now;
            char text[48];
            std::snprintf(text, sizeof text, "start shake detection, a=%1.2f", a);
            log(text);
        } else if (now - *startShakeTime_ > SHAKE_START_TIME_DELTA && !c.isShaking()) {
            // Eating, sleeping or sulking he answers otherwise and stays unshaken, so this
            // comes again with every strong sample.
            log("start shaking");
            c.stopAndPlayShaking();
        }
        return;
    }
    if (!startShakeTime_ || a >= SHAKE_STILL_MAX_ACCELERATION)
        return;  // gentle moves keep a watched shake open
    // Gentle samples do not renew the quiet time: with the last strong one at 2000 ms, a still one
    // at 2700 is judged.
    if (now - lastShakeTime_ < SHAKE_END_QUIET_TIME_DELTA)
        return;
    // The length includes the quiet tail, so strong samples from 0 to 3000 ms judged at 3700 make
    // a long shake.
    judge(now - *startShakeTime_);
}

void ShakeDetector::judge(double length) {
    std::string t = "t=" + std::to_string(static_cast<long long>(length)) + "ms";
    // Closing the watch first means each shake is judged once and the next strong sample starts
    // afresh.
    startShakeTime_.reset();
    if (character_.isShaking() && length > SHAKE_START_TIME_DELTA &&
        length < LONG_SHAKE_MIN_TIME_DELTA) {
        log("short shake detected, " + t);
        character_.stopAndPlayNausea();
    } else if (character_.isShaking() && length >= LONG_SHAKE_MIN_TIME_DELTA) {
        log("long shake detected, " + t);
        character_.stopAndPlayDizzy();
    } else {
        log("shake time too short, " + t);
    }
}

}  // namespace dz
