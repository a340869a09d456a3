#pragma once

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "anim/vectmath.h"
#include "base/globals.h"
#include "base/orientation_records.h"
#include "character/character_trace.h"
#include "input/motion_character.h"
#include "input/touch_character.h"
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
class Dezevod : public MotionCharacter, public TouchCharacter {
  public:
    using Step = std::function<void()>;
    // The game's flag that no dialog or menu is open.
    using MenuEnabled = std::function<bool()>;

    // What the character works with; none of it is owned by him.
    struct Dependencies {
        Platform& platform;
        Group& layer;
        Configuration& configuration;
        OrientationController& orientationController;
        HappinessBar& happinessBar;
        AnimDiscoveryAccountant& discoveryAccountant;
        AudioController& audioController;
        MenuEnabled menuBtnEnabled;
        double happiness = DEFAULT_HAPPINESS;
        // The sequel banner shown after long punch series; none where no banner can show.
        BannerAds* bannerAds = nullptr;
        // The scenery layer that the light-off cover lies on; without one it lies under him.
        Group* sceneryLayer = nullptr;
    };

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

    // The record of the current punch series.
    struct PunchSeries {
        double startPunchTimestamp = 0;
        const Timeline* lastPunchTimeline = nullptr;
        bool isSamePunchTimeline = false;
        int punchCounter = 0;
    };

    explicit Dezevod(Dependencies dependencies);
    ~Dezevod() override;
    Dezevod(const Dezevod&) = delete;
    Dezevod& operator=(const Dezevod&) = delete;

    // --- queries ---
    double happiness() const { return happiness_; }
    bool isPlayReactionAnim() const override { return isPlayReactionAnim_; }
    bool isEating() const override { return isEating_; }
    bool isSleeping() const override { return isSleeping_; }
    bool isShaking() const override { return isShaking_; }
    bool isFallOnScreen() const override { return isFallOnScreen_; }
    bool isHangFromScreen() const override { return isHangFromScreen_; }
    bool isFallOnScreenMoving() const override { return isFallOnScreenMoving_; }
    bool isPlayingKendama() const override { return isPlayingKendama_; }
    bool isMakeFat() const override { return isMakeFat_; }
    bool isDisableMakeFatRaising() const { return isDisableMakeFatRaising_; }
    bool isConcerned() const { return isConcerned_; }
    bool isCritical() const { return isCritical_; }
    bool isOffended() const override { return isOffended_; }
    bool isAboutToOffended() const override { return isAboutToOffended_; }
    bool isPunchShowReaction() const { return isPunchShowReaction_; }
    // The dark cover while the light is off, or none.
    const std::shared_ptr<RectShape>& turnOffLightDarkBg() const { return turnOffLightDarkBg_; }

    Point getCurrentPosition() const override;
    bool containsPoint(double x, double y) const override;
    bool containsPointAt(double x, double y, const std::string& layerName, double border) override;
    std::pair<bool, bool> isWalking() const override;
    bool isInLoopState() const override;
    bool allowForceWalk() const override;
    bool allowCleanScreen() const { return allowForceWalk(); }
    bool isStrokingBelly() const;
    bool isFallingDown() const;
    bool isMirrored() const override;
    // The animation that is shown, by identifier; empty before the first step.
    const std::string& currentAnimation() const { return currentName_; }
    const Timeline* currentTimeline() const { return currentTimeline_; }
    Timeline* currentTimeline() { return currentTimeline_; }
    // Every animation loaded so far, by identifier.
    const std::map<std::string, std::unique_ptr<Timeline>>& timelines() const { return timelines_; }
    // The pictures on the glass, oldest first.
    const std::vector<DisplayPtr>& fingerprintImages() const { return fingerprintImages_; }
    const PunchSeries& punchSeries() const { return punchSeries_; }
    // The idle step the random choice picked last, and the naughty animation played last.
    std::optional<IdleStep> lastAnimation() const { return lastAnimation_; }
    const std::string& lastQuibbyAnimation() const { return lastQuibbyAnimation_; }

    // --- commands ---
    void play();
    void stopAndPlayBreathing() override;
    void stopAndPlayWalk(bool toLeft) override;
    void recoverFromLoopState() override;
    void moveTo(double x, double y) override;
    void translate(double dx, double dy);
    void rotate(double angle) override;
    void rotateAt(double angle, double x, double y);
    void memoryWarning();
    void destroy();
    void setHappiness(double value);
    void playRefusable(const Step& step, const std::string& trickName, double happinessChange);
    void disableMakeFatRaising() override { isDisableMakeFatRaising_ = true; }
    void enableMakeFatRaising() override { isDisableMakeFatRaising_ = false; }
    void addFingerprint(DisplayPtr print) override;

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

