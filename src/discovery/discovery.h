#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "base/orientation_records.h"
#include "platform/display.h"
#include "platform/subscription.h"

namespace dz {

class Configuration;
class HintLesson;
struct Platform;

// The keys of the two interactions that several animations count as.
inline constexpr const char* SHAKING_GROUP = "anim_shaking_short_long";
inline constexpr const char* DANCING_GROUP = "anim_dancing_slow_quick";

// The record of the interactions the player has found: coins on the control panel, the
// background unlocks, the win, and the progress file "save.dat". It also helps with what is
// left: the hint the hint button shows, the minute blink of that button, and the lessons for
// beginners.
class AnimDiscoveryAccountant : public OrientationListener {
  public:
    using Callback = std::function<void()>;
    using WinCallback = std::function<void(bool force)>;

    struct Entry {
        std::map<std::string, std::string> localizedNames;  // language code to name
        std::string hintImg;                                // empty: none
    };
    // One row of the table of discoverable interactions.
    struct Discoverable {
        const char* name;
        const char* en;
        const char* zh;
        const char* hintImg;
    };
    // A lesson: the interaction it teaches, its animation data file and its text picture.
    struct HintAnimation {
        std::string animation;
        std::string dataFile;
        std::string textImg;
    };

    AnimDiscoveryAccountant(Platform& platform, Group& controlPanel, Configuration& configuration,
                            std::string userPrefLang, Callback onHintNotify = {},
                            WinCallback onWinGame = {}, Callback onBackgroundUnlocked = {},
                            Callback onHintAnimation = {});
    ~AnimDiscoveryAccountant() override;
    AnimDiscoveryAccountant(const AnimDiscoveryAccountant&) = delete;
    AnimDiscoveryAccountant& operator=(const AnimDiscoveryAccountant&) = delete;

    // The report of an animation start; `restoring` while the progress file is read.
    void playAnimation(const std::string& animationName, bool restoring = false);
    int getDiscoveredCount() const { return discoveredCount; }
    std::optional<std::string> getLastDiscoveredAnimLocalizedName() const;
    void showBalloon(double x, double y);

    void saveState(double runTime);
    double loadState();
    void purgeState();
    void reset(Callback onDone);

    void rotate(double degrees) override;
    void destroy();
    void log(const std::string& text);

    // --- hints ---
    void renewHintNotifyTimer();
    void renewHintAnimationNotifyTimer();
    void activateHintAnimationNotifyTimerIfNotStarted();
    void cancelHintAnimationNotifyTimer();
    // The hint button: the picture to show, from the hint language folder, chosen by the rules
    // of freshness. Nothing when everything is discovered and the win dialog shows again instead.
    std::optional<std::string> chooseHint();
    // One of the tips that are never used up.
    std::string randomGenericHint();
    // The language folder of the hint pictures ("en", "it", "jp" or "zh"), under `HINTS_DIR`.
    std::string hintLanguageFolder() const;
    // The lesson dialog; `onClose` is called once when it closes.
    void showHintAnimation(Callback onClose);
    // The open lesson's data file, "hints4.png" for the closing message, or nothing.
    std::optional<std::string> shownHintAnimation() const;
    // Bracket every dialog: the hint timers stop and start again.
    void suspend();
    void resume();
    bool allDiscovered() const { return discoveredCount >= maxDiscoverable; }

    // The animations that count as another one's interaction.
    static std::optional<std::string> groupOf(const std::string& animationName);
    static const std::vector<Discoverable>& table();

    std::map<std::string, Entry> discoverable;
    std::vector<std::string> registrationOrder;
    int maxDiscoverable = 0;
    std::map<std::string, bool> discovered;
    int discoveredCount = 0;
    std::optional<std::string> lastDiscoveredAnim;
    std::vector<std::shared_ptr<Picture>> progressMarker;  // in row order; null when missing
    int progressMarkerIndex = 1;
    std::shared_ptr<Picture> balloonImg;
    std::map<int, std::shared_ptr<Picture>> balloonOkImgList;
    int lastBalloonOkImgIndex = 0;
    Subscription balloonTransition, balloonOkTransition;
    double rotation = 0;
    double lastDiscoverableAnimPlayTime = 0;

    std::vector<std::string> removableHints;
    std::vector<HintAnimation> hintAnimations;
    Subscription hintNotifyTimer;
    std::optional<double> lastHintNotifyTime;
    std::optional<std::string> lastShownRemovableHint;
    double lastRemovableHintChangeTime = 0;
    // Set from its start until it is renewed or cancelled, also after it fired.
    Subscription hintAnimationNotifyTimer;
    bool hintAnimationNotifyTimerSet = false;
    bool showHintAnimations = true;
    bool isFirstHintAnimation = true;

  private:
    struct Aura {
        ~Aura() {
            if (picture)
                picture->removeSelf();
        }
        std::shared_ptr<Picture> picture;
        Subscription fade;
        int fadesLeft = 0;
    };

    void init();
    // False when the entry breaks the table's rules; the program then ends.
    bool registerDiscoverable(const char* name, const std::map<std::string, std::string>& names,
                              const char* hintImg);
    void fatal(const std::string& text);
    Point coinCentre(int index) const;  // index from 1
    void setCoin(int index, const char* picture);
    std::shared_ptr<Picture> loadCentred(const std::string& name, double cx, double cy);
    void showAura(Point coin);
    void fadeAura(Aura& aura, double delay);
    void unlock(int count);
    void later(Callback callback);
    void copyHintLists();
    // What a discovery takes off the hint lists.
    void removeHintsOf(const std::string& name, const Entry& entry);
    std::string randomRemovableHint();
    std::string hintDir() const;

    Platform& platform_;
    Group& controlPanel_;
    Configuration& configuration_;
    std::string userPrefLang_;
    Callback onHintNotify_;
    WinCallback onWinGame_;
    Callback onBackgroundUnlocked_;
    Callback onHintAnimation_;
    std::vector<std::unique_ptr<Aura>> auras_;
    std::vector<Subscription> delayed_;
    std::vector<Subscription> resetTimers_;
    std::unique_ptr<HintLesson> lesson_;
};

std::unique_ptr<AnimDiscoveryAccountant> newAnimDiscoveryAccountant(
    Platform& platform, Group& controlPanel, Configuration& configuration, std::string userPrefLang,
    AnimDiscoveryAccountant::Callback onHintNotify = {},
    AnimDiscoveryAccountant::WinCallback onWinGame = {},
    AnimDiscoveryAccountant::Callback onBackgroundUnlocked = {},
    AnimDiscoveryAccountant::Callback onHintAnimation = {});

}  // namespace dz
