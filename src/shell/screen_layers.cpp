/*
 * Sets up the stage's layers, whose creation order is their drawing order, and the bars that cover
 * the bands above and below the content.
 */
#include "shell/screen_layers.h"

namespace dz {

ScreenLayers createScreenLayers(Group& stage) {
    ScreenLayers layers;
    layers.SCREENSHOT_GROUP = newGroup(stage);
    layers.SCREEN_BACKGROUND = newGroup(stage);
    layers.SCREEN_HAPPINESS_BAR = newGroup(stage);
    layers.SCREEN_CLOCK = newGroup(stage);
    layers.SCREEN_DEZEVOD = newGroup(stage);
    layers.SCREEN_FINGERPRINT = newGroup(stage);
    layers.SCREEN_CONTROL_PANEL = newGroup(stage);
    layers.SCREEN_SPLASHSCREEN = newGroup(stage);
    layers.SCREEN_DEBUG = newGroup(stage);
    // The screenshot group is the lowest layer, so these three end up below the happiness bar and
    // the clock, although two of them were created later.
    layers.SCREENSHOT_GROUP->insert(layers.SCREEN_BACKGROUND);
    layers.SCREENSHOT_GROUP->insert(layers.SCREEN_DEZEVOD);
    layers.SCREENSHOT_GROUP->insert(layers.SCREEN_FINGERPRINT);
    return layers;
}

std::vector<std::shared_ptr<RectShape>> createLetterboxBars(Group& stage,
                                                            const ScreenShape& screen) {
    std::vector<std::shared_ptr<RectShape>> bars;
    if (screen.originY >= 0) {
        return bars;
    }
    // With originY = -44, both bars are 44 high, one from -44 to 0 and one from CONTENT_HEIGHT
    // down.
    const double band = -screen.originY;
    for (double top : {screen.originY, CONTENT_HEIGHT}) {
        auto bar = newRect(stage, 0, top, CONTENT_WIDTH, band);
        bar->fill.color = Color{0, 0, 0, 255};
        bars.push_back(std::move(bar));
    }
    return bars;
}

}  // namespace dz
