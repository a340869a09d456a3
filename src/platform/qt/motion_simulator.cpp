#include "platform/qt/motion_simulator.h"

#include <algorithm>
#include <cmath>

namespace dz::qt {

namespace {

constexpr double DEG = M_PI / 180.0;

// The angle in (-180, 180].
double wrap(double degrees) {
    double a = std::fmod(degrees, 360.0);
    if (a <= -180)
        a += 360;
    if (a > 180)
        a -= 360;
    return a;
}

double approach(double from, double to, double step) {
    double d = to - from;
    if (std::abs(d) <= step)
        return to;
    return from + (d > 0 ? step : -step);
}

}  // namespace

Vector3 gravityOf(const Pose& pose) {
    double r = pose.roll * DEG, l = pose.lean * DEG;
    // As the player holds it before the turn in the screen plane: leaned, then tipped sideways.
    // Lowering the right-hand edge turns a phone face up one way and one face down the other.
    double y = -std::cos(l), z = -std::sin(l);
    double tip = (z > 0 ? -pose.side : pose.side) * DEG;
    double x = -z * std::sin(tip);
    z *= std::cos(tip);
    return {x * std::cos(r) - y * std::sin(r), x * std::sin(r) + y * std::cos(r), z};
}

std::string poseName(const Pose& pose) {
    bool tipped = std::abs(pose.side) > 10;
    if (pose.lean >= MotionSimulator::LYING_LEAN)
        return tipped ? "face up, tilted" : "face up";
    if (pose.lean <= -MotionSimulator::LYING_LEAN)
        return tipped ? "face down, tilted" : "face down";
    double roll = wrap(pose.roll);
    const char* names[] = {"portrait", "landscape right", "upside down", "landscape left"};
    int quarter = static_cast<int>(std::lround(roll / 90.0));
    std::string name = names[(quarter + 4) % 4];
    if (std::abs(roll - quarter * 90.0) > 10 || std::abs(pose.lean) > 10)
        name += ", tilted";
    return name;
}

void MotionSimulator::setTarget(const Pose& pose) {
    moving();
    steered_ = true;
    // The roll is kept unwrapped next to the present one, so a turn takes the short way.
    target_.roll = current_.roll + wrap(pose.roll - current_.roll);
    target_.lean = std::clamp(pose.lean, -90.0, 90.0);
    target_.side = std::clamp(pose.side, -90.0, 90.0);
    // A half turn is a flip, quicker than the game takes a quarter turn: turned smoothly, the
    // phone would be read in landscape on the way and the world would only turn by quarters.
    if (std::abs(target_.roll - current_.roll) == 180)
        current_.roll = target_.roll;
}

void MotionSimulator::tilt(double roll, double lean) {
    Pose next = target_;
    if (std::abs(target_.lean) >= LYING_LEAN)
        next.side += roll;
    else
        next.roll += roll;
    next.lean += lean;
    setTarget(next);
}

void MotionSimulator::turnQuarter(int direction) {
    // From a tilted pose, to the next whole quarter in that direction.
    double quarters = std::round(target_.roll / 90.0) + (direction > 0 ? 1 : -1);
    setTarget({quarters * 90.0, 0});
}

void MotionSimulator::flick() {
    double quarter = std::round(target_.roll / 90.0);
    bool landscape = std::abs(std::fmod(quarter, 2.0)) == 1.0;
    moving();
    flickDelay_ = 0;
    if (!landscape) {
        setTarget({(quarter + 1) * 90.0, 0});
        flickDelay_ = FLICK_DELAY;
    }
    flickLeft_ = FLICK_SAMPLES;
    steered_ = true;
}

bool MotionSimulator::atRest() const {
    return current_.roll == target_.roll && current_.lean == target_.lean &&
           current_.side == target_.side && swingLeft_ <= 0 && flickLeft_ == 0 && !shaking_;
}

AccelSample MotionSimulator::sample(double deltaSeconds) {
    double dt = std::max(deltaSeconds, 0.0);
    double step = TURN_SPEED * dt;
    current_.roll = approach(current_.roll, target_.roll, step);
    current_.lean = approach(current_.lean, target_.lean, step);
    current_.side = approach(current_.side, target_.side, step);

    Pose held = current_;
    if (swingLeft_ > 0) {
        double t = SWING_TIME - swingLeft_;
        held.roll += SWING_AMPLITUDE * std::sin(2 * M_PI * t / SWING_PERIOD);
        swingLeft_ -= dt;
    }
    bool flicking = flickLeft_ > 0 && flickDelay_ <= 0;
    if (flickDelay_ > 0)
        flickDelay_ -= dt;
    if (flicking)
        held.lean = FLICK_LEAN;
    Vector3 g = gravityOf(held);
    AccelSample s;
    s.xGravity = g.x;
    s.yGravity = g.y;
    s.zGravity = g.z;
    s.deltaTime = dt;
    if (shaking_) {
        joltSign_ = -joltSign_;
        s.xInstant = SHAKE_JOLT * joltSign_;
        s.yInstant = SHAKE_JOLT * 0.25 * -joltSign_;
        s.isShake = true;
    } else if (flicking) {
        --flickLeft_;
        joltSign_ = -joltSign_;
        s.xInstant = FLICK_JOLT * joltSign_;
        s.zInstant = 0.1;
    }
    return s;
}

}  // namespace dz::qt
