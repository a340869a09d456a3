/*
 * Turns one mouse pointer into the touch events of one or more fingers. press fixes the layout,
 * press point and anchor, and each later pointer position goes through fingerPositions with them.
 * Outside a gesture, move, release and cancel return an empty list.
 */
#include "platform/qt/finger_simulator.h"

namespace dz::qt {

std::vector<Point> fingerPositions(const FingerLayout& layout, Point press, Point at,
                                   Point anchor) {
    switch (layout.mode) {
        case FingerMode::Single:
            return {at};
        case FingerMode::Mirrored:
            // A press at (100, 100) dragged to (110, 100) puts the second finger at (90, 100).
            return {at, {2 * press.x - at.x, 2 * press.y - at.y}};
        case FingerMode::Pair:
            return {at, {at.x + FINGER_GAP, at.y}};
        case FingerMode::Apart:
            // The pointer reflected through the middle of press point and anchor.
            return {at, {press.x + anchor.x - at.x, press.y + anchor.y - at.y}};
        case FingerMode::Parallel: {
            std::vector<Point> out;
            int n = layout.count < 1 ? 1 : layout.count;
            // Centres the row on the pointer: three fingers around x = 100 stand at 64, 100 and
            // 136.
            double first = at.x - FINGER_GAP * (n - 1) / 2.0;
            for (int i = 0; i < n; ++i)
                out.push_back({first + FINGER_GAP * i, at.y});
            return out;
        }
    }
    return {at};
}

std::vector<TouchEvent> FingerSimulator::events(Point at, TouchPhase phase, double time) {
    std::vector<Point> points = fingerPositions(layout_, press_, at, anchor_);
    std::vector<TouchEvent> out;
    // starts_ came from the same layout_, so index i is the same finger in both lists.
    for (std::size_t i = 0; i < points.size(); ++i) {
        TouchEvent e;
        e.id = firstId_ + static_cast<int>(i);
        e.x = points[i].x;
        e.y = points[i].y;
        e.phase = phase;
        e.xStart = starts_[i].x;
        e.yStart = starts_[i].y;
        e.time = time;
        out.push_back(e);
    }
    // Kept for cancel, which is given no position, and for positions.
    last_ = at;
    return out;
}

std::vector<TouchEvent> FingerSimulator::press(const FingerLayout& layout, Point at, double time) {
    std::vector<TouchEvent> out;
    // Must run before the layout and points are replaced, since the cancelled events describe the
    // old gesture's fingers.
    if (active_)
        out = cancel(time);
    layout_ = layout;
    // Read before previousPress_ is overwritten, or the anchor would be this very press and both
    // fingers would coincide.
    anchor_ = previousPress_.value_or(Point{at.x, at.y + FINGER_APART_OFFSET});
    previousPress_ = at;
    press_ = at;
    starts_ = fingerPositions(layout_, press_, at, anchor_);
    active_ = true;
    std::vector<TouchEvent> began = events(at, TouchPhase::Began, time);
    out.insert(out.end(), began.begin(), began.end());
    return out;
}

std::vector<TouchEvent> FingerSimulator::move(Point at, double time) {
    if (!active_)
        return {};
    return events(at, TouchPhase::Moved, time);
}

std::vector<TouchEvent> FingerSimulator::release(Point at, double time) {
    if (!active_)
        return {};
    active_ = false;
    return events(at, TouchPhase::Ended, time);
}

std::vector<TouchEvent> FingerSimulator::cancel(double time) {
    if (!active_)
        return {};
    active_ = false;
    return events(last_, TouchPhase::Cancelled, time);
}

std::vector<Point> FingerSimulator::positions() const {
    if (!active_)
        return {};
    return fingerPositions(layout_, press_, last_, anchor_);
}

}  // namespace dz::qt
