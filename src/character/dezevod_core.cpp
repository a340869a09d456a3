#include <algorithm>
#include <array>
#include <cstring>

#include "anim/anim_timeline.h"
#include "anim/animdata.h"
#include "base/animation_ids.h"
#include "base/configuration.h"
#include "base/globals.h"
#include "character/character_constants.h"
#include "character/character_trace.h"
#include "character/dezevod.h"
#include "discovery/discovery.h"
#include "input/orientation.h"
#include "platform/platform.h"

namespace dz {

namespace {

constexpr std::array<const char*, 6> LOOP_STATE_ANIMS = {
    PRESS_FLAT_LOOP_FRONT, STRETCH_LOOP_FRONT,  CIRCLE_LOOP_SIDE,
    MAKE_THIN_LOOP_FRONT,  MAKE_FAT_LOOP_FRONT, TURN_OFF_LIGHT_WALK_SIDE};

constexpr std::array<const char*, 5> FORCE_WALK_ANIMS = {
    BREATHE_FRONT, BREATHE_CONCERNED_FRONT, BREATHE_ANNOYED_FRONT, CHEW_GUM_FRONT, YAWN_LOOP_FRONT};

template <std::size_t N>
bool isOneOf(const std::string& name, const std::array<const char*, N>& list) {
    return std::any_of(list.begin(), list.end(), [&](const char* id) { return name == id; });
}

}  // namespace

Dezevod::Dezevod(Platform& platform, Group& layer, Configuration* configuration,
                 OrientationController* orientationController, double happiness,
                 HappinessBar* happinessBar, AnimDiscoveryAccountant* discoveryAccountant,
                 AudioController* audioController, MenuEnabled menuBtnEnabled)
    : configuration(configuration),
      orientationController(orientationController),
      happiness(happiness),
      happinessBar(happinessBar),
      discoveryAccountant(discoveryAccountant),
      audioController(audioController),
      platform_(platform),
      layer_(layer),
      menuBtnEnabled_(std::move(menuBtnEnabled)),
      trace_(platform) {
    if (!this->configuration) {
        ownConfiguration_ = std::make_unique<Configuration>(platform.files, platform.console);
        ownConfiguration_->loadConfiguration();
        this->configuration = ownConfiguration_.get();
    }
}

Dezevod::~Dezevod() {
    destroy();
}

std::unique_ptr<Dezevod> newDezevod(Platform& platform, Group& layer, Configuration* configuration,
                                    OrientationController* orientationController, double happiness,
                                    HappinessBar* happinessBar,
                                    AnimDiscoveryAccountant* discoveryAccountant,
                                    AudioController* audioController,
                                    Dezevod::MenuEnabled menuBtnEnabled) {
    return std::make_unique<Dezevod>(platform, layer, configuration, orientationController,
                                     happiness, happinessBar, discoveryAccountant, audioController,
                                     std::move(menuBtnEnabled));
}

double Dezevod::now() const {
    return platform_.engine.now();
}

void Dezevod::reseed() {
    platform_.random.seed(static_cast<std::uint32_t>(platform_.clock.epochSeconds()));
}

const OrientationRecord* Dezevod::orientation() const {
    return orientationController ? orientationController->current : nullptr;
}

Timeline& Dezevod::getTimeline(const std::string& id) {
    auto found = timelines.find(id);
    if (found != timelines.end())
        return *found->second;
    AnimData data = readAnimDataFile(
        platform_, platform_.files.assetPath(std::string(ANIM_DATA_DIR) + id + ".data"));
    std::unique_ptr<Timeline> timeline = std::move(data.timeline);
    if (!timeline) {
        // A broken asset set: an empty one-frame animation keeps the chains going.
        timeline = newTimeline(platform_, id);
        timeline->lastFrame = 1;
    }
    timeline->setAudioController(audioController);
    timeline->setConfiguration(configuration);
    layer_.insert(timeline->group);
    timeline->hide();
    const OrientationRecord* o = orientation();
    if (o && orientationController) {
        if (o == &orientationController->portraitUpsideDown)
            timeline->rotateAt(180, CENTER.x, CENTER.y);
        else if (o == &orientationController->landscapeLeft)
            timeline->rotateAt(90, CENTER.x, CENTER.y);
        else if (o == &orientationController->landscapeRight)
            timeline->rotateAt(270, CENTER.x, CENTER.y);
    }
    Timeline& result = *timeline;
    timelines.emplace(id, std::move(timeline));
    return result;
}

void Dezevod::placeTimeline(Timeline& a, bool onGround) {
    double w = a.width, h = a.height;
    if (!currentTimeline) {
        a.moveTo(WORLD_WIDTH / 2 - w / 2, WORLD_HEIGHT - h - GROUND_LEVEL);
        return;
    }
    double X = currentTimeline->x, Y = currentTimeline->y, H = currentTimeline->height;
    const OrientationController* oc = orientationController;
    if (!oc || oc->isPortrait())
        a.moveTo(X, onGround ? WORLD_HEIGHT - h - GROUND_LEVEL : Y + (H - h));
    else if (oc->isPortraitUpsideDown())
        a.moveTo(X, onGround ? GROUND_LEVEL + h : Y - (H - h));
    else if (oc->isLandscapeLeft())
        a.moveTo(onGround ? GROUND_LEVEL + h : X - (H - h), Y);
    else
        a.moveTo(onGround ? WORLD_WIDTH - GROUND_LEVEL - h : X + (H - h), Y);
}

Timeline& Dezevod::switchToAnimation(const std::string& id, bool shown, bool onGround) {
    Timeline& a = getTimeline(id);
    placeTimeline(a, onGround);
    if (currentTimeline) {
        if (currentTimeline->isPlaying)
            currentTimeline->stop();
        currentTimeline->hide();
    }
    currentTimeline = &a;
    currentName_ = id;
    if (shown)
        a.show();
    trace_.switched(id, a);
    if (discoveryAccountant)
        discoveryAccountant->playAnimation(id);
    return a;
}

Point Dezevod::getCurrentPosition() const {
    return currentTimeline ? Point{currentTimeline->x, currentTimeline->y} : Point{};
}

bool Dezevod::containsPoint(double x, double y) const {
    return currentTimeline && currentTimeline->containsPoint(x, y);
}

bool Dezevod::containsPointAt(double x, double y, const std::string& layerName, double border) {
    return currentTimeline && currentTimeline->containsPointAt(x, y, layerName, border);
}

std::pair<bool, bool> Dezevod::isWalking() const {
    if (currentName_ != WALK_SIDE)
        return {false, false};
    return {true, currentTimeline->group->xScale == 1};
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

void Dezevod::recoverFromLoopState() {
    if (!isInLoopState())
        return;
    auto exit = loopExits_.find(currentName_);
    if (exit != loopExits_.end() && exit->second)
        exit->second();
}

void Dezevod::play() {
    happinessIncreaseTimer.cancel();
    happinessIncreaseTimer = platform_.engine.every(INCREASE_HAPPINESS_TIME_DELTA,
                                                    [this] { onHappinessIncreaseTimer(); });
    playBreathing();
}

void Dezevod::stopAndPlayBreathing() {
    if (currentTimeline)
        currentTimeline->stop();
    playBreathing();
}

void Dezevod::stopAndPlayWalk(bool toLeft) {
    walkSide(toLeft);
}

void Dezevod::moveTo(double x, double y) {
    if (currentTimeline)
        currentTimeline->moveTo(x, y);
}

void Dezevod::translate(double dx, double dy) {
    for (auto& [id, timeline] : timelines)
        timeline->translate(dx, dy);
}

void Dezevod::rotateAt(double angle, double x, double y) {
    trace_.flush();  // the switches of earlier events as they were shown
    for (auto& [id, timeline] : timelines)
        timeline->rotateAt(angle, x, y);
    if (currentTimeline)
        trace_.worldTurned(*currentTimeline);
}

void Dezevod::rotate(double angle) {
    rotateAt(angle, CENTER.x, CENTER.y);
}

void Dezevod::memoryWarning() {
    for (auto& [id, timeline] : timelines) {
        if (timeline.get() != currentTimeline)
            timeline->freeResources();
    }
}

void Dezevod::destroy() {
    trace_.flush();
    happinessIncreaseTimer.cancel();
    revertOffendedTimer.cancel();
    throwOutTimer.cancel();
    bannerAds = nullptr;
    for (auto& [id, timeline] : timelines)
        timeline->destroy();
    timelines.clear();
    currentTimeline = nullptr;
    currentName_.clear();
    for (auto it = fingerprintImages.rbegin(); it != fingerprintImages.rend(); ++it)
        (*it)->removeSelf();
    fingerprintImages.clear();
    refusableAnimHistory.clear();
    configuration = nullptr;
    orientationController = nullptr;
    happinessBar = nullptr;
    discoveryAccountant = nullptr;
    audioController = nullptr;
    ownConfiguration_.reset();
}

void resetPunchData(Dezevod& dezevod) {
    dezevod.startPunchTimestamp = 0;
    dezevod.lastPunchTimeline = nullptr;
    dezevod.isSamePunchTimeline = false;
    dezevod.punchCounter = 0;
}

}  // namespace dz
