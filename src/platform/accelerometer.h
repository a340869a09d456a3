#pragma once

namespace dz {

// One accelerometer sample in g, device axes: x to the device's right edge, y to its top edge,
// z out of the screen. Upright portrait reads gravity about (0, -1, 0), face up (0, 0, -1).
struct AccelSample {
    double xGravity = 0, yGravity = -1, zGravity = 0;
    double xInstant = 0, yInstant = 0, zInstant = 0;
    bool isShake = false;
    double deltaTime = 0;  // seconds since the previous sample
};

}  // namespace dz
