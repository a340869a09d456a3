#pragma once

#include <optional>

namespace dz {

// A screen point or a direction; `z` is present for accelerometer readings and what is derived
// from them.
struct Vect {
    Vect() = default;
    Vect(double vx, double vy) : x(vx), y(vy) {}
    Vect(double vx, double vy, double vz) : x(vx), y(vy), z(vz) {}

    double x = 0;
    double y = 0;
    std::optional<double> z;
};

}  // namespace dz
