#pragma once

#include <optional>
#include <string>

#include "platform/accelerometer.h"

namespace dz {

class MotionCharacter;
struct Platform;

// Instant acceleration, in g, of a strong sample and of a still one.
inline constexpr double SHAKE_MIN_ACCELERATION = 1.3;
inline constexpr double SHAKE_STILL_MAX_ACCELERATION = 0.2;
// After this long he starts shaking; a shake up to the long one is short. In ms.
inline constexpr double SHAKE_START_TIME_DELTA = 1500;
inline constexpr double LONG_SHAKE_MIN_TIME_DELTA = 3700;
// A shake is judged once the phone has been quiet this long since its last strong sample.
inline constexpr double SHAKE_END_QUIET_TIME_DELTA = 700;

// Watches the instant acceleration for the phone being shaken: after a second and a half he
// sways, and when the phone rests the shake's length makes him sick or dizzy.
class ShakeDetector {
  public:
    ShakeDetector(Platform& platform, MotionCharacter& character);
    ShakeDetector(const ShakeDetector&) = delete;
    ShakeDetector& operator=(const ShakeDetector&) = delete;

    // The accelerometer handler.
    void accelerometer(const AccelSample& sample);

    // While disabled no new shake is watched; one that already makes him sway is judged.
    bool enabled = true;

    // The first strong sample of the shake being watched; none while nothing is watched.
    std::optional<double> startShakeTime() const { return startShakeTime_; }
    double lastShakeTime() const { return lastShakeTime_; }

  private:
    void log(const std::string& text);
    void judge(double length);

    Platform& platform_;
    MotionCharacter& character_;
    std::optional<double> startShakeTime_;
    double lastShakeTime_ = 0;
};

}  // namespace dz
