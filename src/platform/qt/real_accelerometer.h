#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "platform/accelerometer.h"

namespace dz::qt {

// A real accelerometer through Qt Sensors when the machine has one (tablets, convertibles);
// `available` is false otherwise, and always in builds without Qt Sensors.
class RealAccelerometer {
  public:
    RealAccelerometer();
    ~RealAccelerometer();
    RealAccelerometer(const RealAccelerometer&) = delete;
    RealAccelerometer& operator=(const RealAccelerometer&) = delete;

    bool available() const;
    // The latest reading as the game's sample, smoothed into gravity and instant parts.
    AccelSample read(double deltaSeconds);

  private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

}  // namespace dz::qt
