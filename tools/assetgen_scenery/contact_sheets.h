#pragma once

#include <QString>

#include "catalogue.h"

namespace dz::scenery_gen {

// Renders review sheets of the generated tree into `sheetDir`: one per scenery animation data
// file, and picture sheets of the interface, the start screen, the intro and the hints.
// Returns 0 on success, 1 when a sheet could not be made.
int writeContactSheets(const Catalogue& c, const QString& assetDir, const QString& sheetDir);

}  // namespace dz::scenery_gen
