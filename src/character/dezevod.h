#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "anim/vectmath.h"
#include "base/orientation_records.h"
#include "character/character_trace.h"
#include "platform/display.h"
#include "platform/subscription.h"

namespace dz {

class AnimDiscoveryAccountant;
class BannerAds;
class AudioController;
class Configuration;
class HappinessBar;
class OrientationController;
class Timeline;
struct Platform;

// The character: one class, its steps split into source files by concern.
class Dezevod : public OrientationListener {
  public:
    using Step = std::function<void()>;
    // The game's flag that no dialog or menu is open.
    using MenuEnabled = std::function<bool()>;

    // The idle steps of the random choice.
    enum IdleStep {
        Knock,
        Newspaper,
        ChewingGum,
        WalkLeft,
        WalkRight,
        Breathing,
        Quibby,
        Yawn,
        Nap
    };

    struct RefusableRecord {
        std::string name;
        double timestamp;
    };

    // `configuration` absent: the character makes and loads its own.
    Dezevod(Platform& platform, Group& layer, Configuration* configuration,
            OrientationController* orientationController, double happiness,
            HappinessBar* happinessBar, AnimDiscoveryAccountant* discoveryAccountant,
            AudioController* audioController, MenuEnabled menuBtnEnabled);
    ~Dezevod() override;
    Dezevod(const Dezevod&) = delete;
    Dezevod& operator=(const Dezevod&) = delete;

    // --- queries ---
    Point getCurrentPosition() const;
    bool containsPoint(double x, double y) const;
    bool containsPointAt(double x, double y, const std::string& layerName, double border = 0);
    // Walking: the second answer tells whether he faces the user's left.
    std::pair<bool, bool> isWalking() const;
    bool isInLoopState() const;
    bool allowForceWalk() const;
    bool allowCleanScreen() const { return allowForceWalk(); }
    bool isStrokingBelly() const;
    bool isFallingDown() const;
    const std::string& currentAnimation() const { return currentName_; }

    // --- commands ---
    void play();
    void stopAndPlayBreathing();
    void stopAndPlayWalk(bool toLeft);
    void recoverFromLoopState();
    void moveTo(double x, double y);
    void translate(double dx, double dy);
    void rotate(double angle) override;
    void rotateAt(double angle, double x, double y);
    void memoryWarning();
    void destroy();
    void setHappiness(double value);
    void playRefusable(const Step& step, const std::string& trickName, double happinessChange);

    // --- steps other parts of the character chain to ---
    Timeline& getTimeline(const std::string& id);
    void placeTimeline(Timeline& timeline, bool onGround);
    Timeline& switchToAnimation(const std::string& id, bool shown = true, bool onGround = true);
    void playBreathing();
    void playRandomAnimation();
    void walkTo(double target, const Step& onArrival, double tolerance = 0);
    void walkBackIntoVisibleArea(Timeline& timeline, const Step& followUp);
    // Visibility along the ground line: {left inside, right inside}.
    std::pair<bool, bool> isInVisibleArea(const Timeline& timeline) const;
    bool canMoveLeft(double dx, double dy) const;
    bool canMoveRight(double dx, double dy) const;
    void changeHappiness(double amount);
    void playComplainShort();
    void playComplainLong();
    void startOffended();
    void playOffendedComplain();
    void playOffendedTurnAround(const Step& followUp = {});
    void revertOffended();
    void playCry();
    void playQuibbyRefuse();
    void onHappinessIncreaseTimer();

    // Exit steps of the loop states, registered by the reactions and tricks that own them.
    void setLoopStateExit(const std::string& loopAnimation, Step exit);

    Configuration* configuration;
    OrientationController* orientationController;
    double happiness;
    HappinessBar* happinessBar;
    AnimDiscoveryAccountant* discoveryAccountant;
    AudioController* audioController;

    std::map<std::string, std::unique_ptr<Timeline>> timelines;
    Timeline* currentTimeline = nullptr;
    std::optional<int> lastAnimation;  // position of the idle step picked last
    std::string lastQuibbyAnimation;
    std::vector<DisplayPtr> fingerprintImages;
    std::vector<RefusableRecord> refusableAnimHistory;  // newest first
    // The punch series.
    int lastPunchFace = 2;
    double startPunchTimestamp = 0;
    Timeline* lastPunchTimeline = nullptr;
    bool isSamePunchTimeline = false;
    int punchCounter = 0;
    double dragStartTimestamp = 0;
    double eatStartTimestamp = 0;
    double sleepStartTimestamp = 0;
    Subscription happinessIncreaseTimer;
    Subscription revertOffendedTimer;

