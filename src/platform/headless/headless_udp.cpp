/*
 * Passes texts between the runner and endpoints in memory: `deliver` finds the port in `bound_`
 * and appends to that endpoint's queue, and `receive` takes them out oldest first. The map holds
 * plain pointers to endpoints that their callers own, so an endpoint leaves it on close or
 * destruction, and the network must outlive its endpoints.
 */
#include <deque>

#include "platform/headless/headless_platform.h"

namespace dz::headless {

// Binding fails on a port another endpoint holds, as a real socket's would.
class HeadlessNetwork::Endpoint : public UdpEndpoint {
  public:
    explicit Endpoint(HeadlessNetwork& network) : network_(network) {}
    ~Endpoint() override { close(); }

    bool bind(const std::string& address, int port) override {
        // An endpoint that already has a port is refused too; it must close before it binds again.
        if (port_ || network_.bound_.count(port))
            return false;
        port_ = port;
        network_.bound_[port] = this;
        network_.boundAddresses[port] = address;
        return true;
    }
    std::optional<std::string> receive() override {
        if (waiting_.empty())
            return std::nullopt;
        std::string text = std::move(waiting_.front());
        waiting_.pop_front();
        return text;
    }
    void close() override {
        // The destructor closes again after an explicit close; without a port there is no entry to
        // erase.
        if (!port_)
            return;
        network_.bound_.erase(*port_);
        network_.boundAddresses.erase(*port_);
        port_.reset();
        waiting_.clear();
    }
    void push(const std::string& text) { waiting_.push_back(text); }

  private:
    HeadlessNetwork& network_;
    std::optional<int> port_;
    std::deque<std::string> waiting_;
};

std::unique_ptr<UdpEndpoint> HeadlessNetwork::newUdpEndpoint() {
    return std::make_unique<Endpoint>(*this);
}

bool HeadlessNetwork::deliver(int port, const std::string& text) {
    auto it = bound_.find(port);
    if (it == bound_.end())
        return false;
    it->second->push(text);
    return true;
}

}  // namespace dz::headless
