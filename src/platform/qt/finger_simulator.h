#pragma once

#include <optional>
#include <vector>

#include "platform/geometry.h"
#include "platform/touch.h"

namespace dz::qt {

// How the mouse stands for several fingers, chosen when the button goes down.
enum class FingerMode {
    Single,    // the pointer is the one finger
    Mirrored,  // a second finger mirrored about the press point (pinch and spread)
    Pair,      // two fingers side by side, moving together
    Parallel,  // `count` fingers side by side, moving together
    // Two fingers starting apart: the pointer, and one from an anchor point that moves mirrored
    // about the middle between them (pinch, spread, press flat, stretch, turn about the middle).
    Apart,
};

struct FingerLayout {
    FingerMode mode = FingerMode::Single;
    int count = 1;
};

// Where the second finger of `Apart` starts before any press marked a point: this far below.
inline constexpr double FINGER_APART_OFFSET = 100;

// Horizontal distance between side-by-side simulated fingers, in content points.
inline constexpr double FINGER_GAP = 36;

// Where the fingers of `layout` are when the press was at `press` and the pointer is at `at`;
// `anchor` is where the second finger of `Apart` started.
std::vector<Point> fingerPositions(const FingerLayout& layout, Point press, Point at,
                                   Point anchor = {});

// The touch events of a mouse gesture played with simulated fingers. Finger ids start at
// `firstId` and stay stable for the gesture.
class FingerSimulator {
  public:
    explicit FingerSimulator(int firstId = 1) : firstId_(firstId) {}

    // An `Apart` layout gets its anchor here: the point of the previous press, or a point
    // FINGER_APART_OFFSET below this one when there was none.
    std::vector<TouchEvent> press(const FingerLayout& layout, Point at, double time);
    std::vector<TouchEvent> move(Point at, double time);
    std::vector<TouchEvent> release(Point at, double time);
    // Ends a gesture that lost its pointer (focus lost, window hidden).
    std::vector<TouchEvent> cancel(double time);

    bool active() const { return active_; }
    const FingerLayout& layout() const { return layout_; }
    // The fingers' present positions (empty when no gesture runs).
    std::vector<Point> positions() const;

  private:
    std::vector<TouchEvent> events(Point at, TouchPhase phase, double time);

    int firstId_;
    bool active_ = false;
    FingerLayout layout_;
    Point press_, last_, anchor_;
    std::optional<Point> previousPress_;
    std::vector<Point> starts_;
};

}  // namespace dz::qt
