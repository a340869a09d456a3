/*
 * Turns text datagrams into screen touches. Each frame takes at most one datagram, parses it, adds
 * the finger's start point and the time, and dispatches the event through the engine. The start
 * points live in down_ from a finger's Began to its Ended or Cancelled. A failed bind is logged
 * and the frames still run.
 */
#include "input/feeds_touch.h"

#include <charconv>
#include <cmath>
#include <string>

#include "platform/platform.h"
#include "platform/remote_sensor.h"

namespace dz {

namespace {

// The whole field must be consumed, so "12px" fails. The parser accepts "inf" and "nan", hence the
// separate finite check.
std::optional<double> finiteNumber(std::string_view field) {
    double value = 0;
    auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), value);
    if (field.empty() || error != std::errc() || end != field.data() + field.size() ||
        !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Digits alone rule out signs, and five of them cannot overflow: the largest id is 1000099999.
std::optional<int> feedId(std::string_view field) {
    if (field.empty() || field.size() > 5 || field.find_first_not_of("0123456789") != field.npos)
        return std::nullopt;
    int id = 0;
    std::from_chars(field.data(), field.data() + field.size(), id);
    return FEED_TOUCH_ID_BASE + id;
}

// A finger may slide off the content; much farther is no finger at all.
bool nearContent(double x, double y) {
    return x >= -CONTENT_WIDTH && x <= 2 * CONTENT_WIDTH && y >= -CONTENT_HEIGHT &&
           y <= 2 * CONTENT_HEIGHT;
}

}  // namespace

std::optional<TouchEvent> parseTouchDatagram(std::string_view text) {
    if (text.size() > MAX_FEED_DATAGRAM)
        return std::nullopt;
    std::string_view fields[3];
    // Each pass cuts one field off the front, so after three the rest of the text is the phase. In
    // "7|10.5|200|" plus a phase, the id becomes 1000000007.
    for (auto& field : fields) {
        std::size_t bar = text.find('|');
        if (bar == text.npos)
            return std::nullopt;
        field = text.substr(0, bar);
        text.remove_prefix(bar + 1);
    }
    auto id = feedId(fields[0]);
    auto x = finiteNumber(fields[1]);
    auto y = finiteNumber(fields[2]);
    TouchEvent e;
    if (!id || !x || !y || !nearContent(*x, *y) || !parseTouchPhase(text, e.phase))
        return std::nullopt;
    e.id = *id;
    e.x = *x;
    e.y = *y;
    return e;
}

TouchSimulator::TouchSimulator(Platform& platform, std::unique_ptr<UdpEndpoint> udp)
    : platform_(platform), udp_(std::move(udp)) {
    const std::string address = platform_.network.listenAddress();
    const int port = platform_.network.feedPort(PORT);
    if (!udp_->bind(address, port)) {
        platform_.console.line("[touch simulator] ERROR cannot listen on " + address + ":" +
                               std::to_string(port));
    }
    frames_ = platform_.engine.onFrame([this](double) { frame(); });
}

TouchSimulator::~TouchSimulator() {
    destroy();
}

void TouchSimulator::frame() {
    auto text = udp_->receive();
    if (!text)
        return;
    auto e = parseTouchDatagram(*text);
    if (!e)
        return;
    // Stored before the lookup, so a Began event has its own position as start.
    if (e->phase == TouchPhase::Began)
        down_[e->id] = {e->x, e->y};
    auto start = down_.find(e->id);
    // A finger whose Began never arrived starts where it is now.
    e->xStart = start != down_.end() ? start->second.x : e->x;
    e->yStart = start != down_.end() ? start->second.y : e->y;
    e->time = platform_.engine.now();
    // Forgotten after the lookup, so the closing event still carries its start.
    if (e->phase == TouchPhase::Ended || e->phase == TouchPhase::Cancelled)
        down_.erase(e->id);
    platform_.engine.dispatchTouch(*e);
}

void TouchSimulator::destroy() {
    // Frames stop first, so none tries to receive on a closed endpoint.
    frames_.cancel();
    udp_->close();
    down_.clear();
}

std::unique_ptr<TouchSimulator> newTouchSimulator(Platform& platform) {
    return std::make_unique<TouchSimulator>(platform, platform.network.newUdpEndpoint());
}

}  // namespace dz
