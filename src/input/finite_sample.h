#pragma once

#include <cmath>

#include "platform/accelerometer.h"

namespace dz {

// A sample with a value that is not a number or infinite (a broken sensor, a bad feed) carries
// nothing the motion detectors could use: it is dropped as a whole.
inline bool isFiniteSample(const AccelSample& s) {
    for (double v : {s.xGravity, s.yGravity, s.zGravity, s.xInstant, s.yInstant, s.zInstant})
        if (!std::isfinite(v))
            return false;
    return true;
}

}  // namespace dz
