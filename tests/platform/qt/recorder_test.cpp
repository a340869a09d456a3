#include <gtest/gtest.h>

#include <sstream>

#include "platform/qt/recorder.h"

namespace dz::qt {
namespace {

class FixedDevice : public DeviceInfo {
  public:
    std::string platformName() const override { return "Android"; }
    std::string environment() const override { return "device"; }
    std::string deviceId() const override { return "ID"; }
    std::string name() const override { return "Anna's phone"; }
    std::string architecture() const override { return "x86_64"; }
    std::string language() const override { return "zh-Hans"; }
};

TEST(Recorder, WritesARunnerScriptWithTheWaitsBetweenInputs) {
    std::ostringstream out;
    Recorder r(out);
    r.begin(FixedDevice(), LocalTime{2013, 2, 12, 9, 5, 7});
    TouchEvent down{1, 100.5, 200, TouchPhase::Began, 100.5, 200, 16.667};
    r.touch(16.667, down);
    TouchEvent up = down;
    up.phase = TouchPhase::Ended;
    r.touch(16.667, up);  // same moment: no wait
    AccelSample s;
    s.xGravity = 0.25;
    s.yGravity = -0.968246;
    s.xInstant = -2;
    r.accel(116.667, s);
    r.system(200, SystemEvent::ApplicationSuspend);
    r.system(200, SystemEvent::ApplicationStart);  // the runner has no such command
    r.memoryWarning(250.5);
    r.end(300);
    r.touch(400, down);  // after the end: nothing
    r.end(500);

    EXPECT_EQ(out.str(),
              "# recorded by dezevod\n"
              "platform android\n"
              "simulator off\n"
              "lang zh-Hans\n"
              "device-name Anna's phone\n"
              "clock 2013-02-12 09:05:07\n"
              "start\n"
              "wait 16.667\n"
              "touch 1 100.5 200 began\n"
              "touch 1 100.5 200 ended\n"
              "wait 100\n"
              "accel 0.25 -0.968246 0 -2 0 0\n"
              "wait 83.333\n"
              "system suspend\n"
              "wait 50.5\n"
              "memory-warning\n"
              "wait 49.5\n"
              "quit\n");
}

}  // namespace
}  // namespace dz::qt
