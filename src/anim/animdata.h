#pragma once

#include <memory>
#include <string>

namespace dz {

class Layer;
class Timeline;
struct Platform;

// What an animation data file returns: a timeline (an animation), a layer (a sub-container),
// or neither.
struct AnimData {
    std::unique_ptr<Timeline> timeline;
    std::shared_ptr<Layer> layer;
};

// Reads the animation data file at `fullPath` and builds fresh objects from it. A line the
// reader cannot use is logged with the file name and line number and skipped; an attribute
// written with an empty value is fatal (the program ends; the result is then empty).
AnimData readAnimDataFile(Platform& platform, const std::string& fullPath);

}  // namespace dz
