#pragma once

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "anim/anim_frames.h"
#include "platform/display.h"
#include "platform/geometry.h"

namespace dz {

class AudioController;
class Configuration;
struct Platform;

// One strand of a timeline: numbered frames, each showing a picture or stepping a nested layer
// (the sub-container, which holds a costume part of the character). Silent: its only messages
// are fatal ones.
class Layer {
  public:
    Layer(Platform& platform, std::string name);
    Layer(const Layer&) = delete;
    Layer& operator=(const Layer&) = delete;

    // Stores `record` for frames first .. first + count - 1 (a count below 1 stores nothing).
    void insertFrame(FrameNumber first, FrameNumber count, std::shared_ptr<FrameRecord> record);
    // Shows the frame at currentIndex (hiding the previous picture) and steps on, wrapping at
    // this layer's own lastIndex.
    void nextFrame(bool reverse);
    void resetStartFrame(bool reverse);

    // The offset of the frame due next, relative to the animation's top-left corner, and the
    // size of the picture on screen. Nothing while the layer has no such frame or picture.
    std::optional<Point> getPosition() const;
    std::optional<Size> getDimension() const;

    void hide();
    void show();
    void setAudioController(AudioController* controller);
    void setAnimationName(const std::string& animationName);
    void setConfiguration(Configuration* configuration);

    void loadResources();
    void loadSubContainer(const std::string& object);
    void freeResources();
    // The decodes prepared for pictures not shown yet are let go: they decode when first shown.
    void letGoOfPrepared();
    void destroy();

    std::string name;
    FrameMap frames;
    FrameNumber currentIndex = 1;
    FrameNumber lastIndex = 1;
    std::shared_ptr<Picture> currentImage;
    double x = 0;
    double y = 0;
    std::shared_ptr<Layer> subContainer;
    std::shared_ptr<Group> group;
    Configuration* conf = nullptr;
    bool resourcesLoaded = false;
    std::string animationName;
    AudioController* audioController = nullptr;

    // The data files this layer was loaded through, outermost first; a costume file that would
    // load itself again further down gives an empty layer instead of endless nesting.
    std::vector<std::string> sourceFiles;

  private:
    // The innermost layer of the sub-container chain, the one that holds the pictures.
    Layer& innermost();
    const Layer& innermost() const;
    // Shows this layer's own frame; returns the sub-container to step next, if any.
    Layer* showOwnFrame(bool reverse);
    void stepIndex(bool reverse);
    // The record's picture as `img`, hidden in the group; the decode prepared for it is let go.
    void loadPicture(FrameRecord& record);
    void placeAndShow(const std::shared_ptr<Picture>& picture, const FrameRecord& record);

    Platform& platform_;
};

std::shared_ptr<Layer> newLayer(Platform& platform, const std::string& name);

}  // namespace dz
