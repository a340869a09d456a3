#pragma once

#include <string>

#include "base/vect.h"

namespace dz {

// Anything turned with the world when the phone is turned.
class OrientationListener {
  public:
    virtual ~OrientationListener() = default;
    virtual void rotate(double degrees) = 0;
};

// The world's axes on the screen: which content axis runs along the world's horizontal and
// vertical, and the content coordinates of its edges on them.
struct OrientationBounds {
    char hAxis = 'x';
    double left = 0, right = 0;
    char vAxis = 'y';
    double top = 0, bottom = 0;
};

// One way of holding the phone: the gravity direction that defines it and, for the four upright
// ones, the world's rotation and bounds.
struct OrientationRecord {
    std::string o;
    std::string t;  // "portrait", "landscape" or "face"
    double x = 0, y = 0, z = 0;
    double rot = 0;
    OrientationBounds bounds;
    bool upright() const { return t != "face"; }
    Vect vector() const { return {x, y, z}; }
};

}  // namespace dz
