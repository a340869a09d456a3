#include "scenery/clockhandler.h"

#include <string>

#include "anim/audioctrl.h"
#include "base/configuration.h"
#include "base/globals.h"
#include "platform/platform.h"

namespace dz {

namespace {

constexpr double CHECK_INTERVAL_MS = 60000;
// After the frame step finds itself outside every window, during minute 54 mostly.
constexpr double RECHECK_DELAY_MS = 5000;
constexpr int WATCH_FROM_MINUTE = 54;  // one before the countdown, so the step runs when it begins
constexpr int LAST_CUCKOO_MINUTE = 0;
constexpr double TAP_MAX_MS = 100;
constexpr double PAUSE_UNIT_MS = 400;
constexpr double FADE_UNIT_MS = 150;
constexpr int TICK_BEFORE_SECOND = 50;
constexpr int REPEATS = 3;  // four plays in all
constexpr const char* TICK = "clock_tic_tac";
constexpr const char* CUCKOO = "clock_cuckoo";
// The group sits at (10, 30) of the world and turns about the world's centre.
constexpr Point ORIGIN{10, 30};

bool isCountdownHour(int hour) {
    return hour == 11 || hour == 23;
}

bool isEventHour(int hour) {
    return hour == 12 || hour == 0;
}

}  // namespace

ClockHandler::ClockHandler(Platform& platform, Group& clockLayer, Configuration& configuration,
                           Routine routine, InputEnabled inputEnabled)
    : platform_(platform),
      configuration_(configuration),
      routine_(std::move(routine)),
      inputEnabled_(std::move(inputEnabled)),
      group_(newGroup(clockLayer)) {
    group_->pivotX = CENTER.x - ORIGIN.x;
    group_->pivotY = CENTER.y - ORIGIN.y;
    group_->setPosition(CENTER.x, CENTER.y);
    checkTime();
}

ClockHandler::~ClockHandler() {
    destroy();
}

std::unique_ptr<ClockHandler> newClockHandler(Platform& platform, Group& clockLayer,
                                              Configuration& configuration,
                                              ClockHandler::Routine routine,
                                              ClockHandler::InputEnabled inputEnabled) {
    return std::make_unique<ClockHandler>(platform, clockLayer, configuration, std::move(routine),
                                          std::move(inputEnabled));
}

int ClockHandler::shownPicture() const {
    return currentClockImg_;
}

void ClockHandler::rotate(double degrees) {
    // Unloaded, the turn waits for the pictures; the group keeps it once they are gone again.
    if (loaded_)
        group_->rotation += degrees;
    else
        rotation_ += degrees;
}

void ClockHandler::suspend() {
    currentTween_.cancel();
    checkClockTimer_.cancel();
}

void ClockHandler::resume() {
    checkTime();
}

void ClockHandler::destroy() {
    frameStep_.cancel();
    suspend();
    releasePictures();
    group_->removeSelf();
    routine_ = {};
    inputEnabled_ = {};
}

void ClockHandler::checkTime() {
    LocalTime t = platform_.clock.localTime();
    bool watch = (isCountdownHour(t.hour) && t.minute >= WATCH_FROM_MINUTE) ||
                 (isEventHour(t.hour) && t.minute <= LAST_CUCKOO_MINUTE);
    if (watch) {
        loadPictures();
        attach();
    } else {
        scheduleCheck(CHECK_INTERVAL_MS);
    }
}

void ClockHandler::scheduleCheck(double delayMs) {
    // One check at a time: the new one replaces a pending one.
    checkClockTimer_ = platform_.engine.after(delayMs, [this] { checkTime(); });
}

void ClockHandler::loadPictures() {
    if (loaded_)
        return;
    for (int i = 0; i < PICTURE_COUNT; ++i) {
        std::string name = std::string(UI_PIC_DIR) + "clock" + std::to_string(i + 1) + ".png";
        auto picture = platform_.pictures.load(platform_.files.assetPath(name));
        if (picture) {
            picture->isVisible = false;
            group_->insert(picture);
        }
        clockImages_[i] = std::move(picture);
    }
    loaded_ = true;
    if (rotation_ != 0) {
        group_->rotation += rotation_;
        rotation_ = 0;
    }
}

void ClockHandler::releasePictures() {
    tapListener_.cancel();
    for (auto& picture : clockImages_) {
        if (picture)
            picture->removeSelf();
        picture.reset();
    }
    loaded_ = false;
    currentClockImg_ = 0;
    tapStartTime_ = 0;
    tapFinger_.reset();
}

void ClockHandler::attach() {
    if (frameStep_.active())
        return;
    checkClockTimer_.cancel();
    frameStep_ = platform_.engine.onFrame([this](double) { onFrame(); });
}

void ClockHandler::onFrame() {
    LocalTime t = platform_.clock.localTime();
    if (isCountdownHour(t.hour) && t.minute > WATCH_FROM_MINUTE) {
        int number = t.minute - WATCH_FROM_MINUTE;
        if (currentClockImg_ != number)
            showPicture(number, t.second < TICK_BEFORE_SECOND ? TICK : nullptr);
    } else if (isEventHour(t.hour) && t.minute <= LAST_CUCKOO_MINUTE) {
        if (currentClockImg_ != PICTURE_COUNT)
            showPicture(PICTURE_COUNT, CUCKOO);
    } else if (isEventHour(t.hour)) {
        endEvent(CHECK_INTERVAL_MS);
    } else {
        // Also after a suspension across a whole window: the last picture must not stay.
        endEvent(RECHECK_DELAY_MS);
    }
}

void ClockHandler::showPicture(int number, const char* sound) {
    currentTween_.cancel();
    if (currentClockImg_ > 0 && clockImages_[currentClockImg_ - 1])
        clockImages_[currentClockImg_ - 1]->isVisible = false;
    currentClockImg_ = number;
    const auto& picture = clockImages_[number - 1];
    if (picture) {
        picture->isVisible = true;
        if (number == PICTURE_COUNT)
            tapListener_ =
                picture->addTouchListener([this](const TouchEvent& e) { return onTouch(e); });
    }
    flashOutDelay_ = (PICTURE_COUNT + 1 - number) * PAUSE_UNIT_MS;
    flashInOutTime_ = (PICTURE_COUNT + 1 - number) * FADE_UNIT_MS;
    if (sound)
        playSound(sound);
    blink();
}

void ClockHandler::blink() {
    if (currentClockImg_ == 0 || !clockImages_[currentClockImg_ - 1])
        return;
    std::shared_ptr<Picture> picture = clockImages_[currentClockImg_ - 1];
    currentTween_ = platform_.engine.tween(
        picture, {.time = flashInOutTime_,
                  .delay = flashOutDelay_,
                  .alpha = 0,
                  .onComplete = [this, picture] {
                      currentTween_ = platform_.engine.tween(
                          picture,
                          {.time = flashInOutTime_, .alpha = 1, .onComplete = [this] { blink(); }});
                  }});
}

void ClockHandler::endEvent(double nextCheckMs) {
    frameStep_.cancel();
    currentTween_.cancel();
    releasePictures();
    scheduleCheck(nextCheckMs);
}

void ClockHandler::playSound(const char* name) {
    if (!configuration_.soundfx)
        return;
    AudioMixer& mixer = platform_.mixer;
    AudioMixer::SoundId sound =
        mixer.loadSound(platform_.files.assetPath(std::string(SOUND_DIR) + name + ".wav"));
    if (!sound)
        return;
    // Released by its end, also one that comes after the clock is gone: the mixer lives on.
    if (!mixer.play(sound, clockChannel(mixer), REPEATS,
                    [&mixer, sound](int, bool) { mixer.release(sound); })) {
        mixer.release(sound);
        return;
    }
    platform_.trace.event("sound", std::string(name) + " id=nil");
}

bool ClockHandler::onTouch(const TouchEvent& e) {
    // Under a dialog the picture still lies on top of the world: it must not start a meal there.
    if (!inputEnabled_ || !inputEnabled_())
        return false;
    double now = platform_.engine.now();
    if (e.phase == TouchPhase::Began) {
        tapStartTime_ = now;
        tapFinger_ = e.id;
        return true;
    }
    // A finger that went down in the world, while the picture was faded out, goes on there:
    // taking its lift would leave the world with a finger that never lifts.
    if (tapFinger_ != e.id)
        return false;
    if (e.phase == TouchPhase::Moved)
        return true;
    tapFinger_.reset();
    if (e.phase == TouchPhase::Ended) {
        if (now - tapStartTime_ > TAP_MAX_MS) {
            tapStartTime_ = 0;
            return true;
        }
        endEvent(CHECK_INTERVAL_MS);
        int hour = platform_.clock.localTime().hour;
        if (hour == 12 && routine_.eat)
            routine_.eat();
        else if (hour == 0 && routine_.sleepNight)
            routine_.sleepNight();
    }
    return true;
}

}  // namespace dz
