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
    return std::string(data.constData(), static_cast<std::size_t>(data.size()));
}

void QtUdpEndpoint::close() {
    if (socket_) {
        socket_->close();
        socket_.reset();
    }
}

}  // namespace dz::qt
