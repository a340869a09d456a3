// The accountant's help with what is left to find: the hint the hint button shows, the minute
// blink of that button, and the lessons for beginners.
#include <algorithm>
#include <array>

#include "base/animation_ids.h"
#include "base/globals.h"
#include "discovery/discovery.h"
#include "discovery/hint_lesson.h"
#include "platform/platform.h"

namespace dz {

namespace {

// Times here are in milliseconds, so the hint button blinks once a minute.
constexpr double HINT_NOTIFY_INTERVAL = 60000;
// A hint this old is replaced by a new one.
constexpr double NEW_HINT_AGE = 60000;
// Pressed this soon after the button blinked, the button brings a fresh hint.
constexpr double FORCE_NEW_HINT_WINDOW = 10000;
// The first lesson waits 10 seconds; once one has been shown, later ones wait 14.
constexpr double FIRST_HINT_ANIMATION_DELAY = 10000;
constexpr double NEXT_HINT_ANIMATION_DELAY = 14000;
// Lessons are for beginners only.
constexpr int HINT_ANIMATIONS_MAX_DISCOVERED = 6;
constexpr const char* CLOSING_LESSON_IMG = "hints4.png";

// Each name must match a hintImg in the discovery table exactly, as removeHintsOf strikes hints
// off by comparing these strings.
const std::array<const char*, 19> REMOVABLE_HINTS = {
    "hint_circle.png",    "hint_dance.png",   "hint_drag.png",         "hint_fallonscreen.png",
    "hint_fat.png",       "hint_fart.png",    "hint_fingerprints.png", "hint_flatten.png",
    "hint_handstand.png", "hint_kendama.png", "hint_kiss.png",         "hint_lightsoff.png",
    "hint_moonwalk.png",  "hint_rain.png",    "hint_shake.png",        "hint_stretchup.png",
    "hint_stroke.png",    "hint_tarzan.png",  "hint_thin.png"};

// No table row carries these names, so discoveries leave them available.
const std::array<const char*, 2> GENERIC_HINTS = {"hint_multitouch.png", "hint_wait.png"};

// The first field has to be a table key, which is why shaking uses its group key: removeHintsOf
// receives names already folded into groups.
const std::vector<AnimDiscoveryAccountant::HintAnimation>& hintAnimationTemplate() {
    static const std::vector<AnimDiscoveryAccountant::HintAnimation> lessons = {
        {DRAG_FROM_HAIR_LOOP_FRONT, "anim_hints1.data", "hints1.png"},
        {PUNCH_FACE_FRONT, "anim_hints2.data", "hints2.png"},
        {SHAKING_GROUP, "anim_hints3.data", "hints3.png"},
    };
    return lessons;
}

}  // namespace

std::string AnimDiscoveryAccountant::hintDir() const {
    return std::string(HINTS_DIR) + hintLanguageFolder() + "/";
}

void AnimDiscoveryAccountant::copyHintLists() {
    removableHints.assign(REMOVABLE_HINTS.begin(), REMOVABLE_HINTS.end());
    hintAnimations = hintAnimationTemplate();
}

// Two drag rows share "hint_drag.png": whichever is found first removes it, and the second erase
// finds nothing. Forgetting the shown hint makes chooseHint stop offering a tip for something
// already done.
void AnimDiscoveryAccountant::removeHintsOf(const std::string& name, const Entry& entry) {
    if (!entry.hintImg.empty()) {
        std::erase(removableHints, entry.hintImg);
        if (lastShownRemovableHint == entry.hintImg)
            lastShownRemovableHint.reset();
    }
    auto lesson = std::find_if(hintAnimations.begin(), hintAnimations.end(),
                               [&](const HintAnimation& a) { return a.animation == name; });
    if (lesson != hintAnimations.end())
        hintAnimations.erase(lesson);
}

// Restarts the full minute, so the blink comes only after a minute without a known animation or a
// hint request. The time of each blink is stored for chooseHint, whether or not a callback is set.
void AnimDiscoveryAccountant::renewHintNotifyTimer() {
    hintNotifyTimer.cancel();
    if (allDiscovered())
        return;
    hintNotifyTimer = platform_.engine.every(HINT_NOTIFY_INTERVAL, [this] {
        lastHintNotifyTime = platform_.engine.now();
        if (onHintNotify_)
            onHintNotify_();
    });
}

void AnimDiscoveryAccountant::renewHintAnimationNotifyTimer() {
    cancelHintAnimationNotifyTimer();
    // Six finds still allow a lesson, the seventh ends them. Returning here leaves the flag false.
    if (discoveredCount > HINT_ANIMATIONS_MAX_DISCOVERED || !showHintAnimations)
        return;
    double delay = isFirstHintAnimation ? FIRST_HINT_ANIMATION_DELAY : NEXT_HINT_ANIMATION_DELAY;
    hintAnimationNotifyTimer = platform_.engine.after(delay, [this] {
        if (discoveredCount <= HINT_ANIMATIONS_MAX_DISCOVERED && onHintAnimation_)
            onHintAnimation_();
    });
    hintAnimationNotifyTimerSet = true;
}

// The flag stays set after the timer has fired, so this does not schedule a second lesson while
// the first request is still being handled.
void AnimDiscoveryAccountant::activateHintAnimationNotifyTimerIfNotStarted() {
    if (!hintAnimationNotifyTimerSet)
        renewHintAnimationNotifyTimer();
}

void AnimDiscoveryAccountant::cancelHintAnimationNotifyTimer() {
    hintAnimationNotifyTimer.cancel();
    hintAnimationNotifyTimerSet = false;
}

// Calls do not nest: one resume restarts both timers from their full delay, however many suspends
// came before.
void AnimDiscoveryAccountant::suspend() {
    hintNotifyTimer.cancel();
    cancelHintAnimationNotifyTimer();
}

void AnimDiscoveryAccountant::resume() {
    renewHintNotifyTimer();
    renewHintAnimationNotifyTimer();
}

// Languages without a folder of their own fall back to the default one.
std::string AnimDiscoveryAccountant::hintLanguageFolder() const {
    auto found = LOCALIZATION_DIRS().find(userPrefLang_);
    return found != LOCALIZATION_DIRS().end() ? found->second : DEFAULT_LOCALIZATION_DIR;
}

std::string AnimDiscoveryAccountant::randomGenericHint() {
    return GENERIC_HINTS[platform_.random.range(1, static_cast<int>(GENERIC_HINTS.size())) - 1];
}

// Needs a non-empty list; chooseHint checks that before every path leading here.
std::string AnimDiscoveryAccountant::randomRemovableHint() {
    return removableHints[platform_.random.range(1, static_cast<int>(removableHints.size())) - 1];
}

// Tried in order: the win dialog when all is found, a fresh hint just after a blink, a generic
// tip, a new hint when the old one has aged, and finally the same hint again.
std::optional<std::string> AnimDiscoveryAccountant::chooseHint() {
    if (allDiscovered() && onWinGame_) {
        onWinGame_(true);
        return std::nullopt;
    }
    // A press counts as help given, so the next blink is a full minute away; the time of the last
    // blink is kept for the test below.
    renewHintNotifyTimer();
    const double t = platform_.engine.now();
    const bool remain = !removableHints.empty();

    // With a blink at 60000, a press at 65000 forces a change, while one at 72000 follows the
    // ordinary rules.
    if (remain && lastShownRemovableHint && lastHintNotifyTime &&
        t - *lastHintNotifyTime < FORCE_NEW_HINT_WINDOW) {
        log("force new hint after highlight");
        // Another one whenever another one exists; with the last one left, that one.
        bool otherExists =
            std::any_of(removableHints.begin(), removableHints.end(),
                        [&](const std::string& h) { return h != lastShownRemovableHint; });
        std::string hint = randomRemovableHint();
        // Without otherExists this would never end when the shown hint is the only one left.
        while (otherExists && hint == lastShownRemovableHint)
            hint = randomRemovableHint();
        lastShownRemovableHint = hint;
        lastRemovableHintChangeTime = t;
        // One blink forces one change; further presses inside the window are treated normally.
        lastHintNotifyTime.reset();
        return hint;
    }
    // While a hint is already shown, half the presses bring a generic tip. If none is shown, the
    // draw is skipped and a removable hint follows.
    if (!remain || (lastShownRemovableHint && platform_.random.range(1, 2) == 2)) {
        log("show generic hint");
        return randomGenericHint();
    }
    // A hint chosen at 100000 is kept up to 160000 and redrawn after that. The redraw may pick the
    // same one, which then counts as new.
    if (t - lastRemovableHintChangeTime > NEW_HINT_AGE || !lastShownRemovableHint) {
        log("show new hint");
        lastShownRemovableHint = randomRemovableHint();
        lastRemovableHintChangeTime = t;
        return lastShownRemovableHint;
    }
    log("show same hint");
    return lastShownRemovableHint;
}

// When lessons are switched off, onClose still runs at once, so the caller's closing step happens
// either way.
void AnimDiscoveryAccountant::showHintAnimation(Callback onClose) {
    if (!showHintAnimations) {
        if (onClose)
            onClose();
        return;
    }
    isFirstHintAnimation = false;
    if (!hintAnimations.empty()) {
        // A shown lesson stays in the list and may come again; only discovering its interaction
        // removes it.
        const HintAnimation& chosen =
            hintAnimations[platform_.random.range(1, static_cast<int>(hintAnimations.size())) - 1];
        lesson_ = std::make_unique<HintLesson>(platform_, configuration_, hintDir(),
                                               HintLesson::Content{chosen.dataFile, chosen.textImg},
                                               [this, onClose] {
                                                   // Closing schedules the next lesson, provided the
                                                   // player still counts as a beginner.
                                                   renewHintAnimationNotifyTimer();
                                                   if (onClose)
                                                       onClose();
                                               });
        return;
    }
    // The lessons are used up: a last word, and no lesson is ever asked for again.
    lesson_ =
        std::make_unique<HintLesson>(platform_, configuration_, hintDir(),
                                     HintLesson::Content{"", CLOSING_LESSON_IMG}, [this, onClose] {
                                         // With this false, renewHintAnimationNotifyTimer returns
                                         // early, so no timer follows the closing message.
                                         showHintAnimations = false;
                                         if (onClose)
                                             onClose();
                                     });
}

std::optional<std::string> AnimDiscoveryAccountant::shownHintAnimation() const {
    // A closed lesson stays in lesson_ until it is replaced, so the pointer alone does not show
    // that one is open.
    if (!lesson_ || !lesson_->isOpen())
        return std::nullopt;
    return lesson_->shown();
}

}  // namespace dz
