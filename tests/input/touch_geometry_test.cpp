/*
 * Checks the arithmetic behind the touch gestures: path lengths, the place of a held character,
 * the direction of a swipe, and the speed and throw vector of a drag. Fingers and drag rings are
 * filled by hand and handed straight to the detector's functions, so no touch events or waits are
 * involved. The holding position also depends on the current orientation, which its test switches
 * between cases.
 */
#include <cmath>
#include <limits>

#include "touch_rig.h"

namespace dz {
namespace {

using test::TouchTest;

// Builds a finger in mid-move with a ready-made path.
TouchFinger fingerAlong(std::vector<Point> points) {
    TouchFinger f;
    f.phase = FingerPhase::Moved;
    f.points = std::move(points);
    return f;
}

// Points from `from` in `count` equal steps of (dx, dy).
std::vector<Point> line(Point from, double dx, double dy, int count) {
    // The start counts as one of the points, so 12 points make 11 steps: from y 300 in steps of
    // -10 the path ends at 190.
    std::vector<Point> pts{from};
    for (int i = 1; i < count; ++i)
        pts.push_back({from.x + dx * i, from.y + dy * i});
    return pts;
}

TEST_F(TouchTest, DistancesSumThePath) {
    EXPECT_DOUBLE_EQ(TouchGestureDetector::pointDistance({0, 0}, {3, 4}), 5);
    // The way travelled counts, not the distance from start to end: 5 + 4 = 9, though the finger
    // ends 3 from its start.
    EXPECT_DOUBLE_EQ(TouchGestureDetector::calcDistance(fingerAlong({{0, 0}, {3, 4}, {3, 0}})), 9);
    EXPECT_DOUBLE_EQ(TouchGestureDetector::calcDistance(fingerAlong({{7, 7}})), 0);
}

TEST_F(TouchTest, HoldingOffsetsFollowTheWorldInEveryOrientation) {
    struct Case {
        const OrientationRecord* orientation;
        Point expected;
    };
    // Offset (left -45, top -20) at the point (100, 200).
    const Case cases[] = {{&orientation.portrait, {55, 180}},
                          {&orientation.portraitUpsideDown, {145, 220}},
                          {&orientation.landscapeLeft, {120, 155}},
                          {&orientation.landscapeRight, {80, 245}}};
    // Landscape swaps the axes: in landscapeLeft x becomes 100 + 20 = 120 and y becomes 200 - 45 =
    // 155; landscapeRight turns both signs round.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.orientation->o);
        orientation.current = c.orientation;
        Point p = detector->calcHoldingPos({100, 200}, -45, -20);
        EXPECT_DOUBLE_EQ(p.x, c.expected.x);
        EXPECT_DOUBLE_EQ(p.y, c.expected.y);
    }
}

TEST_F(TouchTest, AngleToOrientationAnswers) {
    struct Case {
        const char* what;
        std::vector<Point> points;
        int maxPoints;
        bool matches, decided;
    };
    // Twelve points up, then ten to the right, the corner at (100, 190) being in both. A maximum
    // of 12 points therefore sees only the upward part.
    std::vector<Point> upThenRight = line({100, 300}, 0, -10, 12);
    for (Point p : line({100, 190}, 10, 0, 10))
        upThenRight.push_back(p);
    // An undecided answer differs from a refusal: 4 points are below the minimum of 5, and 19
    // steps of one point stay inside the circle of 30. The slanted path leans about 39 degrees
    // from upright, well within 70.
    const Case cases[] = {
        {"straight up", line({100, 300}, 0, -10, 20), 300, true, true},
        {"up within 70 degrees", line({100, 300}, 8, -10, 20), 300, true, true},
        {"sideways", line({100, 300}, 10, 0, 20), 300, false, true},
        {"fewer points than the minimum", line({100, 300}, 0, -10, 4), 300, false, false},
        {"never leaves the start circle", line({100, 300}, 0, -1, 20), 300, false, false},
        {"later points ignored", upThenRight, 12, true, true},
        {"later points counted", upThenRight, 300, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto [matches, decided] =
            detector->checkAngleToOrientation(fingerAlong(c.points), 180, 70, 5, c.maxPoints, 30);
        EXPECT_EQ(matches, c.matches);
        EXPECT_EQ(decided, c.decided);
    }
}

TEST_F(TouchTest, AngleToAGivenReferenceDirection) {
    // A swipe to the right against the reference (1, 0), and against (-1, 0).
    TouchFinger f = fingerAlong(line({50, 100}, 10, 0, 20));
    // With a wanted angle of 0 and 35 degrees of tolerance, the swipe lies 0 degrees from the
    // first reference and 180 from the second.
    EXPECT_TRUE(detector->checkAngleToOrientation(f, 0, 35, 5, 25, 40, Vect{1, 0, 0}).first);
    EXPECT_FALSE(detector->checkAngleToOrientation(f, 0, 35, 5, 25, 40, Vect{-1, 0, 0}).first);
}

TEST_F(TouchTest, DragSpeedAndThrowVector) {
    const double inf = std::numeric_limits<double>::infinity();
    struct Case {
        const char* what;
        std::vector<DragSample> samples;  // oldest first; more than five wrap round
        double speed;
        Vect vector;
    };
    // Speed is the path over the time of five samples, 40 points in 40 ms being 1000 a second;
    // fewer samples give zeros. The vector is the newest real move with its length kept between 90
    // and 120, so 10 grows to 90, 200 shrinks to 120 and 100 stays.
    const Case cases[] = {
        {"four samples", {{0, 0, 0}, {10, 0, 10}, {20, 0, 20}, {30, 0, 30}}, 0, {0, 0}},
        {"short moves scaled up",
         {{0, 0, 0}, {10, 0, 10}, {20, 0, 20}, {30, 0, 30}, {40, 0, 40}},
         1000,
         {90, 0}},
        {"long moves scaled down",
         {{0, 0, 0}, {0, 200, 100}, {0, 400, 200}, {0, 600, 300}, {0, 800, 400}},
         2000,
         {0, 120}},
        {"no time between samples",
         {{0, 0, 5}, {0, 0, 5}, {0, 0, 5}, {0, 0, 5}, {0, -100, 5}},
         inf,
         {0, -100}},
        {"resting on the newest move keeps the last direction",
         {{0, 0, 0}, {0, 0, 10}, {-100, 0, 20}, {-100, 0, 30}, {-100, 0, 40}},
         2500,
         {-100, 0}},
        {"no movement at all",
         {{5, 5, 0}, {5, 5, 10}, {5, 5, 20}, {5, 5, 30}, {5, 5, 40}},
         0,
         {0, 0}},
        {"the ring keeps the newest five",
         {{900, 900, 0}, {0, 0, 100}, {10, 0, 110}, {20, 0, 120}, {30, 0, 130}, {40, 0, 140}},
         1000,
         {90, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        DragRing ring;
        for (const DragSample& s : c.samples)
            ring.write(s);
        auto [speed, vector] = TouchGestureDetector::calcDragSpeedAndVector(ring);
        EXPECT_DOUBLE_EQ(speed, c.speed);
        // Scaling the vector can leave rounding errors, hence the tolerance.
        EXPECT_NEAR(vector.x, c.vector.x, 1e-9);
        EXPECT_NEAR(vector.y, c.vector.y, 1e-9);
    }
}

}  // namespace
}  // namespace dz
