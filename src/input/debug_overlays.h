#pragma once

#include <memory>
#include <optional>
#include <string>

#include "input/transient_message.h"
#include "input/vector_overlay.h"

namespace dz {

struct Platform;
class Group;

// A colour component of a vector overlay; one left out is drawn from 50 to 255.
using OverlayComponent = std::optional<int>;

// Makes the overlays a developer drops on the screen while working on the game, all in one
// layer; its transient messages stack down the screen and start again at the top.
class DebugOverlays {
  public:
    static constexpr double MESSAGE_ROW = 20;
    static constexpr double LAST_MESSAGE_ROW = 460;

    DebugOverlays(Platform& platform, Group& layer) : platform_(platform), layer_(layer) {}

    std::unique_ptr<VectorOverlay> newVector(double x1, double y1, double x2, double y2,
                                             OverlayComponent red = {}, OverlayComponent green = {},
                                             OverlayComponent blue = {},
                                             double delay = DEBUG_OVERLAY_DELAY_MS);
    std::unique_ptr<TransientMessage> newTransientMessage(const std::string& text,
                                                          double delay = DEBUG_OVERLAY_DELAY_MS);

  private:
    Platform& platform_;
    Group& layer_;
    double messageY_ = 0;
};

}  // namespace dz
