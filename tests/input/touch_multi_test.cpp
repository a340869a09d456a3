#include <cmath>
#include <map>
#include <vector>

#include "touch_rig.h"

namespace dz {
namespace {

using test::TouchTest;

class MultiTouchTest : public TouchTest {
  protected:
    GestureState state() const { return detector->state(); }
    // Fingers down at their points, then moved together frame by frame along their paths.
    void fingers(const std::map<int, Point>& starts, const std::map<int, std::vector<Point>>& paths,
                 bool lift = true) {
        std::map<int, Point> last = starts;
        for (const auto& [id, p] : starts)
            down(p.x, p.y, id);
        std::size_t frames = 0;
        for (const auto& [id, pts] : paths)
            frames = std::max(frames, pts.size());
        for (std::size_t k = 0; k < frames; ++k) {
            wait(FRAME_PERIOD_MS);
            for (const auto& [id, pts] : paths) {
                if (k < pts.size()) {
                    last[id] = pts[k];
                    move(pts[k].x, pts[k].y, id);
                }
            }
        }
        if (lift) {
            for (const auto& [id, p] : last)
                up(p.x, p.y, id);
        }
    }
    static std::vector<Point> line(Point from, Point step, int n) {
        std::vector<Point> pts;
        for (int k = 1; k <= n; ++k)
            pts.push_back({from.x + step.x * k, from.y + step.y * k});
        return pts;
    }
};

TEST_F(MultiTouchTest, KissOnTheLiftOfOneOfFourStillFingersNeedsThemClose) {
    struct Case {
        const char* name;
        std::vector<Point> starts;
        bool kiss;
    };
    const Case cases[] = {
        {"all within 80 points", {{60, 100}, {80, 100}, {100, 100}, {140, 100}}, true},
        {"one 81 points off", {{60, 100}, {80, 100}, {100, 100}, {141, 100}}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renewCharacter();
        for (std::size_t i = 0; i < c.starts.size(); ++i)
            down(c.starts[i].x, c.starts[i].y, static_cast<int>(i + 1));
        // The first finger lifts; the farthest is 80 or 81 points from it.
        up(c.starts[0].x, c.starts[0].y, 1);
        EXPECT_EQ(current() == KISS_START_FRONT, c.kiss);
        EXPECT_EQ(state(), STATE_IDLE);
    }
}

TEST_F(MultiTouchTest, AFingerStartingAboveHimBlocksThinAndFatUntilAllLift) {
    Point position{timeline().x, timeline().y};
    Point a{60, position.y - 10}, b{260, 260};
    fingers({{1, a}, {2, b}}, {{1, line(a, {5, 0}, 10)}, {2, line(b, {-5, 0}, 10)}}, false);
    EXPECT_EQ(current(), BREATHE_FRONT);
    // Both fingers keep pinching, now well placed: still blocked.
    Point a2{a.x + 50, 260};
    fingers({}, {{1, line(a2, {5, 0}, 10)}, {2, line({b.x - 50, b.y}, {-5, 0}, 10)}}, true);
    EXPECT_EQ(current(), BREATHE_FRONT);
    // After the lift the same pinch level with him makes him thin.
    Point c{60, 260};
    fingers({{1, c}, {2, b}}, {{1, line(c, {5, 0}, 10)}, {2, line(b, {-5, 0}, 10)}});
    EXPECT_EQ(current(), MAKE_THIN_START_FRONT);
}

// Head and feet fingers on one point: a zero radius and zero vectors turn nothing and leave
// the detector idle.
TEST_F(MultiTouchTest, FingersOnOnePointMakeNoHandstand) {
    Point head = centreOf("layer_head");
    Point foot = centreOf("layer_leg_l");
    Point mid{(head.x + foot.x) / 2, (head.y + foot.y) / 2};
    fingers({{1, mid}, {2, mid}}, {{1, line(mid, {0, 0}, 10)}, {2, line(mid, {0, 0}, 10)}}, false);
    EXPECT_EQ(current(), BREATHE_FRONT);
    EXPECT_EQ(state(), STATE_IDLE);
}

TEST_F(MultiTouchTest, RainRunsDownTheWorldInLandscape) {
    orientation.rotateToOrientation(orientation.landscapeLeft);
    dezevod->stopAndPlayBreathing();
    // Down the world runs along the content x axis in landscape: test which way by gravity.
    Vect g = orientation.current->vector();
    Point step{g.x * 15, -g.y * 15};
    std::map<int, Point> starts{
        {1, {160 - step.x * 6, 40}}, {2, {160 - step.x * 6, 170}}, {3, {160 - step.x * 6, 300}}};
    std::map<int, std::vector<Point>> paths;
    for (const auto& [id, p] : starts)
        paths[id] = line(p, step, 12);
    fingers(starts, paths);
    EXPECT_TRUE(waitFor(RAIN_START_FRONT, 10000));
}

TEST_F(MultiTouchTest, AfterOneOfTwoFingersLiftsTheOtherRunsNoDetection) {
    Point a{60, 260}, b{260, 260};
    down(a.x, a.y, 1);
    down(b.x, b.y, 2);
    up(b.x, b.y, 2);
    for (const Point& p : line(a, {10, 0}, 12)) {
        wait(FRAME_PERIOD_MS);
        move(p.x, p.y, 1);
    }
    up(a.x + 120, a.y, 1);
    EXPECT_EQ(current(), BREATHE_FRONT);
    EXPECT_EQ(state(), STATE_IDLE);
}

}  // namespace
}  // namespace dz
