/*
 * Adds nine backgrounds to one catalogue, each through its own builder function, in the order
 * listed here.
 */
#include "scene_kit.h"

namespace dz::scenery_gen {

void addBackgrounds(Catalogue& c) {
    addBackground01(c);
    addBackground02(c);
    addBackground03(c);
    addBackground05(c);
    addBackground08(c);
    addBackground09(c);
    addBackgroundChristmas(c);
    addBackgroundNewYear(c);
    addBackgroundValentine(c);
}

}  // namespace dz::scenery_gen
