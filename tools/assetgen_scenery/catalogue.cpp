/*
 * Builds the whole catalogue by passing one empty Catalogue through five adding functions.
 */
#include "catalogue.h"

namespace dz::scenery_gen {

Catalogue buildCatalogue() {
    Catalogue c;
    addPanelPictures(c);
    addDialogPictures(c);
    addStartScreen(c);
    addHintPictures(c);
    addBackgrounds(c);
    return c;
}

}  // namespace dz::scenery_gen
