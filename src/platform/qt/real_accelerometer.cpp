/*
 * Reads the sensor on request and splits each reading into slow gravity and the quick rest. The
 * splitter keeps its gravity between calls, so every read with a working sensor moves it one step,
 * whatever time has passed.
 */
#include "platform/qt/real_accelerometer.h"

#ifdef DZ_HAVE_QT_SENSORS
#include <QAccelerometer>
#endif

namespace dz::qt {

AccelSample ReadingSplitter::next(double x, double y, double z, double deltaSeconds) {
    AccelSample& s = last_;
    s.deltaTime = deltaSeconds;
    // Qt reports the force that holds the device up; a phone reports gravity.
    x = -x / STANDARD_GRAVITY, y = -y / STANDARD_GRAVITY, z = -z / STANDARD_GRAVITY;
    // The first reading is taken whole as gravity, so the samples don't begin with a false jolt.
    // If z is -1 g at first and then -2 g, gravity goes to -1.15 and the instant part is -0.85;
    // the two always add up to the reading.
    if (!primed_) {
        s.xGravity = x, s.yGravity = y, s.zGravity = z;
        primed_ = true;
    }
    s.xGravity += (x - s.xGravity) * GRAVITY_SMOOTHING;
    s.yGravity += (y - s.yGravity) * GRAVITY_SMOOTHING;
    s.zGravity += (z - s.zGravity) * GRAVITY_SMOOTHING;
    s.xInstant = x - s.xGravity;
    s.yInstant = y - s.yGravity;
    s.zInstant = z - s.zGravity;
    return s;
}

struct RealAccelerometer::Impl {
#ifdef DZ_HAVE_QT_SENSORS
    QAccelerometer sensor;
#endif
    bool ok = false;
    ReadingSplitter splitter;
    AccelSample last;
};

RealAccelerometer::RealAccelerometer() : impl_(std::make_unique<Impl>()) {
#ifdef DZ_HAVE_QT_SENSORS
    impl_->sensor.setAccelerationMode(QAccelerometer::Combined);
    // Qt's stand-in backends report a fixed reading on machines without a sensor.
    impl_->ok = impl_->sensor.connectToBackend() && !impl_->sensor.identifier().contains("dummy") &&
                !impl_->sensor.identifier().contains("generic") && impl_->sensor.start();
#endif
}

RealAccelerometer::~RealAccelerometer() = default;

bool RealAccelerometer::available() const {
    return impl_->ok;
}

AccelSample RealAccelerometer::read(double deltaSeconds) {
    // Without a sensor the sample keeps its other values and only the time changes.
    impl_->last.deltaTime = deltaSeconds;
#ifdef DZ_HAVE_QT_SENSORS
    QAccelerometerReading* r = impl_->sensor.reading();
    if (impl_->ok && r)
        impl_->last = impl_->splitter.next(r->x(), r->y(), r->z(), deltaSeconds);
#endif
    return impl_->last;
}

}  // namespace dz::qt
