/*
 * Checks how text datagrams of seven fields separated by bars become sensor readings, first in the
 * parser alone and then through a sensor fed by the headless network. A test delivers text to a
 * port, the endpoint bound there queues it, and the sensor takes it up when asked for its latest
 * reading. A port has one holder at a time, and must be bound before anything delivered to it can
 * arrive. The last test uses an endpoint directly, without a sensor.
 */
#include "platform/remote_sensor.h"

#include <gtest/gtest.h>

#include "platform/headless/headless_platform.h"

namespace dz {
namespace {

TEST(RemoteReading, ReadsSevenFields) {
    auto r = parseRemoteReading("0.5|-0.25|-0.8|0.1|0|-2|1");
    ASSERT_TRUE(r);
    EXPECT_DOUBLE_EQ(r->xGravity, 0.5);
    EXPECT_DOUBLE_EQ(r->yGravity, -0.25);
    EXPECT_DOUBLE_EQ(r->zGravity, -0.8);
    EXPECT_DOUBLE_EQ(r->xInstant, 0.1);
    EXPECT_DOUBLE_EQ(r->yInstant, 0);
    EXPECT_DOUBLE_EQ(r->zInstant, -2);
    EXPECT_TRUE(r->isShake);
    EXPECT_FALSE(parseRemoteReading("0|-1|0|0|0|0|0")->isShake);
}

TEST(RemoteReading, DropsMalformedText) {
    // The first 14 characters are a valid reading by themselves. The 250 spaces bring the text to
    // 264.
    const std::string tooLong = "0|-1|0|0|0|0|0" + std::string(250, ' ');
    for (const std::string& text : {
             std::string(""),
             std::string("0|-1|0|0|0|0"),      // six fields
             std::string("0|-1|0|0|0|0|0|0"),  // eight
             std::string("nan|-1|0|0|0|0|0"),  // not finite
             std::string("0|inf|0|0|0|0|0"),   // not finite
             std::string("0|-1|0|0|0|0|yes"),  // shake not 0 or 1
             std::string("0|-1 |0|0|0|0|0"),   // trailing text in a number
             std::string("0||0|0|0|0|0"),      // empty field
             tooLong,
         }) {
        EXPECT_FALSE(parseRemoteReading(text)) << text;
    }
}

TEST(UdpRemoteSensor, KeepsNewestValidReadingAndStopsWithPort) {
    headless::HeadlessNetwork network;
    UdpRemoteSensor sensor(network.newUdpEndpoint());
    // Delivery reports whether an endpoint was bound to the port. This text is lost, not kept for
    // a later start.
    EXPECT_FALSE(network.deliver(8080, "0|-1|0|0|0|0|0"));  // nobody listens yet
    EXPECT_DOUBLE_EQ(sensor.latest().xGravity, 0);
    EXPECT_DOUBLE_EQ(sensor.latest().yGravity, 0);  // no data: x and y read 0

    ASSERT_TRUE(sensor.start("127.0.0.1", "8080"));
    EXPECT_EQ(network.boundAddresses.at(8080), "127.0.0.1");
    network.deliver(8080, "1|0|0|0|0|0|0");
    network.deliver(8080, "0.5|0.5|0|0|0|0|1");
    // Three datagrams wait when latest() is called. The second wins over the first as the newer
    // one, and the malformed third does not displace it.
    network.deliver(8080, "garbage");
    RemoteReading r = sensor.latest();
    EXPECT_DOUBLE_EQ(r.xGravity, 0.5);
    EXPECT_TRUE(r.isShake);

    sensor.stop();
    EXPECT_FALSE(network.deliver(8080, "1|0|0|0|0|0|0"));
    // A second receiver can take the freed port.
    UdpRemoteSensor next(network.newUdpEndpoint());
    EXPECT_TRUE(next.start("127.0.0.1", "8080"));
}

TEST(UdpRemoteSensor, RefusesBadPortAndTakenPort) {
    headless::HeadlessNetwork network;
    UdpRemoteSensor first(network.newUdpEndpoint());
    UdpRemoteSensor second(network.newUdpEndpoint());
    // The port text must be a number to its end: "80x" is not taken as 80. The refusal leaves the
    // sensor able to start on the next line.
    EXPECT_FALSE(first.start("127.0.0.1", "80x"));
    ASSERT_TRUE(first.start("127.0.0.1", "8080"));
    EXPECT_FALSE(second.start("127.0.0.1", "8080"));
    network.deliver(8080, "1|0|0|0|0|0|0");
    EXPECT_DOUBLE_EQ(second.latest().xGravity, 0);  // the failed one receives nothing
    EXPECT_DOUBLE_EQ(first.latest().xGravity, 1);
}

TEST(HeadlessNetwork, EndpointReceivesInOrderAndFreesPortWhenGone) {
    headless::HeadlessNetwork network;
    {
        auto endpoint = network.newUdpEndpoint();
        EXPECT_FALSE(endpoint->receive());
        ASSERT_TRUE(endpoint->bind("127.0.0.1", 9090));
        // Refused although port 9091 is free, and the first binding stays in force, as the
        // deliveries to 9090 show.
        EXPECT_FALSE(endpoint->bind("127.0.0.1", 9091));  // bound already
        network.deliver(9090, "a");
        network.deliver(9090, "b");
        EXPECT_EQ(endpoint->receive(), "a");
        EXPECT_EQ(endpoint->receive(), "b");
        EXPECT_FALSE(endpoint->receive());
    }
    // The endpoint was destroyed at the end of the block without being closed, and that alone gave
    // up the port and its recorded address.
    EXPECT_FALSE(network.deliver(9090, "c"));
    EXPECT_TRUE(network.boundAddresses.empty());
}

}  // namespace
}  // namespace dz
