#pragma once

#include <memory>
#include <string>

#include "anim/anim_timeline.h"
#include "platform/display.h"
#include "scenery/foreground_piece.h"

namespace dz {

class Configuration;
class Layer;
struct Platform;

// How far around a scenery object's picture a tap still hits it, in points.
inline constexpr double TAP_BG_OBJECT_ADD_BORDER = 10;

// The scenery behind the character: the looping main timeline, the sky (face down) and ground
// (face up) scenes, and the special objects that play an animation of their own when tapped.
// Everything it loads lives in the background screen layer.
class Background {
  public:
    Background(Platform& platform, Group& backgroundLayer, Configuration& configuration);
    ~Background();
    Background(const Background&) = delete;
    Background& operator=(const Background&) = delete;

    void play();
    void stop();
    void stopAndPlaySky();
    void stopAndPlayGround();
    void stopAndPlayRevertSky();
    void stopAndPlayRevertGround();
    void translate(double dx, double dy);
    void rotate(double angle);
    bool containsPointAt(double x, double y, const std::string& layerName, double border = 0);
    bool containsPointAt(double x, double y, const Layer* layer, double border = 0);
    bool hasSpecialLayerAt(double x, double y);
    void playSpecialLayerAt(double x, double y);
    void stopSpecialLayer();
    void reload();
    void destroy();

    std::unique_ptr<Timeline> mainTimeline;
    std::unique_ptr<Timeline> skyTimeline;
    std::unique_ptr<Timeline> groundTimeline;
    std::unique_ptr<Timeline> specialTimeline;

  private:
    void log(const std::string& text);
    // The scene timeline `scene` (sky or ground) in place of the looping scenery.
    void showScene(Timeline* scene, const std::string& name);
    void revertScene(Timeline* scene, const std::string& name);
    void loadScenery();
    std::unique_ptr<Timeline> loadTimeline(const std::string& suffix);
    std::unique_ptr<Timeline> readTimeline(const std::string& fileName);
    Layer* specialLayerAt(double x, double y);
    void endSpecial();

    Platform& platform_;
    Group& layer_;
    Configuration* configuration_;
    Layer* tappedLayer_ = nullptr;
    ForegroundPiece foregroundPiece_;
};

std::unique_ptr<Background> newBackground(Platform& platform, Group& backgroundLayer,
                                          Configuration& configuration);

// Background names come from the settings page too, and they form file paths: only names of
// lower-case letters, digits, '_' and '.' without ".." are ever used.
bool isUsableBackgroundName(const std::string& name);

}  // namespace dz
