#pragma once

#include <memory>
#include <optional>
#include <string>

namespace dz {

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
};

}  // namespace dz
