/*
 * Turns datagrams of seven bar-separated fields into motion readings and keeps the last valid one.
 * Once `start` has bound the endpoint, `latest` drains it through the parser; a rejected text
 * leaves the stored reading as it was.
 */
#include "platform/remote_sensor.h"

#include <charconv>
#include <cmath>
#include <vector>

namespace dz {

namespace {

// Empty fields are kept, so "1||2" gives three and the count is one more than the bars. The views
// point into `text`, which must outlive them.
std::vector<std::string_view> splitFields(std::string_view text) {
    std::vector<std::string_view> fields;
    std::size_t start = 0;
    for (;;) {
        std::size_t bar = text.find('|', start);
        fields.push_back(text.substr(start, bar == std::string_view::npos ? bar : bar - start));
        if (bar == std::string_view::npos)
            return fields;
        start = bar + 1;
    }
}

std::optional<double> finiteNumber(std::string_view field) {
    double value = 0;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    // The end check refuses trailing characters, as in "1.5x"; "inf" and "nan" do parse, so they
    // need the `isfinite` test.
    if (error != std::errc() || end != field.data() + field.size() || !std::isfinite(value))
        return std::nullopt;
    return value;
}

}  // namespace

std::optional<RemoteReading> parseRemoteReading(std::string_view text) {
    if (text.size() > MAX_FEED_DATAGRAM)
        return std::nullopt;
    auto fields = splitFields(text);
    if (fields.size() != 7 || (fields[6] != "0" && fields[6] != "1"))
        return std::nullopt;
    double values[6];
    for (int i = 0; i < 6; ++i) {
        auto value = finiteNumber(fields[static_cast<std::size_t>(i)]);
        if (!value)
            return std::nullopt;
        values[i] = *value;
    }
    return RemoteReading{values[0], values[1], values[2],       values[3],
                         values[4], values[5], fields[6] == "1"};
}

UdpRemoteSensor::UdpRemoteSensor(std::unique_ptr<UdpEndpoint> endpoint)
    : endpoint_(std::move(endpoint)) {}

bool UdpRemoteSensor::start(const std::string& address, const std::string& port) {
    int number = 0;
    auto [end, error] = std::from_chars(port.data(), port.data() + port.size(), number);
    if (error != std::errc() || end != port.data() + port.size())
        return false;
    started_ = endpoint_->bind(address, number);
    return started_;
}

// `latest_` is kept, so `latest` goes on returning the last reading after a stop.
void UdpRemoteSensor::stop() {
    endpoint_->close();
    started_ = false;
}

RemoteReading UdpRemoteSensor::latest() {
    if (!started_)
        return latest_;
    // Later datagrams overwrite earlier ones, so a backlog collapses into one reading.
    while (auto text = endpoint_->receive()) {
        if (auto reading = parseRemoteReading(*text))
            latest_ = *reading;
    }
    return latest_;
}

}  // namespace dz
