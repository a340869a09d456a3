#pragma once

#include <memory>

#include "platform/remote_sensor.h"
#include "platform/subscription.h"
#include "platform/udp.h"

namespace dz {

struct Platform;

// In the desktop simulator: a real phone's readings, received over the network, become the
// accelerometer's samples, one every frame, and the only ones the game sees.
class AccelerometerSimulator {
  public:
    static constexpr int PORT = ACCEL_FEED_PORT;

    AccelerometerSimulator(Platform& platform, std::unique_ptr<RemoteSensor> receiver);
    ~AccelerometerSimulator();
    AccelerometerSimulator(const AccelerometerSimulator&) = delete;
    AccelerometerSimulator& operator=(const AccelerometerSimulator&) = delete;

    // Stops the frames and the receiver and gives the sensor back; harmless twice.
    void destroy();

  private:
    void frame();

    Platform& platform_;
    std::unique_ptr<RemoteSensor> receiver_;
    Subscription frames_;
    bool replacing_ = false;
};

std::unique_ptr<AccelerometerSimulator> newAccelerometerSimulator(Platform& platform);

}  // namespace dz
