#pragma once

#include <memory>

#include "platform/display.h"

namespace dz {

// A picture of one timeline that has to stay in front of another timeline's group: it is moved
// to the front of a common ancestor group where it shows exactly as before, and can be put back
// into its own group later.
class ForegroundPiece {
  public:
    // Moves `picture` to the front of `front`; a piece lifted before goes back first.
    void lift(const std::shared_ptr<Picture>& picture, Group& front);
    // Returns the lifted picture to the group it came from, with its old placement.
    void putBack();
    bool isLifted() const { return !picture_.expired(); }

  private:
    std::weak_ptr<Picture> picture_;
    std::weak_ptr<DisplayObject> home_;
    double x_ = 0, y_ = 0, pivotX_ = 0, pivotY_ = 0, rotation_ = 0;
};

}  // namespace dz
