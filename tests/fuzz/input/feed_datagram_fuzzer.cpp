// Datagrams from anywhere on the simulator's two feed ports: touch texts "id|x|y|phase" and
// accelerometer texts "gx|gy|gz|ix|iy|iz|shake", of any bytes and length, delivered between
// frames. What a parser takes reads back the same when written out again; the touch feed passes
// on exactly the touches it took, one a frame, with fed ids, coordinates near the content and
// the start where the finger went down; the accelerometer feed passes on the newest reading it
// took (an upright phone before any), and every sample is finite.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <deque>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "../support/check.h"
#include "../support/scratch_folder.h"
#include "input/feeds_accelerometer.h"
#include "input/feeds_touch.h"
#include "input/finite_sample.h"
#include "platform/headless/headless_platform.h"
#include "platform/remote_sensor.h"

namespace {

constexpr int MAX_DATAGRAMS = 200;

using dz::fuzz::check;

std::string number(double value) {
    char text[64];
    auto end = std::to_chars(text, text + sizeof text, value).ptr;
    return std::string(text, end);
}

bool sameTouch(const dz::TouchEvent& a, const dz::TouchEvent& b) {
    return a.id == b.id && a.x == b.x && a.y == b.y && a.phase == b.phase;
}

bool sameReading(const dz::RemoteReading& a, const dz::RemoteReading& b) {
    return a.xGravity == b.xGravity && a.yGravity == b.yGravity && a.zGravity == b.zGravity &&
           a.xInstant == b.xInstant && a.yInstant == b.yInstant && a.zInstant == b.zInstant &&
           a.isShake == b.isShake;
}

// A text the parser took, written out again, is read as the same touch.
void checkTouchText(const std::string& text, const std::optional<dz::TouchEvent>& touch) {
    if (text.size() > dz::MAX_FEED_DATAGRAM)
        check(!touch);
    if (!touch)
        return;
    check(touch->id >= dz::FEED_TOUCH_ID_BASE &&
          touch->id <= dz::FEED_TOUCH_ID_BASE + dz::MAX_FEED_TOUCH_ID);
    const std::string again = std::to_string(touch->id - dz::FEED_TOUCH_ID_BASE) + "|" +
                              number(touch->x) + "|" + number(touch->y) + "|" +
                              std::string(dz::touchPhaseName(touch->phase));
    auto reread = dz::parseTouchDatagram(again);
    check(reread && sameTouch(*reread, *touch));
}

void checkReadingText(const std::string& text, const std::optional<dz::RemoteReading>& reading) {
    if (text.size() > dz::MAX_FEED_DATAGRAM)
        check(!reading);
    if (!reading)
        return;
    const dz::RemoteReading& r = *reading;
    const std::string again = number(r.xGravity) + "|" + number(r.yGravity) + "|" +
                              number(r.zGravity) + "|" + number(r.xInstant) + "|" +
                              number(r.yInstant) + "|" + number(r.zInstant) + "|" +
                              (r.isShake ? "1" : "0");
    auto reread = dz::parseRemoteReading(again);
    check(reread && sameReading(*reread, r));
}

bool nearContent(const dz::TouchEvent& e) {
    return e.x >= -dz::CONTENT_WIDTH && e.x <= 2 * dz::CONTENT_WIDTH &&
           e.y >= -dz::CONTENT_HEIGHT && e.y <= 2 * dz::CONTENT_HEIGHT;
}

// One record of the input: its first byte says the port (bit 0: the accelerometer's; 'a' and
// 'A' are, 't' and 'T' are not) and whether a frame passes after it (bit 1 clear: 'a' and 't'
// wait, 'A' and 'T' do not); the rest is the datagram.
struct Record {
    bool toAccelerometer = false;
    bool frameAfter = false;
    std::string text;
};

Record record(std::string_view raw) {
    const auto head = static_cast<unsigned char>(raw.empty() ? 0 : raw[0]);
    Record r;
    r.toAccelerometer = (head & 1) != 0;
    r.frameAfter = (head & 2) == 0;
    if (!raw.empty())
        r.text = std::string(raw.substr(1));
    return r;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const dz::fuzz::ScratchFolder documents("dz-feed-fuzz");
    dz::headless::HeadlessPlatform machine("", documents.path);
    // As in the game, which takes every finger.
    machine.engine.setMultitouch(true);

    std::deque<dz::TouchEvent> expectedTouches;  // taken by the parser, not yet passed on
    std::map<int, dz::Point> down;               // where each fed finger went down
    std::optional<dz::RemoteReading> newest;     // the newest reading taken
    std::vector<dz::AccelSample> samples;

    auto touches = machine.engine.onTouch([&](const dz::TouchEvent& e) {
        check(!expectedTouches.empty());
        const dz::TouchEvent expected = expectedTouches.front();
        expectedTouches.pop_front();
        check(sameTouch(e, expected) && nearContent(e));
        if (e.phase == dz::TouchPhase::Began)
            down[e.id] = {e.x, e.y};
        auto start = down.find(e.id);
        const dz::Point at = start != down.end() ? start->second : dz::Point{e.x, e.y};
        check(e.xStart == at.x && e.yStart == at.y && e.time == machine.engine.now());
        if (e.phase == dz::TouchPhase::Ended || e.phase == dz::TouchPhase::Cancelled)
            down.erase(e.id);
        return true;
    });
    auto accelerometer = machine.engine.onAccelerometer([&](const dz::AccelSample& s) {
        check(dz::isFiniteSample(s));
        samples.push_back(s);
    });

    auto touchFeed = dz::newTouchSimulator(machine.platform());
    auto accelerometerFeed = dz::newAccelerometerSimulator(machine.platform());

    // Exactly one frame: both feeds read their datagrams on it.
    auto frame = [&] { machine.engine.advanceTo(machine.engine.nextFrameTime()); };
    // After a frame, the sample stands for the newest reading taken before it.
    auto checkLastSample = [&] {
        check(!samples.empty());
        const dz::AccelSample& s = samples.back();
        dz::RemoteReading r = newest.value_or(dz::RemoteReading{});
        if (r.xGravity == 0 && r.yGravity == 0)
            r.yGravity = -1;
        check(sameReading(r, {s.xGravity, s.yGravity, s.zGravity, s.xInstant, s.yInstant,
                              s.zInstant, s.isShake}));
        samples.clear();
    };

    // Records are separated by NUL bytes.
    std::string_view rest(reinterpret_cast<const char*>(data), size);
    for (int n = 0; n < MAX_DATAGRAMS && !rest.empty(); ++n) {
        const std::size_t end = std::min(rest.find('\0'), rest.size());
        const Record r = record(rest.substr(0, end));
        rest.remove_prefix(std::min(end + 1, rest.size()));
        if (!r.toAccelerometer) {
            auto touch = dz::parseTouchDatagram(r.text);
            checkTouchText(r.text, touch);
            if (touch)
                expectedTouches.push_back(*touch);
            check(machine.network.deliver(dz::TouchSimulator::PORT, r.text));
        } else {
            auto reading = dz::parseRemoteReading(r.text);
            checkReadingText(r.text, reading);
            if (reading)
                newest = reading;
            check(machine.network.deliver(dz::AccelerometerSimulator::PORT, r.text));
        }
        if (r.frameAfter) {
            frame();
            checkLastSample();
        }
    }
    // The touch feed takes one datagram a frame: enough frames pass every waiting one on.
    for (int n = 0; n <= MAX_DATAGRAMS && !expectedTouches.empty(); ++n)
        frame();
    check(expectedTouches.empty());
    frame();
    checkLastSample();

    touchFeed->destroy();
    accelerometerFeed->destroy();
    // Gone, the feeds free their ports and nothing more comes.
    check(!machine.network.deliver(dz::TouchSimulator::PORT, "1|1|1|began"));
    check(!machine.network.deliver(dz::AccelerometerSimulator::PORT, "0|-1|0|0|0|0|0"));
    frame();
    check(samples.empty());
    return 0;
}
