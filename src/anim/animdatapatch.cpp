/*
 * Supplies the table of replacement frame offsets by layer name, built on first use.
 */
#include "anim/animdatapatch.h"

namespace dz {

const std::map<std::string, FrameOffset, std::less<>>& animDataPatch() {
    static const std::map<std::string, FrameOffset, std::less<>> table{
        {"background_05_static_background_1_sprite", {0, -1}},
    };
    return table;
}

}  // namespace dz
