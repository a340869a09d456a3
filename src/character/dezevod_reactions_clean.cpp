/*
 * Collects fingerprints on the screen until there are enough to set the character cleaning. Each
 * new print triggers the check; once the threshold is reached and cleaning is allowed, he walks
 * near the middle and enters the wiping loop. That loop starts itself again after each pass until
 * fingerprintImages_ is empty, then plays the ending and returns to breathing.
 */
#include <utility>

#include "anim/anim_timeline.h"
#include "base/animation_ids.h"
#include "base/globals.h"
#include "character/character_constants.h"
#include "character/dezevod.h"

namespace dz {

void Dezevod::addFingerprint(DisplayPtr print) {
    fingerprintImages_.push_back(std::move(print));
    fingerprintAdded();
}

void Dezevod::fingerprintAdded() {
    if (fingerprintImages_.size() < static_cast<std::size_t>(FINGERPRINT_CLEAN_THRESHOLD) ||
        !allowCleanScreen())
        return;
    stopCurrent();
    playCleanScreen();
}

void Dezevod::playCleanScreen() {
    isPlayReactionAnim_ = true;
    switchToAnimation(CLEAN1_PART1_FRONT).play(35, [this](Timeline&) {
        walkTo(
            WORLD_WIDTH / 2 - 45,
            [this] {
                playChain({{CLEAN1_PART2_FRONT, 1}}, [this] { wipeFingerprints(); });
            },
            10);
    });
}

void Dezevod::wipeFingerprints() {
    switchToAnimation(CLEAN1_LOOP_FRONT).play(1, [this](Timeline&) {
        std::size_t n = fingerprintImages_.size();
        if (n == 0) {
            playChain({{CLEAN1_END_FRONT, 1}, {CLEAN2_START_FRONT, 1}, {CLEAN2_END_FRONT, 1}},
                      [this] { playBreathing(); });
            return;
        }
        // Many prints go in big strokes, the last ones one by one.
        std::size_t wipe = n > 6 ? 4 : n >= 3 ? 2 : 1;
        // The stroke never exceeds n, so back() has a print to give: ten prints go as 4, 2, 2, 1,
        // 1.
        for (std::size_t i = 0; i < wipe; ++i) {
            fingerprintImages_.back()->removeSelf();
            fingerprintImages_.pop_back();
        }
        wipeFingerprints();
    });
}

}  // namespace dz
