#include "platform/qt/qt_udp.h"

#include <QHostAddress>
#include <QNetworkDatagram>

#include "platform/remote_sensor.h"

namespace dz::qt {

bool QtUdpEndpoint::bind(const std::string& address, int port) {
    close();
    QHostAddress host;
    if (address == "*")
        host = QHostAddress::Any;
    else if (!host.setAddress(QString::fromStdString(address)))
        return false;
    auto socket = std::make_unique<QUdpSocket>();
    if (port < 0 || port > 65535 || !socket->bind(host, static_cast<quint16>(port)))
        return false;
    socket_ = std::move(socket);
    port_ = port;
    return true;
}

std::optional<std::string> QtUdpEndpoint::receive() {
    if (!socket_ || !socket_->hasPendingDatagrams())
        return std::nullopt;
    // One byte more than a feed takes, so that a longer datagram is seen as too long.
    QNetworkDatagram datagram = socket_->receiveDatagram(MAX_FEED_DATAGRAM + 1);
    if (!datagram.isValid())
        return std::nullopt;
    QByteArray data = datagram.data();
    std::string text(data.constData(), static_cast<std::size_t>(data.size()));
    if (observer_ && *observer_)
        (*observer_)(port_, text);
    return text;
}

void QtUdpEndpoint::close() {
    if (socket_) {
        socket_->close();
        socket_.reset();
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
        for (const auto& [from, to] : ports_) {
            if (to == port)
                usual = from;
        }
        observer(usual, text);
    };
}

}  // namespace dz::qt
