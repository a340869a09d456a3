/*
 * Holds the character's central state: the cache of loaded animations, which one is current, and
 * the start and end of his life. Steps go through one switching method, which fetches the
 * animation from the cache or loads it, places it relative to the old one, swaps the two and
 * reports the change, leaving it to the caller to play it. World turns are applied to the whole
 * cache, and newly loaded animations are turned to match, so any of them can become current at any
 * time.
 */
#include <algorithm>
#include <array>
#include <cstring>

#include "anim/anim_timeline.h"
#include "anim/animdata.h"
#include "base/animation_ids.h"
#include "base/globals.h"
#include "character/character_constants.h"
#include "character/character_trace.h"
#include "character/dezevod.h"
#include "discovery/discovery.h"
#include "input/orientation.h"
#include "platform/platform.h"

namespace dz {

namespace {

// A step that adds a loop state needs its animation listed here as well as an exit registered;
// without the entry here, recovery returns before it looks for the exit.
constexpr std::array<const char*, 6> LOOP_STATE_ANIMS = {
    PRESS_FLAT_LOOP_FRONT, STRETCH_LOOP_FRONT,  CIRCLE_LOOP_SIDE,
    MAKE_THIN_LOOP_FRONT,  MAKE_FAT_LOOP_FRONT, TURN_OFF_LIGHT_WALK_SIDE};

constexpr std::array<const char*, 5> FORCE_WALK_ANIMS = {
    BREATHE_FRONT, BREATHE_CONCERNED_FRONT, BREATHE_ANNOYED_FRONT, CHEW_GUM_FRONT, YAWN_LOOP_FRONT};

template <std::size_t N>
bool isOneOf(const std::string& name, const std::array<const char*, N>& list) {
    // The left side is a std::string, so this compares the text and not the pointers.
    return std::any_of(list.begin(), list.end(), [&](const char* id) { return name == id; });
}

}  // namespace

// Nothing is loaded or shown here; that begins with play(). The references are kept, not copied,
// and the trace must still exist at destruction because destroy() flushes into it.
Dezevod::Dezevod(Dependencies d)
    : platform_(d.platform),
      layer_(d.layer),
      configuration_(d.configuration),
      orientationController_(d.orientationController),
      happinessBar_(d.happinessBar),
      discoveryAccountant_(d.discoveryAccountant),
      audioController_(d.audioController),
      menuBtnEnabled_(std::move(d.menuBtnEnabled)),
      bannerAds_(d.bannerAds),
      sceneryLayer_(d.sceneryLayer),
      happiness_(d.happiness),
      trace_(d.platform) {}

Dezevod::~Dezevod() {
    destroy();
}

std::unique_ptr<Dezevod> newDezevod(Dezevod::Dependencies dependencies) {
    return std::make_unique<Dezevod>(std::move(dependencies));
}

double Dezevod::now() const {
    return platform_.engine.now();
}

void Dezevod::reseed() {
    // The seed has a resolution of one second, so two calls within the same second restart the
    // same random sequence.
    platform_.random.seed(static_cast<std::uint32_t>(platform_.clock.epochSeconds()));
}

// Loads an animation on first use and afterwards returns the cached one. The reference stays valid
// until destroy(), even when more animations are added, because the map holds pointers. Fetching
// alone does not show the animation or make it current.
Timeline& Dezevod::getTimeline(const std::string& id) {
    auto found = timelines_.find(id);
    if (found != timelines_.end())
        return *found->second;
    AnimData data = readAnimDataFile(
        platform_, platform_.files.assetPath(std::string(ANIM_DATA_DIR) + id + ".data"));
    std::unique_ptr<Timeline> timeline = std::move(data.timeline);
    if (!timeline) {
        // A broken asset set: an empty one-frame animation keeps the chains going.
        timeline = newTimeline(platform_, id);
        timeline->lastFrame = 1;
    }
    timeline->setAudioController(&audioController_);
    timeline->setConfiguration(&configuration_);
    layer_.insert(timeline->group);
    timeline->hide();
    // Earlier world turns reached only the animations cached at that time, so a new one has to
    // catch up with the present orientation.
    const OrientationController& oc = orientationController_;
    if (oc.isPortraitUpsideDown())
        timeline->rotateAt(180, CENTER.x, CENTER.y);
    else if (oc.isLandscapeLeft())
        timeline->rotateAt(90, CENTER.x, CENTER.y);
    else if (oc.isLandscapeRight())
        timeline->rotateAt(270, CENTER.x, CENTER.y);
    Timeline& result = *timeline;
    timelines_.emplace(id, std::move(timeline));
    return result;
}

// Keeps the current animation's position along the ground and sets the other coordinate, either to
// the ground line or so that the feet stay where they were. In portrait, with old height 200 at y
// 100 and new height 150, y becomes 100 + (200 - 150) = 150, and both end at 300. The other
// orientations do the same with the axis or sign changed, since the drawing extends from its
// origin in another direction.
void Dezevod::placeTimeline(Timeline& a, bool onGround) {
    double w = a.width, h = a.height;
    if (!currentTimeline_) {
        a.moveTo(WORLD_WIDTH / 2 - w / 2, WORLD_HEIGHT - h - GROUND_LEVEL);
        return;
    }
    double X = currentTimeline_->x, Y = currentTimeline_->y, H = currentTimeline_->height;
    const OrientationController& oc = orientationController_;
    if (oc.isPortrait())
        a.moveTo(X, onGround ? WORLD_HEIGHT - h - GROUND_LEVEL : Y + (H - h));
    else if (oc.isPortraitUpsideDown())
        a.moveTo(X, onGround ? GROUND_LEVEL + h : Y - (H - h));
    else if (oc.isLandscapeLeft())
        a.moveTo(onGround ? GROUND_LEVEL + h : X - (H - h), Y);
    else
        a.moveTo(onGround ? WORLD_WIDTH - GROUND_LEVEL - h : X + (H - h), Y);
}

// Placing comes before the swap because it reads the position and height of the old animation.
// Hiding comes before showing, so switching to the animation that is already current still leaves
// it visible. The result is stopped or not yet started: the caller sets its mirroring and place
// and then plays it.
Timeline& Dezevod::switchToAnimation(const std::string& id, bool shown, bool onGround) {
    leaveChains(id);
    Timeline& a = getTimeline(id);
    placeTimeline(a, onGround);
    if (currentTimeline_) {
        if (currentTimeline_->isPlaying)
            currentTimeline_->stop();
        currentTimeline_->hide();
    }
    currentTimeline_ = &a;
    currentName_ = id;
    if (shown)
        a.show();
    trace_.switched(id, a);
    discoveryAccountant_.playAnimation(id);
    return a;
}

Point Dezevod::getCurrentPosition() const {
    return currentTimeline_ ? Point{currentTimeline_->x, currentTimeline_->y} : Point{};
}

bool Dezevod::containsPoint(double x, double y) const {
    return currentTimeline_ && currentTimeline_->containsPoint(x, y);
}

bool Dezevod::containsPointAt(double x, double y, const std::string& layerName, double border) {
    return currentTimeline_ && currentTimeline_->containsPointAt(x, y, layerName, border);
}

std::pair<bool, bool> Dezevod::isWalking() const {
    if (currentName_ != WALK_SIDE)
        return {false, false};
    // The name is set only together with the current animation, so the pointer is valid here. The
    // second value is true when the drawing is not mirrored.
    return {true, currentTimeline_->group->xScale == 1};
}

bool Dezevod::isMirrored() const {
    return currentTimeline_ && currentTimeline_->group->xScale < 0;
}

bool Dezevod::isInLoopState() const {
    return isOneOf(currentName_, LOOP_STATE_ANIMS);
}

bool Dezevod::allowForceWalk() const {
    return isOneOf(currentName_, FORCE_WALK_ANIMS);
}

bool Dezevod::isStrokingBelly() const {
    return currentName_ == SCRATCH_BELLY_FRONT;
}

bool Dezevod::isFallingDown() const {
    return currentName_ == START_FALL_FRONT || currentName_ == FALL_FRONT;
}

void Dezevod::setLoopStateExit(const std::string& loopAnimation, Step exit) {
    loopExits_[loopAnimation] = std::move(exit);
}

// Does nothing outside a loop state or when no exit is registered for the current one.
void Dezevod::recoverFromLoopState() {
    if (!isInLoopState())
        return;
    auto exit = loopExits_.find(currentName_);
    if (exit != loopExits_.end() && exit->second)
        exit->second();
}

void Dezevod::play() {
    happinessIncreaseTimer_.cancel();
    happinessIncreaseTimer_ = platform_.engine.every(INCREASE_HAPPINESS_TIME_DELTA,
                                                     [this] { onHappinessIncreaseTimer(); });
    playBreathing();
}

void Dezevod::stopAndPlayBreathing() {
    if (currentTimeline_)
        currentTimeline_->stop();
    playBreathing();
}

void Dezevod::stopAndPlayWalk(bool toLeft) {
    walkSide(toLeft);
}

// Moving the current animation is enough, since the next switch takes its position from it.
void Dezevod::moveTo(double x, double y) {
    if (currentTimeline_)
        currentTimeline_->moveTo(x, y);
}

void Dezevod::translate(double dx, double dy) {
    for (auto& [id, timeline] : timelines_)
        timeline->translate(dx, dy);
}

void Dezevod::rotateAt(double angle, double x, double y) {
    trace_.flush();  // the switches of earlier events as they were shown
    // Hidden animations are turned too, because placing them later changes only their position and
    // never their rotation.
    for (auto& [id, timeline] : timelines_)
        timeline->rotateAt(angle, x, y);
    if (currentTimeline_)
        trace_.worldTurned(*currentTimeline_);
}

void Dezevod::rotate(double angle) {
    rotateAt(angle, CENTER.x, CENTER.y);
}

// The current animation keeps its resources as it may be on screen. The others stay in the cache,
// so references to them remain valid.
void Dezevod::memoryWarning() {
    for (auto& [id, timeline] : timelines_) {
        if (timeline.get() != currentTimeline_)
            timeline->freeResources();
    }
}

// Also called by the destructor, so it has to cope with a second run, which finds the containers
// empty and the pointers null.
void Dezevod::destroy() {
    // Queued switches point into the animation cache, so they must be written before it is cleared
    // below.
    trace_.flush();
    happinessIncreaseTimer_.cancel();
    revertOffendedTimer_.cancel();
    throwOutTimer_.cancel();
    bannerAds_ = nullptr;
    // The controller and the mixer may be gone already: only what he drew himself is undone.
    chainGuards_.clear();
    removeDarkCover();
    sceneryLayer_ = nullptr;
    for (auto& [id, timeline] : timelines_)
        timeline->destroy();
    timelines_.clear();
    currentTimeline_ = nullptr;
    currentName_.clear();
    for (auto it = fingerprintImages_.rbegin(); it != fingerprintImages_.rend(); ++it)
        (*it)->removeSelf();
    fingerprintImages_.clear();
    refusableAnimHistory_.clear();
}

void resetPunchData(Dezevod& dezevod) {
    dezevod.punchSeries_ = {};
}

}  // namespace dz
