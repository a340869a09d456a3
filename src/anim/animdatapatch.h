#pragma once

#include <map>
#include <string>

namespace dz {

// Offsets that replace those of every frame stored into a layer of that name, for layers whose
// drawn offsets are wrong in the asset set.
struct FrameOffset {
    double x = 0;
    double y = 0;
};

const std::map<std::string, FrameOffset, std::less<>>& animDataPatch();

}  // namespace dz
