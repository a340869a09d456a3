/*
 * Runs single script commands against a headless machine and looks at what the game's side
 * receives: accelerometer samples, web view addresses and alert answers. Each test subscribes or
 * opens a view first, then passes a command name and its argument text to the runner of commands.
 * A result that tests false means the command was carried out, and one that tests true means it
 * was refused. Time is the engine's virtual time, so sample times can be compared exactly.
 */
#include "app/headless/device_commands.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace dz::headless {
namespace {

// The machine comes first because the commands are built on it and work through it.
struct DeviceCommandsTest : ::testing::Test {
    HeadlessPlatform machine{"assets", "/nonexistent"};
    DeviceCommands commands{machine};
};

// A rate of 50 per second puts samples 20 ms apart. A hold of 100 ms sends them at 0, 20, 40, 60
// and 80, none at 100, and leaves the clock at 100.
TEST_F(DeviceCommandsTest, HoldSendsSamplesAtTheRateTheGameSet) {
    std::vector<std::pair<double, AccelSample>> samples;
    Subscription s = machine.engine.onAccelerometer([&](const AccelSample& a) {
        samples.push_back({machine.engine.now(), a});
    });
    machine.engine.setAccelerometerInterval(50);
    ASSERT_FALSE(commands.run("hold", "0.5 -0.5 0 0 2 0 100"));
    ASSERT_EQ(samples.size(), 5u);
    EXPECT_EQ(samples[4].first, 80);
    EXPECT_EQ(machine.engine.now(), 100);
    EXPECT_EQ(samples[2].second.xGravity, 0.5);
    EXPECT_EQ(samples[2].second.yInstant, 2);
    EXPECT_DOUBLE_EQ(samples[2].second.deltaTime, 0.02);
}

TEST_F(DeviceCommandsTest, AccelSendsOneSampleNowWithInstantValuesDefaultingToZero) {
    std::vector<AccelSample> samples;
    Subscription s =
        machine.engine.onAccelerometer([&](const AccelSample& a) { samples.push_back(a); });
    ASSERT_FALSE(commands.run("accel", "0 0 -1"));
    ASSERT_FALSE(commands.run("accel", "0 -1 0 1.5 -2 0.25"));
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0].zGravity, -1);
    EXPECT_EQ(samples[0].xInstant, 0);
    EXPECT_EQ(samples[1].yInstant, -2);
    EXPECT_EQ(machine.engine.now(), 0);
}

TEST_F(DeviceCommandsTest, SampleValuesMayBeNotANumberOrInfiniteButTheTimeMayNot) {
    std::vector<AccelSample> samples;
    Subscription s =
        machine.engine.onAccelerometer([&](const AccelSample& a) { samples.push_back(a); });
    machine.engine.setAccelerometerInterval(50);
    ASSERT_FALSE(commands.run("accel", "nan inf -inf"));
    ASSERT_FALSE(commands.run("accel", "0 -1 0 -nan +inf 0.5"));
    // At 50 samples per second, 40 ms gives two samples, at 0 and 20. With the two single ones
    // before, that makes four.
    ASSERT_FALSE(commands.run("hold", "nan 0 0 0 0 inf 40"));
    ASSERT_EQ(samples.size(), 4u);
    EXPECT_TRUE(std::isnan(samples[0].xGravity));
    EXPECT_EQ(samples[0].yGravity, std::numeric_limits<double>::infinity());
    EXPECT_EQ(samples[0].zGravity, -std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(samples[1].xInstant));
    EXPECT_EQ(samples[1].yInstant, std::numeric_limits<double>::infinity());
    EXPECT_TRUE(std::isnan(samples[3].xGravity));
    EXPECT_EQ(samples[3].zInstant, std::numeric_limits<double>::infinity());
    // Only these words: anything else that is not a number is still a mistake, and so is a
    // time that is not a number.
    EXPECT_TRUE(commands.run("accel", "NaN 0 0"));
    EXPECT_TRUE(commands.run("accel", "infinity 0 0"));
    EXPECT_TRUE(commands.run("accel", "0 0 nanx"));
    EXPECT_TRUE(commands.run("hold", "0 -1 0 0 0 0 inf"));
    EXPECT_TRUE(commands.run("hold", "0 -1 0 0 0 0 nan"));
    // The refused lines sent nothing, not even the values that came before the bad one.
    EXPECT_EQ(samples.size(), 4u);
}

TEST_F(DeviceCommandsTest, WebAndAlertReachTheOpenViews) {
    std::vector<std::string> urls;
    machine.webView.open({0, 0, 320, 409}, "html/page.html", [&](const std::string& u) {
        urls.push_back(u);
        return false;
    });
    ASSERT_FALSE(commands.run("web", "view:close"));
    EXPECT_EQ(urls, (std::vector<std::string>{"view:close"}));

    int answer = 0;
    // Buttons count from 1. The refused 3 leaves the alert open, so the dismissal after it still
    // finds it and answers 2, the number of Cancel.
    machine.alert.show("t", "m", {"OK", "Cancel"}, [&](int b) { answer = b; });
    EXPECT_TRUE(commands.run("alert", "3"));  // no third button
    ASSERT_FALSE(commands.run("alert", "dismiss"));
    EXPECT_EQ(answer, 2);
}

}  // namespace
}  // namespace dz::headless
