#include <gtest/gtest.h>

#include <QHostAddress>
#include <QTest>
#include <QUdpSocket>
#include <utility>
#include <vector>

#include "platform/qt/qt_udp.h"
#include "platform/remote_sensor.h"

namespace dz::qt {
namespace {

// A port nobody holds at the moment, found by letting the system pick one.
int freePort() {
    QUdpSocket probe;
    EXPECT_TRUE(probe.bind(QHostAddress::LocalHost, 0));
    return probe.localPort();
}

void send(int port, const QByteArray& data) {
    QUdpSocket sender;
    sender.writeDatagram(data, QHostAddress::LocalHost, static_cast<quint16>(port));
}

// Loopback delivery is quick but not instant.
std::optional<std::string> receiveSoon(UdpEndpoint& endpoint) {
    for (int i = 0; i < 100; ++i) {
        if (auto text = endpoint.receive())
            return text;
        QTest::qWait(5);
    }
    return std::nullopt;
}

TEST(QtUdpEndpoint, ReceivesLoopbackDatagramsInOrderWithoutWaiting) {
    const int port = freePort();
    QtUdpEndpoint endpoint;
    ASSERT_TRUE(endpoint.bind("127.0.0.1", port));
    EXPECT_FALSE(endpoint.receive());  // nothing there: returns at once
    send(port, "1|160|200|began");
    send(port, "1|160|260|moved");
    EXPECT_EQ(receiveSoon(endpoint), "1|160|200|began");
    EXPECT_EQ(receiveSoon(endpoint), "1|160|260|moved");
}

// "*" listens on every address: a datagram to the IPv4 loopback arrives.
TEST(QtUdpEndpoint, ListensOnEveryAddressForStar) {
    const int port = freePort();
    QtUdpEndpoint endpoint;
    ASSERT_TRUE(endpoint.bind("*", port));
    send(port, "0|0|-1|0|0|0|0");
    EXPECT_EQ(receiveSoon(endpoint), "0|0|-1|0|0|0|0");
    QtUdpEndpoint second;
    EXPECT_FALSE(second.bind("*", port));  // taken, also through the other family
}

TEST(QtUdpEndpoint, HandsOnLongDatagramsAsTooLongForTheFeeds) {
    const int port = freePort();
    QtUdpEndpoint endpoint;
    ASSERT_TRUE(endpoint.bind("127.0.0.1", port));
    send(port, QByteArray(400, 'x'));
    auto text = receiveSoon(endpoint);
    ASSERT_TRUE(text);
    EXPECT_GT(text->size(), MAX_FEED_DATAGRAM);
}

TEST(QtUdpEndpoint, RefusesTakenPortAndBadAddressAndFreesPortOnClose) {
    const int port = freePort();
    QtUdpEndpoint first, second;
    EXPECT_FALSE(first.bind("not an address", port));
    ASSERT_TRUE(first.bind("127.0.0.1", port));
    EXPECT_FALSE(second.bind("127.0.0.1", port));
    EXPECT_FALSE(second.receive());
    first.close();
    first.close();  // harmless twice
    EXPECT_FALSE(first.receive());
    EXPECT_TRUE(second.bind("127.0.0.1", port));
}

TEST(QtUdpEndpoint, RemoteSensorReadsLoopbackReadings) {
    const int port = freePort();
    QtNetwork network("127.0.0.1");
    UdpRemoteSensor sensor(network.newUdpEndpoint());
    ASSERT_TRUE(sensor.start(network.listenAddress(), std::to_string(port)));
    send(port, "0.5|-0.5|0|0|0|1.5|1");
    RemoteReading r;
    for (int i = 0; i < 100 && r.xGravity == 0; ++i) {
        QTest::qWait(5);
        r = sensor.latest();
    }
    EXPECT_DOUBLE_EQ(r.xGravity, 0.5);
    EXPECT_DOUBLE_EQ(r.zInstant, 1.5);
    EXPECT_TRUE(r.isShake);
}

// Feeds moved to other ports listen there, and what their endpoints hand on is told under the
// feed's usual port, so that a recording names the feed and not where it happened to listen.
TEST(QtNetwork, MovesFeedPortsAndTellsWhatEndpointsHandOnUnderTheUsualPort) {
    const int touchPort = freePort();
    QtNetwork network("127.0.0.1", {{TOUCH_FEED_PORT, touchPort}, {ACCEL_FEED_PORT, 8080}});
    EXPECT_EQ(network.feedPort(TOUCH_FEED_PORT), touchPort);
    EXPECT_EQ(network.feedPort(ACCEL_FEED_PORT), 8080);
    EXPECT_EQ(network.feedPort(7000), 7000);  // not a moved feed

    std::vector<std::pair<int, std::string>> told;
    network.setDatagramObserver(
        [&](int port, const std::string& text) { told.emplace_back(port, text); });
    auto endpoint = network.newUdpEndpoint();
    ASSERT_TRUE(endpoint->bind("127.0.0.1", network.feedPort(TOUCH_FEED_PORT)));
    send(touchPort, "1|160|200|began");
    EXPECT_EQ(receiveSoon(*endpoint), "1|160|200|began");
    EXPECT_EQ(told,
              (std::vector<std::pair<int, std::string>>{{TOUCH_FEED_PORT, "1|160|200|began"}}));

    network.setDatagramObserver(nullptr);
    send(touchPort, "1|160|200|ended");
    EXPECT_EQ(receiveSoon(*endpoint), "1|160|200|ended");
    EXPECT_EQ(told.size(), 1u);
}

}  // namespace
}  // namespace dz::qt
