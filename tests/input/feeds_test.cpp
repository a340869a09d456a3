/*
 * Tests the text feeds that replace a phone's touch screen and motion sensor, from the bare parser
 * up to the two simulators running on a headless platform. In the rig tests a datagram is handed
 * to the fake network, is picked up when a frame runs, and comes out through the engine's
 * subscriptions into two vectors. Time moves when a test asks for a frame, so the tests can count
 * how many events each frame yields. A simulator takes its port as it is created, and `destroy()`
 * gives the port back.
 */
#include <gtest/gtest.h>

#include <vector>

#include "input/feeds_accelerometer.h"
#include "input/feeds_touch.h"
#include "platform/headless/headless_platform.h"

namespace dz {
namespace {

// Ids from the wire are shifted by the base, so 1 becomes base + 1 and 99999, the largest accepted
// here, becomes base + 99999. The last text also shows that coordinates such as -10 and 490 pass.
TEST(TouchDatagram, ReadsFieldsAndMovesIdIntoFeedRange) {
    auto e = parseTouchDatagram("1|160.5|200|began");
    ASSERT_TRUE(e);
    EXPECT_EQ(e->id, FEED_TOUCH_ID_BASE + 1);
    EXPECT_DOUBLE_EQ(e->x, 160.5);
    EXPECT_DOUBLE_EQ(e->y, 200);
    EXPECT_EQ(e->phase, TouchPhase::Began);
    EXPECT_EQ(parseTouchDatagram("0|0|0|cancelled")->phase, TouchPhase::Cancelled);
    EXPECT_EQ(parseTouchDatagram("99999|-10|490|ended")->id, FEED_TOUCH_ID_BASE + 99999);
}

// A refused text yields an empty result. The id limit is pinned from both sides: 100000 fails
// here, while 99999 passes in the test above.
TEST(TouchDatagram, DropsMalformedText) {
    for (const std::string& text : {
             std::string("1|160|began"),                         // too few fields
             std::string("1|nan|200|began"),                     // not a number
             std::string("1|160|-inf|began"),                    // not finite
             std::string("1|160|200|pressed"),                   // not one of the words
             std::string("1|160|200|began|"),                    // phase is the whole rest
             std::string("1|160|200|"),                          // no phase
             std::string("12345678901234567890|160|200|began"),  // id too long
             std::string("100000|160|200|began"),                // id above the range
             std::string("-1|160|200|began"),                    // not a whole number
             std::string("a|160|200|began"),                     // text id
             std::string("|160|200|began"),                      // empty id
             std::string("1|641|200|began"),                     // far right of the content
             std::string("1|160|-481|began"),                    // far above it
             std::string("1|16 0|200|began"),                    // junk in a number
             "1|160|200|began" + std::string(300, ' '),          // over 256 bytes
         }) {
        EXPECT_FALSE(parseTouchDatagram(text)) << text;
    }
}

// The subscriptions are declared after the vectors they write to and the machine they come from.
// Members are destroyed in reverse order, so the callbacks end before their targets go.
struct FeedRig : ::testing::Test {
    headless::HeadlessPlatform machine{"", ""};
    std::vector<AccelSample> samples;
    std::vector<TouchEvent> touches;
    Subscription accel =
        machine.engine.onAccelerometer([this](const AccelSample& s) { samples.push_back(s); });
    Subscription touch = machine.engine.onTouch([this](const TouchEvent& e) {
        touches.push_back(e);
        return true;
    });
    void frame() { machine.wait(FRAME_PERIOD_MS); }
};

// Follows the sensor through a feed's life: an upright default at the first frame, one reading
// repeated on later frames, then the backend's own readings again once the feed is destroyed.
TEST_F(FeedRig, AccelerometerFeedIsUprightUntilDataAndTheOnlySource) {
    auto feed = newAccelerometerSimulator(machine.platform());
    frame();
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_DOUBLE_EQ(samples[0].xGravity, 0);
    EXPECT_DOUBLE_EQ(samples[0].yGravity, -1);
    machine.engine.dispatchAccelerometer({0.9, 0, 0});  // the backend's own sensor: dropped
    EXPECT_EQ(samples.size(), 1u);
    // Seven fields: the first comes back as xGravity, the sixth as zInstant and the last as the
    // shake flag.
    machine.network.deliver(8080, "0.7|-0.7|0.1|0|0|3|1");
    frame();
    frame();  // the latest reading again on every frame
    // One upright sample plus one for each of the two frames, though a single datagram was
    // delivered.
    ASSERT_EQ(samples.size(), 3u);
    EXPECT_DOUBLE_EQ(samples[2].xGravity, 0.7);
    EXPECT_DOUBLE_EQ(samples[2].zInstant, 3);
    EXPECT_TRUE(samples[2].isShake);

    feed->destroy();
    frame();
    EXPECT_EQ(samples.size(), 3u);
    EXPECT_FALSE(machine.network.deliver(8080, "0|-1|0|0|0|0|0"));  // receiver stopped
    machine.engine.dispatchAccelerometer({0.9, 0, 0});              // sensor given back
    EXPECT_EQ(samples.size(), 4u);
}

// Three texts are queued at once, yet each frame takes one of them, so the move appears on the
// third frame.
TEST_F(FeedRig, TouchFeedTakesOneDatagramAFrameWithItsStartPoint) {
    auto feed = newTouchSimulator(machine.platform());
    EXPECT_EQ(machine.network.boundAddresses.at(9090), "127.0.0.1");
    machine.network.deliver(9090, "1|160|200|began");
    machine.network.deliver(9090, "bad");
    machine.network.deliver(9090, "1|160|260|moved");
    frame();
    ASSERT_EQ(touches.size(), 1u);
    frame();  // the bad one takes its frame and is dropped
    frame();
    ASSERT_EQ(touches.size(), 2u);
    EXPECT_EQ(touches[1].id, FEED_TOUCH_ID_BASE + 1);
    EXPECT_DOUBLE_EQ(touches[1].y, 260);
    // The moved text carries no start point; 200 is remembered from the began text of the same id.
    EXPECT_DOUBLE_EQ(touches[1].yStart, 200);
    // The event is stamped with the frame that delivers it, not with the earlier moment the text
    // reached the network.
    EXPECT_DOUBLE_EQ(touches[1].time, machine.engine.now());

    feed->destroy();
    EXPECT_FALSE(machine.network.deliver(9090, "1|160|260|ended"));
    frame();
    EXPECT_EQ(touches.size(), 2u);
}

// A port already in use must not stop the program: both simulators are still created, each logs
// one line, and the lines come in order of creation.
TEST_F(FeedRig, FailedBindIsLoggedAndLeavesInertFeeds) {
    auto portHolder = machine.network.newUdpEndpoint();
    auto accelHolder = machine.network.newUdpEndpoint();
    ASSERT_TRUE(portHolder->bind("127.0.0.1", 9090));
    ASSERT_TRUE(accelHolder->bind("127.0.0.1", 8080));
    auto touchFeed = newTouchSimulator(machine.platform());
    auto accelFeed = newAccelerometerSimulator(machine.platform());
    EXPECT_EQ(machine.console.lines,
              (std::vector<std::string>{
                  "[touch simulator] ERROR cannot listen on 127.0.0.1:9090",
                  "[accelerometer simulator] ERROR cannot listen on 127.0.0.1:8080"}));
    machine.network.deliver(9090, "1|160|200|began");
    // This text has gravity 1, 0, 0. If it leaked into the feed, yGravity below would read 0
    // instead of -1.
    machine.network.deliver(8080, "1|0|0|0|0|0|0");
    frame();
    EXPECT_TRUE(touches.empty());
    ASSERT_EQ(samples.size(), 1u);
    EXPECT_DOUBLE_EQ(samples[0].yGravity, -1);  // still upright, never the holder's data
}

TEST_F(FeedRig, FeedsListenWhereTheNetworkSays) {
    // Has to be set before the simulator is created, since that is when it binds.
    machine.network.address = "0.0.0.0";
    auto feed = newTouchSimulator(machine.platform());
    EXPECT_EQ(machine.network.boundAddresses.at(9090), "0.0.0.0");
}

}  // namespace
}  // namespace dz
