/*
 * Supplies the geometry behind the gesture detectors: path lengths, direction tests against the
 * device orientation, and the speed and direction of a drag. Finger points come in screen
 * coordinates with y growing downwards, and the direction test flips y before comparing. Drag
 * samples go through writeDragSample() into a fixed ring, which calcDragSpeedAndVector() evaluates
 * when resetAnims() ends the drag.
 */
#include <algorithm>
#include <cmath>
#include <limits>

#include "input/orientation.h"
#include "input/touch_gesture.h"
#include "platform/platform.h"

namespace dz {

double TouchGestureDetector::pointDistance(Point p, Point q) {
    return std::hypot(q.x - p.x, q.y - p.y);
}

// Measures the path, not the displacement: 10 units out and 10 back give 20. A single point gives
// 0.
double TouchGestureDetector::calcDistance(const TouchFinger& finger) {
    double total = 0;
    for (std::size_t i = 1; i < finger.points.size(); ++i)
        total += pointDistance(finger.points[i - 1], finger.points[i]);
    return total;
}

// Turns the offset with the device. For p (100, 100), left 10 and top 20 the result is (110, 120)
// by default, (90, 80) upside down, (80, 110) in landscape left and (120, 90) in landscape right.
Point TouchGestureDetector::calcHoldingPos(Point p, double left, double top) const {
    const OrientationController& oc = *orientationController_;
    if (oc.isPortraitUpsideDown())
        return {p.x - left, p.y - top};
    if (oc.isLandscapeLeft())
        return {p.x - top, p.y + left};
    if (oc.isLandscapeRight())
        return {p.x + top, p.y - left};
    return {p.x + left, p.y + top};
}

// Returns {matches, decided}. {false, false} means too few points so far, so the caller may ask
// again; {false, true} means a step strayed too far from the angle. Counting starts at the first
// point minDistance away from the start: with minPoints 5 and that point at index 3, index 7 must
// be reached. The angle is unsigned, so 90 accepts movement to either side.
std::pair<bool, bool> TouchGestureDetector::checkAngleToOrientation(
    const TouchFinger& finger, double angle, double maxAngleDiff, int minPoints, int maxPoints,
    double minDistance, std::optional<Vect> reference) const {
    const std::vector<Point>& pts = finger.points;
    if (static_cast<int>(pts.size()) < minPoints)
        return {false, false};
    Vect ref = reference ? *reference : orientationController_->current->vector();
    double refLen = std::hypot(ref.x, ref.y);
    std::size_t end = std::min(pts.size(), static_cast<std::size_t>(std::max(maxPoints, 0)));
    int counter = 0;
    bool started = false;
    bool firstAfterStart = false;
    for (std::size_t i = 1; i < end; ++i) {
        if (!started) {
            if (pointDistance(pts.front(), pts[i]) >= minDistance) {
                started = true;
                firstAfterStart = true;
                ++counter;
            }
            continue;
        }
        // Looking five points back tests the recent direction, so a late turn is caught: index 12
        // is compared with index 7.
        Point anchor = (i < 5 || firstAfterStart) ? pts.front() : pts[i - 5];
        firstAfterStart = false;
        ++counter;
        double vx = pts[i].x - anchor.x, vy = -(pts[i].y - anchor.y);
        double len = std::hypot(vx, vy);
        if (len == 0 || refLen == 0)
            continue;  // a finger that rested has no direction to test
        // Rounding can push the cosine of parallel vectors just past 1.
        double cosine = std::clamp((vx * ref.x + vy * ref.y) / (len * refLen), -1.0, 1.0);
        double degrees = std::acos(cosine) * 180 / M_PI;
        if (std::abs(degrees - angle) > maxAngleDiff)
            return {false, true};
    }
    if (counter < minPoints)
        return {false, false};
    return {true, true};
}

std::pair<double, Vect> TouchGestureDetector::calcDragSpeedAndVector(const DragRing& drag) {
    const auto& ring = drag.points;
    if (std::any_of(ring.begin(), ring.end(), [](const auto& s) { return !s; }))
        return {0, Vect{0, 0, 0}};
    // Slots are numbered from 1, so the last slot wraps to 1 and array access subtracts 1.
    auto next = [](std::size_t slot) { return slot % DRAG_SPEED_MAX_POINTS + 1; };
    double length = 0, time = 0;
    Vect last{0, 0, 0};
    std::size_t slot = drag.index;  // the oldest sample
    for (std::size_t k = 0; k + 1 < DRAG_SPEED_MAX_POINTS; ++k) {
        const DragSample& a = *ring[slot - 1];
        const DragSample& b = *ring[next(slot) - 1];
        double dx = b.x - a.x, dy = b.y - a.y;
        length += std::hypot(dx, dy);
        time += b.timestamp - a.timestamp;
        // A finger that rested on the newest move keeps the direction it last moved in.
        if (dx != 0 || dy != 0)
            last = Vect{dx, dy, 0};
        slot = next(slot);
    }
    if (length == 0)
        return {0, Vect{0, 0, 0}};  // no movement, no direction: never a throw
    // Timestamps are divided by 1000: 50 units in 100 gives a speed of 500. Movement in no time
    // counts as infinitely fast.
    double speed = time > 0 ? length / (time / 1000) : std::numeric_limits<double>::infinity();
    double len = std::hypot(last.x, last.y);
    // Only the length is limited, not the direction: (3, 4) has length 5, and a minimum of 10
    // would make it (6, 8). len is above 0 here because some step moved.
    double clamped = std::clamp(len, DRAG_THROW_MIN_VECT_LEN, DRAG_THROW_MAX_VECT_LEN);
    return {speed, Vect{last.x * clamped / len, last.y * clamped / len, 0}};
}

void DragRing::clear() {
    std::fill(points.begin(), points.end(), std::nullopt);
    index = 1;
}

void DragRing::write(const DragSample& sample) {
    // index is the slot to write next, which in a full ring is also the oldest sample.
    points[index - 1] = sample;
    index = index % DRAG_SPEED_MAX_POINTS + 1;
}

void TouchGestureDetector::writeDragSample(Point holding) {
    drag_.write(DragSample{holding.x, holding.y, platform_.engine.now()});
}

}  // namespace dz
