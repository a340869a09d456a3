#include "platform/qt/real_accelerometer.h"

#ifdef DZ_HAVE_QT_SENSORS
#include <QAccelerometer>
#endif

namespace dz::qt {

namespace {
constexpr double STANDARD_GRAVITY = 9.80665;
constexpr double GRAVITY_SMOOTHING = 0.15;  // share of a reading that moves the gravity estimate
}  // namespace

struct RealAccelerometer::Impl {
#ifdef DZ_HAVE_QT_SENSORS
    QAccelerometer sensor;
#endif
    bool ok = false;
    bool primed = false;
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
    AccelSample& s = impl_->last;
    s.deltaTime = deltaSeconds;
#ifdef DZ_HAVE_QT_SENSORS
    QAccelerometerReading* r = impl_->sensor.reading();
    if (!impl_->ok || !r)
        return s;
    // Qt reports the force that holds the device up; a phone reports gravity.
    double x = -r->x() / STANDARD_GRAVITY, y = -r->y() / STANDARD_GRAVITY,
           z = -r->z() / STANDARD_GRAVITY;
    if (!impl_->primed) {
        s.xGravity = x, s.yGravity = y, s.zGravity = z;
        impl_->primed = true;
    }
    s.xGravity += (x - s.xGravity) * GRAVITY_SMOOTHING;
    s.yGravity += (y - s.yGravity) * GRAVITY_SMOOTHING;
    s.zGravity += (z - s.zGravity) * GRAVITY_SMOOTHING;
    s.xInstant = x - s.xGravity;
    s.yInstant = y - s.yGravity;
    s.zInstant = z - s.zGravity;
#endif
    return s;
}

}  // namespace dz::qt
