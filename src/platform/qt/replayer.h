#pragma once

#include <QObject>
#include <QTimer>
#include <functional>
#include <istream>
#include <optional>
#include <string>
#include <vector>

#include "platform/accelerometer.h"
#include "platform/touch.h"

namespace dz::qt {

// Plays a recorded game (a script of the headless runner, as the recorder writes it) into the
// real window as the clock runs: its touches and accelerometer samples at their times. Lines that
// set up a headless run (platform, lang, clock, start...) mean nothing here and are skipped.
class Replayer : public QObject {
    Q_OBJECT
  public:
    struct Step {
        double at;  // engine ms
        std::optional<TouchEvent> touch;
        std::optional<AccelSample> accel;
    };
    struct Sinks {
        std::function<double()> now;  // the clock the engine follows
        std::function<void(const TouchEvent&)> touch;
        std::function<void(const AccelSample&)> accel;
        std::function<void()> end;  // the script's end (or its `quit`)
    };

    // Nothing, and `error` names the line, when the script cannot be read.
    static std::optional<std::vector<Step>> parse(std::istream& script, double& endAt,
                                                  std::string& error);

    Replayer(std::vector<Step> steps, double endAt, Sinks sinks);
    void start();
    double endsAt() const { return endAt_; }

  private:
    void next();

    std::vector<Step> steps_;
    double endAt_;
    Sinks sinks_;
    std::size_t index_ = 0;
    QTimer timer_;
};

}  // namespace dz::qt
