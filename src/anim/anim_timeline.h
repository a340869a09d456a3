#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "anim/anim_frames.h"
#include "platform/display.h"
#include "platform/life_token.h"
#include "platform/serial.h"
#include "platform/subscription.h"

namespace dz {

class AudioController;
class Configuration;
class Layer;
struct Platform;

// One playable animation: a stack of layers stepped together on the per-frame event, drawn in
// `group`, turned about its pivot, hit-tested in world points, and firing the frame sound cues.
class Timeline {
  public:
    using Callback = std::function<void(Timeline&)>;

    // The record of one playback, made anew by every `play`.
    struct Playback {
        int loop = 0;  // passes; 0 plays until stopped
        FrameNumber frameCount = 1;
        double prevTime = 0;
        Callback finishEvent;
        Callback frameEvent;
    };

    Timeline(Platform& platform, std::string animationName);
    Timeline(const Timeline&) = delete;
    Timeline& operator=(const Timeline&) = delete;

    void addLayer(std::shared_ptr<Layer> layer);
    void setAudioController(AudioController* controller);
    void setConfiguration(Configuration* configuration);
    void setWidth(double w) { width = w; }
    void setHeight(double h) { height = h; }
    void setFrameRate(double rate);
    // The pivot of the group, as an offset from the animation's top-left corner.
    void setTransformationX(double xr);
    void setTransformationY(double yr);
    Layer* getLayer(const std::string& layerName) const;

    void play(int loop = 0, Callback finishEvent = {}, Callback frameEvent = {},
              bool reverse = false);
    void stop();
    void pause();
    // Only for a timeline that has been played.
    void resume();
    void hide();
    void show();
    void loadResources();
    void freeResources();
    // Its pictures are decoded when first shown instead of being kept ready: for a scene that
    // may wait long to be shown, or never be.
    void letGoOfPreparedPictures();
    void destroy();
    void resetStartFrame();
    void nextFrame();
    // One step; `timeMs` is the frame event's time, absent for the step that `play` runs itself.
    void tick(std::optional<double> timeMs);

    void translate(double dx, double dy);
    void moveTo(double px, double py);
    void rotateAt(double angle, double cx, double cy);
    double getRotation() const;

    static bool objectContainsPoint(double px, double py, double rx, double ry, double rw,
                                    double rh);
    bool containsPoint(double px, double py) const;
    bool containsPointAt(double px, double py, const std::string& layerName, double border = 0);
    // A null layer is a caller's mistake: logged, and false.
    bool containsPointAt(double px, double py, const Layer* layer, double border = 0);
    Layer* layerWithPointAtUsingComparator(
        double px, double py, const std::function<bool(const std::string&)>& comparator,
        double border = 0);

    void log(const std::string& text);
    void showDebugData();
    // Tells this timeline from every other one made in the run, also from a later one that
    // takes its freed address.
    std::uint64_t serial() const { return serial_.value(); }

    std::string animationName;
    std::vector<std::shared_ptr<Layer>> layers;  // the first is drawn on top
    std::shared_ptr<Group> group;
    double x = 0;
    double y = 0;
    double width = 0;
    double height = 0;
    FrameNumber lastFrame = 0;
    FrameNumber currentFrame = 1;
    double frameRate = 24;
    double frameRefreshRate = 1000.0 / 24;
    bool isPlaying = false;
    bool isPlayReverse = false;
    double normRotation = 0;
    AudioController* audioController = nullptr;
    Configuration* conf = nullptr;
    std::shared_ptr<Playback> anim;

  private:
    void attach();
    void playSoundCue();
    void stepCurrentFrame();
    // The pivot's offset from the animation's top-left corner.
    double pivotOffsetX() const;
    double pivotOffsetY() const;

    Platform& platform_;
    Subscription frameSubscription_;
    std::shared_ptr<Group> debugMarks_;
    const Serial<Timeline> serial_;
    // Ends with the destructor, so a step whose callback deleted this timeline stops there.
    LifeToken life_;
};

std::unique_ptr<Timeline> newTimeline(Platform& platform, const std::string& animationName);

}  // namespace dz