    // Reactions to touch
    bool allowPunch() const;
    // The common start of a punch or kick: false when the character does not take it.
    bool takeHit(double happinessChange);
    void stopAndPlayPunchFace() override;
    void stopAndPlayPunchStomach() override;
    void stopAndPlayKickFoot(bool leftLeg) override;
    void registerPunch(Timeline& animation);
    void playReactionAfterPunch();
    void applyPunchBannerRule();
    void stopAndPlayStrokeBelly() override;
    void stopAndPlayStartPressFlat(bool reversed) override;
    void stopAndPlayPressFlat() override;
    void stopAndPlayStartStretch(bool reversed) override;
    void stopAndPlayStretch() override;
    void stopAndPlayStretchLoop() override;
    void stopAndPlayMakeThin() override;
    void stopAndPlayMakeFat() override;
    void stopAndPlayStartDragFromHair() override;
    void stopAndPlayStopDragFromHair() override;
    void stopAndPlayThrowDragFromHair(double speed, Vect throwVector) override;
    void stopAndPlayStartDragFromShirt(bool toRight) override;
    void stopAndPlayStopDragFromShirt() override;
    void stopAndPlayThrowDragFromShirt(double speed, Vect throwVector) override;
    void stopAndPlayStartFart() override;
    void stopAndPlayFart() override;
    void playCleanScreen();
    // End of the reactions to touch

    // Screen edge and motion
    void setFallOnScreen(bool on) override { isFallOnScreen_ = on; }
    void setHangFromScreen(bool on) override { isHangFromScreen_ = on; }
    void clearPlayingKendama() override { isPlayingKendama_ = false; }
    void stopAndPlayFallDown() override;
    void stopAndPlayTumble(bool mirrored) override;
    void stopAndPlayFallOnScreen() override;
    void stopAndPlayFallOnScreenMoveLeft() override;
    void stopAndPlayFallOnScreenMoveRight() override;
    void stopAndPlayLeaveAfterFallOnScreen() override;
    void stopAndPlayHangFromScreen() override;
    void stopAndPlayTouchHangFromScreen();
    void stopAndPlayHangFromScreenMoveLeft() override;
    void stopAndPlayHangFromScreenMoveRight() override;
    void stopAndPlayLeaveAfterHangFromScreen() override;
    void stopAndPlayShaking() override;
    void stopAndPlayNausea() override;
    void stopAndPlayDizzy() override;
    // End of the screen edge and motion

    // Daily routine: lunch at noon and the night at midnight, started by a tap on the clock.
    void stopAndPlayEat();
    void stopAndPlaySleepNight();
    // The clock's mark right after its call, also when a sulk kept him from going; the next
    // breathing clears it.
    void setEating() { isEating_ = true; }
    void setSleeping() { isSleeping_ = true; }
    // A double tap on him during a bite of the meal, or during a breath of the night.
    void stopAndPlayEatBurp();
    void stopAndPlaySleepNightSnore();
    // What shaking starts while he eats or sleeps: at once, in any step of the routine.
    void playEatBurp();
    void playSleepNightSnore();
    // End of the daily routine

    // Tricks and performances
    void stopAndPlayMoonDance();
    void stopAndPlayKiss() override;
    void stopAndPlayRain() override;
    void stopAndPlayTurnOffLight();
    void stopAndPlayCircle(bool toRight);
    void stopAndPlayDanceFast();
    void stopAndPlayDanceSlow();
    void stopAndPlayHandstand(bool clockwise) override;
    void stopAndPlayKendama();
    void stopAndPlayTarzan();
    // End of the tricks and performances

  private:
    friend void resetPunchData(Dezevod& dezevod);
    // Tests set the flags that the clock and the screen-edge states write.
    friend struct DezevodProbe;

