/*
 * Plays a stack of layers on the engine's frame event, and moves, turns and hit-tests the result.
 * play makes a Playback record, runs the first step itself and then subscribes tick, which steps
 * the layers, runs the frame callback, fires the sound cue and advances currentFrame. Once the
 * passes are used up, one further tick ends the subscription and runs the finish callback.
 * Movement and hit tests share x, y and normRotation, where x and y are the animation's top-left
 * corner after any turns, while the group is positioned by its pivot.
 */
#include "anim/anim_timeline.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>
#include <utility>
#include <variant>

#include "anim/anim_fatal.h"
#include "anim/anim_layer.h"
#include "anim/animsounddef.h"
#include "anim/audioctrl.h"
#include "anim/vectmath.h"
#include "base/globals.h"
#include "platform/platform.h"

namespace dz {

Timeline::Timeline(Platform& platform, std::string name)
    : animationName(std::move(name)), group(newGroup()), platform_(platform) {}

std::unique_ptr<Timeline> newTimeline(Platform& platform, const std::string& animationName) {
    return std::make_unique<Timeline>(platform, animationName);
}

// lastIndex is read only here, so a layer needs its frames before it is added. Layers of 10 and 25
// frames give a lastFrame of 25.
void Timeline::addLayer(std::shared_ptr<Layer> layer) {
    lastFrame = std::max(lastFrame, layer->lastIndex);
    layer->group = group;
    layer->setConfiguration(conf);
    layer->setAnimationName(animationName);
    layer->setAudioController(audioController);
    layers.push_back(std::move(layer));
}

void Timeline::setAudioController(AudioController* controller) {
    audioController = controller;
    for (auto& layer : layers)
        layer->setAudioController(controller);
}

void Timeline::setConfiguration(Configuration* configuration) {
    conf = configuration;
    for (auto& layer : layers)
        layer->setConfiguration(configuration);
}

void Timeline::setFrameRate(double rate) {
    frameRate = rate;
    frameRefreshRate = FRAME_REFRESH_RATE_FACTOR * 1000.0 / rate;
}

void Timeline::setTransformationX(double xr) {
    // The content stays where it is: the group's position follows the pivot.
    Point at = group->localTransform().map({xr, group->pivotY});
    // Changed only after the mapping above, which has to run with the old pivot still in force.
    group->pivotX = xr;
    group->setPosition(at.x, at.y);
}

void Timeline::setTransformationY(double yr) {
    Point at = group->localTransform().map({group->pivotX, yr});
    group->pivotY = yr;
    group->setPosition(at.x, at.y);
}

double Timeline::pivotOffsetX() const {
    return group->pivotX;
}
double Timeline::pivotOffsetY() const {
    return group->pivotY;
}

Layer* Timeline::getLayer(const std::string& layerName) const {
    for (const auto& layer : layers)
        if (layer->name == layerName)
            return layer.get();
    return nullptr;
}

void Timeline::attach() {
    if (!frameSubscription_.active())
        frameSubscription_ = platform_.engine.onFrame(
            [this](double t) { tick(t); },
            // Steps come at the animation's own rate; the frames between do nothing.
            [this] {
                return anim ? anim->prevTime + frameRefreshRate
                            : std::numeric_limits<double>::infinity();
            });
}

// The first frame appears at once through the untimed tick, and prevTime starts at now, so the
// next one comes a full interval later. isPlaying must be set before that tick, which would
// otherwise take the finishing branch.
void Timeline::play(int loop, Callback finishEvent, Callback frameEvent, bool reverse) {
    if (isPlaying) {
        log("play called while already playing");
        return;
    }
    anim = std::make_shared<Playback>(
        Playback{loop, 1, platform_.engine.now(), std::move(finishEvent), std::move(frameEvent)});
    isPlaying = true;
    isPlayReverse = reverse;
    resetStartFrame();
    tick(std::nullopt);
    attach();
}

void Timeline::stop() {
    isPlaying = false;
    // A stopped playback ends without its finish callback; the record itself stays.
    if (anim)
        anim->finishEvent = nullptr;
    frameSubscription_.cancel();
    freeResources();
}

// isPlaying stays true, so play is refused during a pause.
void Timeline::pause() {
    frameSubscription_.cancel();
}

void Timeline::resume() {
    if (anim)
        attach();
}

void Timeline::hide() {
    group->isVisible = false;
}
void Timeline::show() {
    group->isVisible = true;
}

void Timeline::loadResources() {
    for (auto& layer : layers)
        layer->loadResources();
}

void Timeline::freeResources() {
    for (auto& layer : layers)
        layer->freeResources();
}

void Timeline::letGoOfPreparedPictures() {
    for (auto& layer : layers)
        layer->letGoOfPrepared();
}

void Timeline::destroy() {
    stop();
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        (*it)->destroy();
    layers.clear();
    if (debugMarks_) {
        debugMarks_->removeSelf();
        debugMarks_.reset();
    }
    if (group) {
        group->removeSelf();
        group.reset();
    }
}

void Timeline::resetStartFrame() {
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        (*it)->resetStartFrame(isPlayReverse);
    currentFrame = isPlayReverse ? lastFrame : 1;
}

// Runs from the last layer to the first because each shown picture is brought to the front, which
// leaves the first layer on top.
void Timeline::nextFrame() {
    for (auto it = layers.rbegin(); it != layers.rend(); ++it)
        (*it)->nextFrame(isPlayReverse);
}

void Timeline::tick(std::optional<double> timeMs) {
    if (!anim)
        return;
    if (timeMs) {
        // With an interval of 40 and prevTime 1000, an event at 1039 is ignored and one at 1040
        // steps. A late event makes one step only; missed ones are not caught up.
        if (*timeMs - anim->prevTime < frameRefreshRate)
            return;
        anim->prevTime = *timeMs;
    }
    // Callbacks may stop, replay or switch away from this timeline; the step goes on with the
    // state they leave, so the records they replace are kept alive until it ends.
    const LifeWatch life = life_.watch();
    std::shared_ptr<Playback> playback = anim;
    if (isPlaying) {
        nextFrame();
        if (playback->frameEvent) {
            playback->frameEvent(*this);
            if (!life.alive())
                return;
        }
        // frameCount starts at 1, so 2 passes of 10 frames end on the step where it is 20. That
        // frame is still shown and its cue played; finishing waits for the next tick, which gives
        // the last frame its full time.
        if (anim->loop > 0 && anim->frameCount == anim->loop * lastFrame)
            isPlaying = false;
        playSoundCue();
    } else {
        // Cancelled before the finish callback, which may call play again and needs the new
        // subscription to survive.
        frameSubscription_.cancel();
        freeResources();
        if (anim->finishEvent) {
            Callback finish = anim->finishEvent;  // stop() inside it drops the record's copy
            finish(*this);
            if (!life.alive())
                return;
        }
    }
    ++anim->frameCount;
    stepCurrentFrame();
}

void Timeline::playSoundCue() {
    auto& sounds = ANIM_SOUNDS();
    auto entry = sounds.find(animationName);
    if (entry == sounds.end())
        return;
    auto cue = entry->second.find(static_cast<int>(currentFrame));
    // The lookup key is narrowed to int, so frame 4294967301 could find the cue of frame 5;
    // comparing with the full number rejects it.
    if (cue == entry->second.end() || cue->first != currentFrame)
        return;
    const std::string& name = std::holds_alternative<std::string>(cue->second)
                                  ? std::get<std::string>(cue->second)
                                  : std::get<SoundCueList>(cue->second).next();
    if (name.empty()) {
        // The one malformed cue the table can hold: a list without names.
        log("ERROR: unknown sound entry, animationName=" + animationName +
            ", frame=" + std::to_string(currentFrame));
        return;
    }
    if (!audioController)
        return;
    if (name == VIBRATE_CUE)
        audioController->vibrate();
    else
        audioController->play(name, animationName);
}

// Wraps at the timeline's length while each layer wraps at its own, so a 5-frame layer beside a
// 10-frame one runs twice per pass.
void Timeline::stepCurrentFrame() {
    if (isPlayReverse) {
        if (--currentFrame < 1)
            currentFrame = lastFrame;
    } else if (++currentFrame > lastFrame) {
        currentFrame = 1;
    }
}

void Timeline::translate(double dx, double dy) {
    x += dx;
    y += dy;
    // Moved by the difference, not set to x and y, because the group's position also contains the
    // turned pivot offset.
    group->setPosition(group->x + dx, group->y + dy);
}

void Timeline::moveTo(double px, double py) {
    translate(px - x, py - y);
}

// Turns the corner about (cx, cy), then puts the group where the turned pivot falls. With the
// corner ending at (100, 50), pivot offset (10, 20) and rotation 90, that is (80, 60). Only
// quarter turns have a placement; for the names tested below, the group's position is left alone.
void Timeline::rotateAt(double angle, double cx, double cy) {
    Vect origin{x, y};
    vectRotAt(origin, Vect{cx, cy}, angle);
    x = origin.x;
    y = origin.y;
    normRotation += angle;
    group->rotation += angle;
    if (animationName.starts_with("hang_down_") || animationName == "throw_out_moving_front")
        return;
    double xr = pivotOffsetX(), yr = pivotOffsetY();
    double r = getRotation();
    if (r == 0) {
        group->setPosition(x + xr, y + yr);
    } else if (r == 90) {
        group->setPosition(x - yr, y + xr);
    } else if (r == 180) {
        group->setPosition(x - xr, y - yr);
    } else if (r == 270) {
        group->setPosition(x + yr, y - xr);
    } else {
        group->setPosition(x, y);
        char text[64];
        std::snprintf(text, sizeof text, "invalid rotation, angle=%f", r);
        platform_.console.line(text);
    }
}

// fmod keeps the sign of its input, so -90 becomes 270, and 450 becomes 90.
double Timeline::getRotation() const {
    double r = std::fmod(normRotation, 360.0);
    return r < 0 ? r + 360.0 : r;
}

bool Timeline::objectContainsPoint(double px, double py, double rx, double ry, double rw,
                                   double rh) {
    // All four edges count as inside.
    return rx <= px && px <= rx + rw && ry <= py && py <= ry + rh;
}

// The corner turns with the animation, so the box lies on another side of it at each quarter turn.
// A 40 by 20 animation at (100, 50) turned by 90 covers x 80 to 100 and y 50 to 90.
bool Timeline::containsPoint(double px, double py) const {
    double w = width, h = height;
    double r = getRotation();
    if (r == 0)
        return objectContainsPoint(px, py, x, y, w, h);
    if (r == 90)
        return objectContainsPoint(px, py, x - h, y, h, w);
    if (r == 180)
        return objectContainsPoint(px, py, x - w, y - h, w, h);
    if (r == 270)
        return objectContainsPoint(px, py, x, y - w, h, w);
    return false;
}

bool Timeline::containsPointAt(double px, double py, const std::string& layerName, double border) {
    const Layer* layer = getLayer(layerName);
    if (!layer) {
        log("ERROR, layer " + layerName + " is not defined");
        return false;
    }
    return containsPointAt(px, py, layer, border);
}

bool Timeline::containsPointAt(double px, double py, const Layer* layer, double border) {
    if (!layer) {
        platform_.console.line("ERROR - wrong type for layerOrName in timeline:containsPointAt");
        return false;
    }
    std::optional<Point> at = layer->getPosition();
    std::optional<Size> size = layer->getDimension();
    if (!at || !size)
        return false;  // nothing shown: nothing to hit
    // The layer's box is turned about the corner and then widened by the border on each side. With
    // the corner at (100, 50), offset (10, 5), size 30 by 20, no border and rotation 90, it starts
    // at (75, 60) and measures 20 by 30.
    double lx = at->x, ly = at->y, lw = size->width, lh = size->height, b = border;
    double r = getRotation();
    if (r == 0)
        return objectContainsPoint(px, py, x + lx - b, y + ly - b, lw + 2 * b, lh + 2 * b);
    if (r == 90)
        return objectContainsPoint(px, py, x - ly - lh - b, y + lx - b, lh + 2 * b, lw + 2 * b);
    if (r == 180)
        return objectContainsPoint(px, py, x - lx - lw - b, y - ly - lh - b, lw + 2 * b,
                                   lh + 2 * b);
    if (r == 270)
        return objectContainsPoint(px, py, x + ly - b, y - lx - lw - b, lh + 2 * b, lw + 2 * b);
    return false;
}

Layer* Timeline::layerWithPointAtUsingComparator(
    double px, double py, const std::function<bool(const std::string&)>& comparator,
    double border) {
    if (!comparator) {
        animFatal(platform_, "comparator is not a function");
        return nullptr;
    }
    // Follows drawing order, so the topmost matching layer wins where several overlap.
    for (const auto& layer : layers)
        if (comparator(layer->name) && containsPointAt(px, py, layer.get(), border))
            return layer.get();
    return nullptr;
}

void Timeline::log(const std::string& text) {
    platform_.console.line("[timeline=" + animationName + "] " + text);
}

}  // namespace dz
