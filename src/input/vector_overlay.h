#pragma once

#include <memory>

#include "platform/color.h"
#include "platform/display.h"
#include "platform/geometry.h"
#include "platform/subscription.h"

namespace dz {

class Engine;

inline constexpr double DEBUG_OVERLAY_DELAY_MS = 3000;

// A line from one point to another with a dot at its end, for seeing a direction or a distance
// while developing; it removes itself after its delay.
class VectorOverlay {
  public:
    static constexpr double DOT_RADIUS = 3;

    VectorOverlay(Engine& engine, Group& layer, Point from, Point to, Color color, double delay);
    ~VectorOverlay();
    VectorOverlay(const VectorOverlay&) = delete;
    VectorOverlay& operator=(const VectorOverlay&) = delete;

    bool isValid() const { return isValid_; }
    // Recolours line and dot and shows them for the full delay again; nothing once removed.
    void updateColor(Color color);
    // Removes line and dot now; harmless twice.
    void destroy();

  private:
    void startRemoval();
    void paint(Color color);

    Engine& engine_;
    double delay_;
    bool isValid_ = true;
    std::shared_ptr<LineShape> line_;
    std::shared_ptr<CircleShape> dot_;
    Subscription removal_;
};

}  // namespace dz