    void runIdleStep(int step);
    void playQuibby();
    void playQuibbyLaugh();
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
    bool sulksWithoutEnd() const;
    void reseed();
    double now() const;
    // Reactions to touch
    void stopCurrent();
    void startDrag(const char* loopId, double mirror);
    void stopDrag(const char* endId, double mirror);
    void throwDrag(const char* loopId, Vect throwVector);
    void playThrowOutFlight();
    void walkBackIn();
    void playStrokeStep();
    void playFatFloat(Timeline& loop);
    // Cleans the glass if enough prints have gathered.
    void fingerprintAdded();
    void wipeFingerprints();
    // End of the reactions to touch
    // Screen edge and motion
    void playLyingOnScreen();
    void slideOnScreen(Vect direction);
    // Hanging from the top-left corner; `mirror` turns him to face a side, none keeps his way.
    void playHanging(std::optional<double> mirror = {});
    void walkHanging(double mirror);
    struct Sway;
    void playSwayPass(bool mirrored, const std::shared_ptr<Sway>& sway);
    void playNauseaPass(Timeline& nausea, int flipsLeft);
    void breatheOrSulk();
    // End of the screen edge and motion

    // Daily routine
    void playEatingStep();
    void playSleepingStep();
    // End of the daily routine

    // Tricks and performances
    // One animation of a trick: `mirror` set overrides the mirroring it had.
    struct TrickStep {
        TrickStep(const char* id, int loops, bool reversed = false,
                  std::optional<double> mirror = {}, std::function<void(Timeline&)> frame = {})
            : id(id), loops(loops), reversed(reversed), mirror(mirror), frame(std::move(frame)) {}
        const char* id;
        int loops;
        bool reversed;
        std::optional<double> mirror;
        std::function<void(Timeline&)> frame;
    };
    // What a chain started (a cover, a looping sound, a lock), undone once he leaves it.
    struct ChainGuard {
        std::vector<std::string> chain;
        Step onLeave;
    };
    void playTrickChain(std::vector<TrickStep> chain, Step last);
    void guardChain(const std::string& name, std::vector<std::string> chain, Step onLeave);
    // Called on every switch: runs the guards of the chains `nextAnimation` is not part of.
    void leaveChains(const std::string& nextAnimation);
    void playRain();
    void endTurnOffLight();
    void removeDarkCover();
    void playCircle(bool toRight);
    void rollCircle(Timeline& loop, bool toRight);
    void stopCircle();
    void playKendama();
    void playSwing();
    // End of the tricks and performances

    Platform& platform_;
    Group& layer_;
    Configuration& configuration_;
    OrientationController& orientationController_;
    HappinessBar& happinessBar_;
    AnimDiscoveryAccountant& discoveryAccountant_;
    AudioController& audioController_;
    MenuEnabled menuBtnEnabled_;
    BannerAds* bannerAds_;
    Group* sceneryLayer_;

    double happiness_;
    std::map<std::string, std::unique_ptr<Timeline>> timelines_;
    Timeline* currentTimeline_ = nullptr;
    std::string currentName_;
    std::map<std::string, Step> loopExits_;
    std::optional<IdleStep> lastAnimation_;
    std::string lastQuibbyAnimation_;
    std::vector<DisplayPtr> fingerprintImages_;
    std::vector<RefusableRecord> refusableAnimHistory_;  // newest first
    int lastPunchFace_ = 2;
    PunchSeries punchSeries_;
    double dragStartTimestamp_ = 0;
    double eatStartTimestamp_ = 0;
    double sleepStartTimestamp_ = 0;
    Subscription happinessIncreaseTimer_;
    Subscription revertOffendedTimer_;
    Subscription throwOutTimer_;
    std::shared_ptr<RectShape> turnOffLightDarkBg_;
    std::map<std::string, ChainGuard> chainGuards_;

    bool isPlayReactionAnim_ = false;
    bool isEating_ = false;
    bool isSleeping_ = false;
    bool isShaking_ = false;
    bool isFallOnScreen_ = false;
    bool isHangFromScreen_ = false;
    bool isFallOnScreenMoving_ = false;
    bool isPlayingKendama_ = false;
    bool isMakeFat_ = false;
    bool isDisableMakeFatRaising_ = false;
    bool isConcerned_ = false;
    bool isCritical_ = false;
    bool isOffended_ = false;
    bool isAboutToOffended_ = false;
    bool isPunchShowReaction_ = false;
    CharacterTrace trace_;
};

// Clears the record of the current punch series.
void resetPunchData(Dezevod& dezevod);

std::unique_ptr<Dezevod> newDezevod(Dezevod::Dependencies dependencies);

}  // namespace dz
