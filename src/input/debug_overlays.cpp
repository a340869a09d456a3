/*
 * Creates coloured vectors and short messages in one shared layer and hands their ownership to the
 * caller. The one state kept between calls is the height of the last message.
 */
#include "input/debug_overlays.h"

#include <algorithm>

#include "platform/platform.h"

namespace dz {

std::unique_ptr<VectorOverlay> DebugOverlays::newVector(double x1, double y1, double x2, double y2,
                                                        OverlayComponent red,
                                                        OverlayComponent green,
                                                        OverlayComponent blue, double delay) {
    auto component = [this](OverlayComponent c) {
        // Given values are clamped, so 300 becomes 255 and -5 becomes 0. Random ones start at 50,
        // which keeps them off black.
        return static_cast<std::uint8_t>(c ? std::clamp(*c, 0, 255)
                                           : platform_.random.range(50, 255));
    };
    Color color{component(red), component(green), component(blue), 255};
    return std::make_unique<VectorOverlay>(platform_.engine, layer_, Point{x1, y1}, Point{x2, y2},
                                           color, delay);
}

std::unique_ptr<TransientMessage> DebugOverlays::newTransientMessage(const std::string& text,
                                                                     double delay) {
    // Rows run 20, 40 and so on to 460; from there, being above 440, the next goes back to 20.
    messageY_ = messageY_ > LAST_MESSAGE_ROW - MESSAGE_ROW ? MESSAGE_ROW : messageY_ + MESSAGE_ROW;
    return std::make_unique<TransientMessage>(platform_.engine, layer_, messageY_, text, delay);
}

}  // namespace dz