    bool isPlayReactionAnim = false;
    bool isEating = false;
    bool isSleeping = false;
    bool isShaking = false;
    bool isFallOnScreen = false;
    bool isHangFromScreen = false;
    bool isFallOnScreenMoving = false;
    bool isPlayingKendama = false;
    bool isMakeFat = false;
    bool isDisableMakeFatRaising = false;
    bool isConcerned = false;
    bool isCritical = false;
    bool isOffended = false;
    bool isAboutToOffended = false;
    bool isPunchShowReaction = false;

    // Reactions to touch
    bool allowPunch() const;
    // The common start of a punch or kick: false when the character does not take it.
    bool takeHit(double happinessChange);
    void stopAndPlayPunchFace();
    void stopAndPlayPunchStomach();
    void stopAndPlayKickFoot(bool leftLeg = true);
    void registerPunch(Timeline& animation);
    void playReactionAfterPunch();
    void applyPunchBannerRule();
    void stopAndPlayStrokeBelly();
    void stopAndPlayStartPressFlat(bool reversed);
    void stopAndPlayPressFlat();
    void stopAndPlayStartStretch(bool reversed);
    void stopAndPlayStretch();
    void stopAndPlayStretchLoop();
    void stopAndPlayMakeThin();
    void stopAndPlayMakeFat();
    void stopAndPlayStartDragFromHair();
    void stopAndPlayStopDragFromHair();
    void stopAndPlayThrowDragFromHair(double speed, Vect throwVector);
    void stopAndPlayStartDragFromShirt(bool toRight);
    void stopAndPlayStopDragFromShirt();
    void stopAndPlayThrowDragFromShirt(double speed, Vect throwVector);
    void stopAndPlayStartFart();
    void stopAndPlayFart();
    void fingerprintAdded();
    void playCleanScreen();
    // The sequel banner shown after long punch series; set by the game.
    BannerAds* bannerAds = nullptr;
    Subscription throwOutTimer;
    // End of the reactions to touch

    void log(const std::string&) {}

  private:
    void runIdleStep(int step);
    void playKnock();
    void playNewspaper();
    void playChewingGum();
    void playQuibby();
    void playQuibbyLaugh();
    void playYawn();
    void playNap();
    // A chain of animations, each played the given number of times, then `last`.
    void playChain(std::vector<std::pair<const char*, int>> chain, Step last);
    void walkLeft() { walkSide(true); }
    void walkRight() { walkSide(false); }
    void walkSide(bool toLeft);
    using BorderTest = bool (Dezevod::*)(double, double) const;
    void walkSteps(double stepSize, Vect direction, BorderTest test, Step follower);
    void turnAndGoOn(const Step& follower);
    bool glassNeedsCleaning() const;
    void playOffendedLoop();
    void reseed();
    double now() const;
    const OrientationRecord* orientation() const;
    // Reactions to touch
    void stopCurrent();
    void startDrag(const char* loopId, double mirror);
    void stopDrag(const char* endId, double mirror);
    void throwDrag(const char* loopId, Vect throwVector);
    void playThrowOutFlight();
    void walkBackIn();
    void playStrokeStep();
    void playFatFloat(Timeline& loop);
    void wipeFingerprints();
    // End of the reactions to touch

    Platform& platform_;
    Group& layer_;
    MenuEnabled menuBtnEnabled_;
    std::unique_ptr<Configuration> ownConfiguration_;
    std::map<std::string, Step> loopExits_;
    std::string currentName_;
    CharacterTrace trace_;
};

// Clears the record of the current punch series.
void resetPunchData(Dezevod& dezevod);

std::unique_ptr<Dezevod> newDezevod(Platform& platform, Group& layer, Configuration* configuration,
                                    OrientationController* orientationController, double happiness,
                                    HappinessBar* happinessBar,
                                    AnimDiscoveryAccountant* discoveryAccountant,
                                    AudioController* audioController,
                                    Dezevod::MenuEnabled menuBtnEnabled);

}  // namespace dz
