#pragma once

#include <QString>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace dz::assetgen {

// A reading of an animation data file for review tools (contact sheets): the same line format
// and sub-container rules as the game's reader, with costume files resolved from a folder.
struct FrameRecord {
    double x = 0;
    double y = 0;
    std::string o;
};

struct LayerModel {
    std::string name;
    std::map<int, FrameRecord> frames;
    int lastIndex = 1;
    std::shared_ptr<LayerModel> subContainer;
};

struct AnimModel {
    std::string name;
    double width = 0;
    double height = 0;
    int framerate = 0;
    double xref = 0;
    double yref = 0;
    int lastFrame = 1;
    std::vector<std::shared_ptr<LayerModel>> layers;  // in drawing order, the last on top
};

struct ReadResult {
    std::shared_ptr<AnimModel> timeline;  // set when the file returns a timeline
    std::shared_ptr<LayerModel> layer;    // set when the file returns a layer
    std::vector<std::string> errors;      // lines the game's reader would reject, and missing files
};

// Costume part -> variant, as the configuration holds them ("head" -> "head_1").
using Costume = std::map<std::string, std::string>;
Costume defaultCostume();

// The costume file of a body part: animation name + "_" + variant (or the part name) + ".data".
std::string costumeFileName(const std::string& animationName, const std::string& part,
                            const Costume& costume);

// Reads `path`; sub-containers that are not in the file are read from `dataDir`.
ReadResult readAnimModel(const QString& path, const QString& dataDir,
                         const Costume& costume = defaultCostume());

// One shown picture of a frame: file name (relative to animpic/) and top-left corner.
struct Placement {
    std::string picture;
    double x = 0;
    double y = 0;
    std::string layer;  // the top-level layer that shows it
};

// Steps every layer through the timeline's frames as the game plays it forward and returns,
// for frames 1 .. lastFrame, what each frame shows in drawing order.
std::vector<std::vector<Placement>> playFrames(const AnimModel& anim);

}  // namespace dz::assetgen
