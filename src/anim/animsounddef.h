#pragma once

#include <map>
#include <string>
#include <variant>
#include <vector>

namespace dz {

// A frame sound cue: an effect name ("VIBRATE" shakes the device instead), or a list of effects
// played in rotation, one per use, whose position lasts the whole run.
struct SoundCueList {
    std::vector<std::string> names;
    std::size_t position = 0;
    const std::string& next();
};
using SoundCue = std::variant<std::string, SoundCueList>;

inline constexpr const char* VIBRATE_CUE = "VIBRATE";

// Animation name -> frame number -> cue. Mutable: list cues keep their rotation in it.
std::map<std::string, std::map<int, SoundCue>>& ANIM_SOUNDS();

}  // namespace dz
