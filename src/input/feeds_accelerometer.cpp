/*
 * Replaces the device's accelerometer with readings from a remote sensor. The constructor starts
 * the receiver, tells the engine that the sensor is replaced and then hooks into its frames; each
 * frame sends on the latest reading. Destroy undoes this and also runs from the destructor.
 */
#include "input/feeds_accelerometer.h"

#include <string>

#include "platform/platform.h"

namespace dz {

AccelerometerSimulator::AccelerometerSimulator(Platform& platform,
                                               std::unique_ptr<RemoteSensor> receiver)
    : platform_(platform), receiver_(std::move(receiver)) {
    const std::string address = platform_.network.listenAddress();
    const std::string port = std::to_string(platform_.network.feedPort(PORT));
    if (!receiver_->start(address, port)) {
        platform_.console.line("[accelerometer simulator] ERROR cannot listen on " + address + ":" +
                               port);
    }
    // Even without a receiver the samples stand for an upright phone, never the sensor's.
    platform_.engine.setSensorReplaced(true);
    replacing_ = true;
    frames_ = platform_.engine.onFrame([this](double) { frame(); });
}

AccelerometerSimulator::~AccelerometerSimulator() {
    destroy();
}

void AccelerometerSimulator::frame() {
    // The latest reading goes out whether or not it is new, so a silent sender leaves the last
    // pose in force.
    RemoteReading r = receiver_->latest();
    AccelSample sample{r.xGravity, r.yGravity, r.zGravity, r.xInstant,
                       r.yInstant, r.zInstant, r.isShake};
    // Nothing arrived yet: the phone counts as upright in portrait.
    if (sample.xGravity == 0 && sample.yGravity == 0)
        sample.yGravity = -1;
    platform_.engine.dispatchFeedAccelerometer(sample);
}

void AccelerometerSimulator::destroy() {
    frames_.cancel();
    receiver_->stop();
    // The flag keeps a second call from handing the sensor back again after another simulator may
    // have replaced it.
    if (replacing_) {
        platform_.engine.setSensorReplaced(false);
        replacing_ = false;
    }
}

std::unique_ptr<AccelerometerSimulator> newAccelerometerSimulator(Platform& platform) {
    return std::make_unique<AccelerometerSimulator>(
        platform, std::make_unique<UdpRemoteSensor>(platform.network.newUdpEndpoint()));
}

}  // namespace dz
