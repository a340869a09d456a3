/*
 * Looks up an animation and layer pair in a fixed table and asks the matching entry's predicate
 * about the frame. Pairs without an entry may start at any frame.
 */
#include "scenery/frame_windows.h"

#include <array>

namespace dz {

namespace {

struct FrameWindow {
    const char* animationName;
    const char* layerName;
    bool (*allows)(FrameNumber frame);
};

bool in(FrameNumber frame, FrameNumber first, FrameNumber last) {
    return frame >= first && frame <= last;
}

constexpr std::array<FrameWindow, 4> WINDOWS = {{
    {"background_03", "layer_wolf_special", [](FrameNumber f) { return in(f, 2, 44); }},
    {"background_09", "layer_bird_special",
     [](FrameNumber f) { return !in(f, 8, 10) && !in(f, 22, 24); }},
    {"background_08", "layer_dog_special",
     [](FrameNumber f) {
         // Folds the frame into steps 1 to 12, with multiples of 12 as step 12 instead of 0: frame
         // 24 is step 12 and allowed, 25 is step 1 and allowed, 26 is step 2 and refused.
         FrameNumber step = f % 12 == 0 ? 12 : f % 12;
         return step == 1 || in(step, 8, 12);
     }},
    {"background_christmas_01", "layer_reindeer_special",
     [](FrameNumber f) { return in(f, 5, 23) || f >= 36; }},
}};

}  // namespace

bool specialLayerMayStart(const std::string& animationName, const std::string& layerName,
                          FrameNumber frame) {
    for (const auto& window : WINDOWS) {
        if (animationName == window.animationName && layerName == window.layerName) {
            return window.allows(frame);
        }
    }
    return true;
}

}  // namespace dz
