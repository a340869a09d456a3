#pragma once

#include <map>
#include <memory>
#include <optional>
#include <string_view>

#include "platform/geometry.h"
#include "platform/subscription.h"
#include "platform/touch.h"
#include "platform/udp.h"

namespace dz {

struct Platform;

// Feed fingers get ids from here on, apart from the mouse's and a touch screen's.
constexpr int FEED_TOUCH_ID_BASE = 1'000'000'000;
constexpr int MAX_FEED_TOUCH_ID = 99'999;

// One touch datagram "id|x|y|phase" read, or nothing when it is malformed: too long, too few
// fields, an id that is not a whole number up to MAX_FEED_TOUCH_ID, a coordinate that is not a
// finite number or lies more than a content size outside the content, a phase that is not one
// of the four words. The id is already moved into the feed's range; the start point is not set.
std::optional<TouchEvent> parseTouchDatagram(std::string_view text);

// In the desktop simulator: touches sent as text datagrams, one handled per frame, delivered as
// the screen's touches are.
class TouchSimulator {
  public:
    static constexpr int PORT = TOUCH_FEED_PORT;

    TouchSimulator(Platform& platform, std::unique_ptr<UdpEndpoint> udp);
    ~TouchSimulator();
    TouchSimulator(const TouchSimulator&) = delete;
    TouchSimulator& operator=(const TouchSimulator&) = delete;

    // Stops the frames and frees the port; harmless twice.
    void destroy();

  private:
    void frame();

    Platform& platform_;
    std::unique_ptr<UdpEndpoint> udp_;
    Subscription frames_;
    std::map<int, Point> down_;  // where each fed finger went down
};

std::unique_ptr<TouchSimulator> newTouchSimulator(Platform& platform);

}  // namespace dz
