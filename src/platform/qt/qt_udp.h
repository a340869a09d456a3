#pragma once

#include <functional>
#include <map>
#include <memory>

#include "platform/udp.h"

namespace dz::qt {

// Told of every datagram an endpoint hands to the game: the port it was bound to and the text.
using DatagramObserver = std::function<void(int port, const std::string& text)>;

// An endpoint on a plain non-blocking socket (Qt Network, with the proxy and Kerberos libraries
// under it, would load at every start for what only the simulator's feeds use); datagrams wait in
// the socket until the game's frame reads them. "*" listens on every address, IPv6 and IPv4.
class QtUdpEndpoint : public UdpEndpoint {
  public:
    explicit QtUdpEndpoint(const DatagramObserver* observer = nullptr) : observer_(observer) {}
    ~QtUdpEndpoint() override { close(); }
    QtUdpEndpoint(const QtUdpEndpoint&) = delete;
    QtUdpEndpoint& operator=(const QtUdpEndpoint&) = delete;
    bool bind(const std::string& address, int port) override;
    std::optional<std::string> receive() override;
    void close() override;

  private:
    const DatagramObserver* observer_;
    int socket_ = -1;
    int port_ = 0;
};

class QtNetwork : public Network {
  public:
    // `ports` moves feeds from their usual port to another one.
    explicit QtNetwork(std::string address, std::map<int, int> ports = {})
        : address_(std::move(address)), ports_(std::move(ports)) {}
    std::unique_ptr<UdpEndpoint> newUdpEndpoint() override {
        return std::make_unique<QtUdpEndpoint>(&observer_);
    }
    std::string listenAddress() const override { return address_; }
    int feedPort(int usualPort) const override;
    // Told of each datagram received, under the usual port of the feed that took it.
    void setDatagramObserver(DatagramObserver observer);

  private:
    std::string address_;
    std::map<int, int> ports_;
    DatagramObserver observer_;
};

}  // namespace dz::qt
