#pragma once

#include <memory>
#include <vector>

#include "base/globals.h"
#include "platform/display.h"
#include "platform/engine.h"

namespace dz {

// The nine layers on `stage`, bottom to top, with the background, character and fingerprint
// layers moved into the screenshot group so that a screenshot holds exactly them.
ScreenLayers createScreenLayers(Group& stage);

// Black bars over the bands above and below the content area; none for bands at the sides,
// where nothing of the game is drawn.
std::vector<std::shared_ptr<RectShape>> createLetterboxBars(Group& stage,
                                                            const ScreenShape& screen);

}  // namespace dz
