#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

#include "platform/udp.h"

namespace dz {

// The latest motion a remote phone reported.
struct RemoteReading {
    double xGravity = 0, yGravity = 0, zGravity = 0;
    double xInstant = 0, yInstant = 0, zInstant = 0;
    bool isShake = false;
};

// Reads "gx|gy|gz|ix|iy|iz|shake" (shake 0 or 1); nothing for any other text, a field that is not
// a finite number or a datagram longer than the feeds take.
std::optional<RemoteReading> parseRemoteReading(std::string_view text);

// The receiver of a remote phone's accelerometer readings. Gravity x and y read 0 until a
// reading has arrived.
class RemoteSensor {
  public:
    virtual ~RemoteSensor() = default;
    // False when the port cannot be bound; the receiver then keeps reporting no data.
    virtual bool start(const std::string& address, const std::string& port) = 0;
    virtual void stop() = 0;
    // Takes in every reading that arrived since the last call and returns the newest.
    virtual RemoteReading latest() = 0;
};

// The receiver over any UDP endpoint, so that both backends share one reading of the wire.
class UdpRemoteSensor : public RemoteSensor {
  public:
    explicit UdpRemoteSensor(std::unique_ptr<UdpEndpoint> endpoint);
    bool start(const std::string& address, const std::string& port) override;
    void stop() override;
    RemoteReading latest() override;

  private:
    std::unique_ptr<UdpEndpoint> endpoint_;
    RemoteReading latest_;
    bool started_ = false;
};

// The longest datagram a feed reads; longer ones are dropped whole.
constexpr std::size_t MAX_FEED_DATAGRAM = 256;

}  // namespace dz
