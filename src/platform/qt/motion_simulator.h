#pragma once

#include <functional>
#include <string>

#include "platform/accelerometer.h"

namespace dz::qt {

// How the simulated phone is held, in degrees. `roll` turns it in the screen plane, clockwise as
// the player sees it (0 upright portrait, 90 a quarter turn to the right, 180 upside down);
// `lean` tips its top edge away from the player (90 lying face up, -90 face down); `side` tips a
// leaning phone about the player's up-down line, lowering its right-hand edge as the player sees
// it (what slides the character on the glass).
struct Pose {
    double roll = 0;
    double lean = 0;
    double side = 0;
};

struct Vector3 {
    double x = 0, y = 0, z = 0;
};

// The gravity a phone held in `pose` reads, in g in device axes.
Vector3 gravityOf(const Pose& pose);
// A short name of the pose for the panel ("portrait", "landscape right", "face up", ", tilted").
std::string poseName(const Pose& pose);

// A phone in the player's hand: it turns smoothly to the pose it is told (a half turn in the
// screen plane at once, as a flip), and can be swung, flicked and shaken. Each `sample` advances it
// by the time since the previous one.
class MotionSimulator {
  public:
    static constexpr double TURN_SPEED = 540;      // degrees per second towards the target pose
    static constexpr double LYING_LEAN = 60;       // degrees of lean from which the phone lies
    static constexpr double SWING_AMPLITUDE = 45;  // degrees either side
    static constexpr double SWING_PERIOD = 1.2;    // seconds for one swing there and back
    static constexpr double SWING_TIME = 3.6;      // seconds a swing lasts
    static constexpr int FLICK_SAMPLES = 8;        // samples of one flick's jolts
    static constexpr double FLICK_JOLT = 0.55;     // g along the device's x axis
    static constexpr double FLICK_LEAN = 50;       // degrees tipped back while flicking
    static constexpr double FLICK_DELAY = 1.0;     // seconds to settle in landscape first
    static constexpr double SHAKE_JOLT = 2.0;      // g

    // Called before the player moves the phone (a new pose, a swing, a flick, a shake): what it
    // read while it lay still can be taken first.
    void setBeforeMove(std::function<void()> call) { beforeMove_ = std::move(call); }
    void setTarget(const Pose& pose);
    const Pose& target() const { return target_; }
    const Pose& current() const { return current_; }

    void turnQuarter(int direction);  // +1 clockwise, -1 counter-clockwise
    void upright() { setTarget({0, 0}); }
    void upsideDown() { setTarget({180, 0}); }
    void faceUp() { setTarget({target_.roll, 90}); }
    void faceDown() { setTarget({target_.roll, -90}); }
    // Left and right turn an upright phone in the screen plane and tip a lying one sideways.
    void tilt(double roll, double lean);
    // Side to side about the present pose, a few times.
    void swing() {
        moving();
        swingLeft_ = SWING_TIME;
        steered_ = true;
    }
    // A run of short jolts left and right with the phone tipped back in landscape, as when it is
    // flicked like a cup-and-ball toy. From portrait it first turns to landscape.
    void flick();
    void setShaking(bool on) {
        if (on != shaking_)
            moving();
        shaking_ = on;
        steered_ = steered_ || on;
    }
    bool shaking() const { return shaking_; }
    bool swinging() const { return swingLeft_ > 0; }
    // Whether the player has moved the simulated phone at all (it then wins over a real sensor).
    bool steered() const { return steered_; }
    // Held still in its pose: every sample reads the same until the player moves it.
    bool atRest() const;

    AccelSample sample(double deltaSeconds);

  private:
    void moving() {
        if (beforeMove_)
            beforeMove_();
    }

    std::function<void()> beforeMove_;
    Pose target_, current_;
    double swingLeft_ = 0;
    int flickLeft_ = 0;
    double flickDelay_ = 0;
    bool shaking_ = false;
    int joltSign_ = 1;
    bool steered_ = false;
};

}  // namespace dz::qt
