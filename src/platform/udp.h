#pragma once

#include <memory>
#include <optional>
#include <string>

namespace dz {

// The ports the simulator's feeds listen on unless the backend moves them.
inline constexpr int TOUCH_FEED_PORT = 9090;
inline constexpr int ACCEL_FEED_PORT = 8080;

// A non-blocking UDP endpoint that only receives: the simulator's feeds read their datagrams
// from one on every frame.
class UdpEndpoint {
  public:
    virtual ~UdpEndpoint() = default;
    // False when the address cannot be bound (taken port, unknown address); the endpoint then
    // stays closed and receives nothing.
    virtual bool bind(const std::string& address, int port) = 0;
    // The oldest waiting datagram's text, or nothing; never waits.
    virtual std::optional<std::string> receive() = 0;
    // Frees the port; harmless when never bound or already closed.
    virtual void close() = 0;
};

// Where the backend makes its endpoints, and the address the feeds listen on.
class Network {
  public:
    virtual ~Network() = default;
    virtual std::unique_ptr<UdpEndpoint> newUdpEndpoint() = 0;
    virtual std::string listenAddress() const = 0;
    // The port the feed of `usualPort` listens on here (a desktop run may move the feeds, so that
    // two games on one machine do not compete for a port).
    virtual int feedPort(int usualPort) const { return usualPort; }
};

}  // namespace dz
