/*
 * Opens UDP sockets for the feeds and hands over their datagrams one at a time, without blocking.
 * An endpoint gets its socket from boundSocket, polls it in receive and can be bound again after
 * close. The network gives its endpoints a pointer to its own observer, so it must outlive them,
 * and an observer set later also reaches endpoints already made.
 */
#include "platform/qt/qt_udp.h"

#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <string>

#include "platform/remote_sensor.h"

namespace dz::qt {

namespace {

// A socket bound to `address` (a numeric one, or all of the family's when null), or -1 with the
// reason in `error`.
int boundSocket(const char* address, int family, int port, int& error) {
    // getaddrinfo reports through its own codes, so its failures are all given as EINVAL.
    error = EINVAL;
    addrinfo hints{};
    hints.ai_family = family;
    hints.ai_socktype = SOCK_DGRAM;
    hints.ai_flags = AI_NUMERICHOST | AI_NUMERICSERV | AI_PASSIVE;
    addrinfo* found = nullptr;
    if (getaddrinfo(address, std::to_string(port).c_str(), &hints, &found) != 0)
        return -1;
    int fd = socket(found->ai_family, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    error = errno;
    if (fd >= 0 && found->ai_family == AF_INET6 && !address) {
        int v6only = 0;  // IPv4 senders too
        setsockopt(fd, IPPROTO_IPV6, IPV6_V6ONLY, &v6only, sizeof v6only);
    }
    if (fd >= 0 && ::bind(fd, found->ai_addr, found->ai_addrlen) != 0) {
        // Saved before the close, which may change errno.
        error = errno;
        ::close(fd);
        fd = -1;
    }
    freeaddrinfo(found);
    return fd;
}

}  // namespace

bool QtUdpEndpoint::bind(const std::string& address, int port) {
    close();
    if (port < 0 || port > 65535)
        return false;
    int fd = -1, error = 0;
    if (address == "*") {
        fd = boundSocket(nullptr, AF_INET6, port, error);
        // With the port taken, IPv4 is not tried: it could succeed beside an IPv6-only holder and
        // hear no IPv6 sender.
        if (fd < 0 && error != EADDRINUSE)
            fd = boundSocket(nullptr, AF_INET, port, error);  // a machine without IPv6
    } else {
        fd = boundSocket(address.c_str(), AF_UNSPEC, port, error);
    }
    if (fd < 0)
        return false;
    socket_ = fd;
    port_ = port;
    return true;
}

std::optional<std::string> QtUdpEndpoint::receive() {
    if (socket_ < 0)
        return std::nullopt;
    // One byte more than a feed takes, so that a longer datagram is seen as too long.
    char data[MAX_FEED_DATAGRAM + 1];
    ssize_t got = recv(socket_, data, sizeof data, 0);
    if (got < 0)
        return std::nullopt;  // nothing waiting
    // An empty datagram gives an empty string, not nullopt.
    std::string text(data, static_cast<std::size_t>(got));
    if (observer_ && *observer_)
        (*observer_)(port_, text);
    return text;
}

void QtUdpEndpoint::close() {
    if (socket_ >= 0) {
        ::close(socket_);
        socket_ = -1;
    }
}

int QtNetwork::feedPort(int usualPort) const {
    auto moved = ports_.find(usualPort);
    return moved != ports_.end() ? moved->second : usualPort;
}

void QtNetwork::setDatagramObserver(DatagramObserver observer) {
    if (!observer) {
        observer_ = nullptr;
        return;
    }
    observer_ = [this, observer = std::move(observer)](int port, const std::string& text) {
        int usual = port;
        // Turns the bound port back: with 7000 moved to 9000, a datagram on 9000 is reported under
        // 7000. A port that is no feed's new one stays as it is.
        for (const auto& [from, to] : ports_) {
            if (to == port)
                usual = from;
        }
        observer(usual, text);
    };
}

}  // namespace dz::qt
