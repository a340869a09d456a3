#pragma once

#include <QUdpSocket>
#include <memory>

#include "platform/udp.h"

namespace dz::qt {

// An endpoint on a QUdpSocket; datagrams wait in the socket until the game's frame reads them.
class QtUdpEndpoint : public UdpEndpoint {
  public:
    bool bind(const std::string& address, int port) override;
    std::optional<std::string> receive() override;
    void close() override;

  private:
    std::unique_ptr<QUdpSocket> socket_;
};

class QtNetwork : public Network {
  public:
    explicit QtNetwork(std::string address) : address_(std::move(address)) {}
    std::unique_ptr<UdpEndpoint> newUdpEndpoint() override {
        return std::make_unique<QtUdpEndpoint>();
    }
    std::string listenAddress() const override { return address_; }

  private:
    std::string address_;
};

}  // namespace dz::qt
