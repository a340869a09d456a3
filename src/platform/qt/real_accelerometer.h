#pragma once

#include <QObject>
#include <functional>
#include <memory>

#include "platform/accelerometer.h"

namespace dz::qt {

// Turns the readings of a sensor (the force that holds the device up, in m/s^2, device axes) into
// the game's samples: gravity in g, as a phone reports it, followed smoothly, and the instant
// acceleration as what the reading has beyond it.
class ReadingSplitter {
  public:
    static constexpr double STANDARD_GRAVITY = 9.80665;
    static constexpr double GRAVITY_SMOOTHING = 0.15;  // share of a reading that moves gravity

    AccelSample next(double x, double y, double z, double deltaSeconds);

  private:
    bool primed_ = false;
    AccelSample last_;
};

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
