#pragma once

#include <ostream>
#include <string>

#include "platform/accelerometer.h"
#include "platform/services.h"
#include "platform/system_event.h"
#include "platform/touch.h"
#include "platform/udp.h"

namespace dz::qt {

// Writes what the player does as a script of the headless runner, so that the game as played
// replays there. Times are the engine's: each input is preceded by the wait since the one before.
// Every line is written whole and flushed at once, so a recording cut anywhere (the program
// killed, the disk full) replays up to its last line.
class Recorder {
  public:
    explicit Recorder(std::ostream& out) : out_(out) {}

    // The device the game saw and the wall clock at the start; then the start itself.
    void begin(const DeviceInfo& device, const LocalTime& startTime);
    void touch(double now, const TouchEvent& e);
    void accel(double now, const AccelSample& s);
    void system(double now, SystemEvent e);
    void memoryWarning(double now);
    // A datagram a simulator feed read on its frame at `now`, under the feed's usual port.
    void datagram(double now, int port, const std::string& text);
    // The time played after the last input, then the end of the script.
    void end(double now);

  private:
    void waitUntil(double now);
    void line(std::string text);

    std::ostream& out_;
    double last_ = 0;
    bool ended_ = false;  // nothing is written after the end
};

}  // namespace dz::qt
