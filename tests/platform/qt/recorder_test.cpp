/*
 * Drives a Recorder with hand-written events at chosen millisecond times and compares the script
 * it writes, character for character. The script goes to a string stream, or to a stream buffer
 * that keeps each flush apart, so both the text and the moment it is handed on are checked. Each
 * wait is the difference between an event's time and that of the last line written, counted from
 * zero, so events must be fed in order of time. The last test moves an engine by hand and checks
 * that a clock tied to it follows game time.
 */
#include <gtest/gtest.h>

#include <sstream>
#include <streambuf>
#include <string>
#include <vector>

#include "platform/engine.h"
#include "platform/qt/qt_services.h"
#include "platform/qt/recorder.h"

namespace dz::qt {
namespace {

// Fixed answers for the script's heading, so the expected text is the same on every machine. In
// the expected script "Android" comes out in lower case and the environment "device" as "simulator
// off"; the id and the architecture do not appear.
class FixedDevice : public DeviceInfo {
  public:
    explicit FixedDevice(std::string name = "Anna's phone") : name_(std::move(name)) {}
    std::string platformName() const override { return "Android"; }
    std::string environment() const override { return "device"; }
    std::string deviceId() const override { return "ID"; }
    std::string name() const override { return name_; }
    std::string architecture() const override { return "x86_64"; }
    std::string language() const override { return "zh-Hans"; }

  private:
    std::string name_;
};

// What reaches the file at each flush: a program killed between two flushes leaves the text
// of the flushes before.
class FlushLog : public std::streambuf {
  public:
    std::vector<std::string> flushes;

  protected:
    // No put area is ever set up, so single characters come through here and runs of them through
    // xsputn, and nothing waits in a buffer this class cannot see.
    int_type overflow(int_type c) override {
        if (c != traits_type::eof())
            pending_ += static_cast<char>(c);
        return c;
    }
    std::streamsize xsputn(const char* s, std::streamsize n) override {
        pending_.append(s, static_cast<std::size_t>(n));
        return n;
    }
    int sync() override {
        if (!pending_.empty())
            flushes.push_back(std::move(pending_));
        // A moved-from string holds an unspecified value, so it is emptied before the next line is
        // gathered.
        pending_.clear();
        // Zero reports success; -1 would make the stream's flush set badbit, and later writes
        // would be dropped.
        return 0;
    }

  private:
    std::string pending_;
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
    // Fields left alone keep their defaults. The line gives gravity as x, y, z and then instant
    // acceleration: 0.25 -0.968246 0, then -2 0 0.
    AccelSample s;
    s.xGravity = 0.25;
    s.yGravity = -0.968246;
    s.xInstant = -2;
    // 116.667 less the 16.667 of the last touch gives "wait 100".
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

TEST(Recorder, EveryLineReachesTheFileWholeAndAtOnce) {
    FlushLog log;
    std::ostream out(&log);
    Recorder r(out);
    // A line break in the name would split the heading's line in two, so it is expected as a
    // blank.
    r.begin(FixedDevice("two\nlines"), LocalTime{2013, 2, 12, 9, 5, 7});
    TouchEvent down{3, 10, 20, TouchPhase::Began, 10, 20, 5};
    r.touch(5, down);
    AccelSample s;
    r.accel(25, s);
    r.memoryWarning(30);
    r.system(40, SystemEvent::ApplicationExit);
    r.end(40);
    // A wait is flushed apart from the command it precedes. The exit and the end both fall at 40,
    // so no wait stands before "quit".
    const std::vector<std::string> expected = {"# recorded by dezevod\n",
                                               "platform android\n",
                                               "simulator off\n",
                                               "lang zh-Hans\n",
                                               "device-name two lines\n",
                                               "clock 2013-02-12 09:05:07\n",
                                               "start\n",
                                               "wait 5\n",
                                               "touch 3 10 20 began\n",
                                               "wait 20\n",
                                               "accel 0 -1 0 0 0 0\n",
                                               "wait 5\n",
                                               "memory-warning\n",
                                               "wait 10\n",
                                               "system exit\n",
                                               "quit\n"};
    EXPECT_EQ(log.flushes, expected);
}

// A datagram is written as arriving in the last whole microsecond before the frame that read it,
// so that in the replay that same frame reads it. Text a script line would change (a comment
// sign, a line break, blanks at the ends) cannot be a datagram any feed takes and is left out,
// as are ports no feed uses.
TEST(Recorder, WritesTheFeedsDatagramsJustBeforeTheFrameThatReadThem) {
    std::ostringstream out;
    Recorder r(out);
    TouchEvent down{1, 10, 20, TouchPhase::Began, 10, 20, 5};
    r.touch(5, down);
    // 50 becomes 49.999, which is 44.999 after the touch at 5. The second datagram of the same
    // frame gets the same time and so no wait.
    r.datagram(50, TOUCH_FEED_PORT, "1|160|185|began");
    r.datagram(50, ACCEL_FEED_PORT, "0|-1|0|2|0|0|1");
    // The frame at 66.667 gives 66.666, hence a wait of 16.667. An empty datagram is still
    // written, as the bare command.
    r.datagram(1000.0 / 60 * 4, TOUCH_FEED_PORT, "");
    for (const char* unsaid : {"1|160|185|began#", "1|160|185|began\n", " 1|160|185|began",
                               "1|160|185|began\t", "a\rb"}) {
        r.datagram(100, TOUCH_FEED_PORT, unsaid);
    }
    // Datagrams left out do not move the time of the last line: the next wait runs from 66.666 to
    // 116.666, which is 50.
    r.datagram(100, 7000, "1|160|185|began");
    r.datagram(1000.0 / 60 * 7, TOUCH_FEED_PORT, "x|y");
    r.end(120);
    r.datagram(130, TOUCH_FEED_PORT, "1|160|185|ended");  // after the end: nothing
    EXPECT_EQ(out.str(),
              "wait 5\n"
              "touch 1 10 20 began\n"
              "wait 44.999\n"
              "udp-touch 1|160|185|began\n"
              "udp-accel 0|-1|0|2|0|0|1\n"
              "wait 16.667\n"
              "udp-touch\n"
              "wait 50\n"
              "udp-touch x|y\n"
              "wait 3.334\n"
              "quit\n");
}

TEST(QtClock, FromAChosenStartRunsOnGameTime) {
    Engine engine;
    engine.advanceTo(5000);
    QtClock clock;
    // The chosen start belongs to the engine's time at this call, 5000, not to zero.
    clock.followEngine(engine, {2026, 12, 31, 23, 59, 58});
    auto reads = [&clock] {
        LocalTime t = clock.localTime();
        return std::vector<int>({t.year, t.month, t.day, t.hour, t.minute, t.second});
    };
    EXPECT_EQ(reads(), std::vector<int>({2026, 12, 31, 23, 59, 58}));
    std::int64_t start = clock.epochSeconds();
    // Whole seconds of game time from the start, across midnight and the new year.
    engine.advanceTo(6999);
    // 1999 ms have passed, which counts as one whole second: 58 becomes 59. One millisecond more
    // makes it two.
    EXPECT_EQ(reads(), std::vector<int>({2026, 12, 31, 23, 59, 59}));
    engine.advanceTo(7000);
    EXPECT_EQ(reads(), std::vector<int>({2027, 1, 1, 0, 0, 0}));
    EXPECT_EQ(clock.epochSeconds() - start, 2);
}

}  // namespace
}  // namespace dz::qt
