#pragma once

#include <array>
#include <functional>
#include <memory>
#include <optional>

#include "base/orientation_records.h"
#include "platform/display.h"
#include "platform/subscription.h"

namespace dz {

class Configuration;
struct Platform;

// The clock of noon and midnight: from 11:55 and 23:55 a blinking countdown, one picture a
// minute, with a tick; at 12:00 and 0:00 a sixth picture with a cuckoo, which a quick tap turns
// into lunch or bed time. It reads the wall clock, and writes nothing to the console.
class ClockHandler : public OrientationListener {
  public:
    // What a tap on the full-hour picture starts; the game binds them to the character.
    struct Routine {
        std::function<void()> eat;
        std::function<void()> sleepNight;
    };
    // Whether the world takes input: false while a dialog covers it.
    using InputEnabled = std::function<bool()>;

    static constexpr int PICTURE_COUNT = 6;

    ClockHandler(Platform& platform, Group& clockLayer, Configuration& configuration,
                 Routine routine, InputEnabled inputEnabled);
    ~ClockHandler() override;
    ClockHandler(const ClockHandler&) = delete;
    ClockHandler& operator=(const ClockHandler&) = delete;

    void rotate(double degrees) override;
    void suspend();
    void resume();
    void destroy();

    // The picture shown, 1 to 6; 0 when none is.
    int shownPicture() const;
    bool isWatching() const { return frameStep_.active(); }
    bool isCheckPending() const { return checkClockTimer_.active(); }
    bool picturesLoaded() const { return loaded_; }
    const Group& group() const { return *group_; }

  private:
    void checkTime();
    void scheduleCheck(double delayMs);
    void loadPictures();
    void releasePictures();
    void attach();
    void onFrame();
    // Shows picture `number` in place of the current one, blinking with its timing.
    void showPicture(int number, const char* sound);
    void blink();
    void endEvent(double nextCheckMs);
    void playSound(const char* name);
    bool onTouch(const TouchEvent& event);

    Platform& platform_;
    Configuration& configuration_;
    Routine routine_;
    InputEnabled inputEnabled_;
    std::shared_ptr<Group> group_;
    std::array<std::shared_ptr<Picture>, PICTURE_COUNT> clockImages_;
    bool loaded_ = false;
    int currentClockImg_ = 0;
    Subscription currentTween_;
    double flashOutDelay_ = 400;
    double flashInOutTime_ = 150;
    double tapStartTime_ = 0;
    // The finger that went down on the full-hour picture, until it lifts.
    std::optional<int> tapFinger_;
    double rotation_ = 0;
    Subscription checkClockTimer_;
    Subscription frameStep_;
    Subscription tapListener_;
};

std::unique_ptr<ClockHandler> newClockHandler(Platform& platform, Group& clockLayer,
                                              Configuration& configuration,
                                              ClockHandler::Routine routine,
                                              ClockHandler::InputEnabled inputEnabled);

}  // namespace dz
