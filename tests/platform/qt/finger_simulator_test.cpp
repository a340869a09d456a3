/*
 * Checks how a single pointer is turned into several touches. fingerPositions works out the places
 * from the layout, the press and the current point alone, while FingerSimulator keeps the gesture
 * between calls: press begins it, move updates it, and release or cancel ends it, each returning
 * touch events. The simulator also remembers where the last press was, because the Apart mode
 * starts its second finger there.
 */
#include <gtest/gtest.h>

#include "platform/qt/finger_simulator.h"

namespace dz::qt {
namespace {

struct LayoutCase {
    const char* name;
    FingerLayout layout;
    Point press, at;
    std::vector<Point> expected;
};

TEST(FingerPositions, FollowTheLayout) {
    const double g = FINGER_GAP;
    // A mirrored finger is at twice the press minus the pointer: 2 * 100 - 130 = 70 and 2 * 100 -
    // 80 = 120. Parallel fingers are centred on the pointer with a gap of g between neighbours, so
    // an even number leaves none under the pointer itself.
    const LayoutCase cases[] = {
        {"single", {FingerMode::Single, 1}, {10, 10}, {30, 40}, {{30, 40}}},
        {"mirrored", {FingerMode::Mirrored, 2}, {100, 100}, {130, 80}, {{130, 80}, {70, 120}}},
        {"mirrored at the press",
         {FingerMode::Mirrored, 2},
         {100, 100},
         {100, 100},
         {{100, 100}, {100, 100}}},
        {"pair", {FingerMode::Pair, 2}, {0, 0}, {50, 60}, {{50, 60}, {50 + g, 60}}},
        {"three",
         {FingerMode::Parallel, 3},
         {0, 0},
         {100, 60},
         {{100 - g, 60}, {100, 60}, {100 + g, 60}}},
        {"four",
         {FingerMode::Parallel, 4},
         {0, 0},
         {100, 0},
         {{100 - 1.5 * g, 0}, {100 - 0.5 * g, 0}, {100 + 0.5 * g, 0}, {100 + 1.5 * g, 0}}},
    };
    for (const auto& c : cases) {
        auto got = fingerPositions(c.layout, c.press, c.at);
        ASSERT_EQ(got.size(), c.expected.size()) << c.name;
        for (std::size_t i = 0; i < got.size(); ++i) {
            EXPECT_DOUBLE_EQ(got[i].x, c.expected[i].x) << c.name << " finger " << i;
            EXPECT_DOUBLE_EQ(got[i].y, c.expected[i].y) << c.name << " finger " << i;
        }
    }
}

TEST(FingerSimulator, APinchIsTwoFingersFromBeganToEnded) {
    FingerSimulator sim(1);
    auto began = sim.press({FingerMode::Mirrored, 2}, {100, 100}, 5);
    ASSERT_EQ(began.size(), 2u);
    EXPECT_EQ(began[0].id, 1);
    EXPECT_EQ(began[1].id, 2);
    EXPECT_EQ(began[1].phase, TouchPhase::Began);

    auto moved = sim.move({120, 100}, 10);
    ASSERT_EQ(moved.size(), 2u);
    // Mirrored through the press: 2 * 100 - 120 = 80, while xStart stays where the finger began.
    EXPECT_DOUBLE_EQ(moved[1].x, 80);
    EXPECT_DOUBLE_EQ(moved[1].xStart, 100);
    EXPECT_EQ(moved[0].phase, TouchPhase::Moved);
    EXPECT_DOUBLE_EQ(moved[0].time, 10);

    auto ended = sim.release({140, 100}, 20);
    ASSERT_EQ(ended.size(), 2u);
    EXPECT_EQ(ended[0].phase, TouchPhase::Ended);
    EXPECT_DOUBLE_EQ(ended[1].x, 60);
    EXPECT_FALSE(sim.active());
    // Once the gesture has ended, a stray move or release yields no events.
    EXPECT_TRUE(sim.move({0, 0}, 30).empty());
    EXPECT_TRUE(sim.release({0, 0}, 30).empty());
}

// Two fingers apart: the second starts where the previous press was and mirrors the pointer
// through the middle, so they pinch, spread and turn about it.
TEST(FingerSimulator, ApartFingersStartAtThePreviousPressAndMirrorThroughTheMiddle) {
    FingerSimulator sim(1);
    // No press before: the second finger starts below the pointer.
    auto first = sim.press({FingerMode::Apart, 2}, {100, 100}, 0);
    ASSERT_EQ(first.size(), 2u);
    EXPECT_DOUBLE_EQ(first[1].x, 100);
    EXPECT_DOUBLE_EQ(first[1].y, 100 + FINGER_APART_OFFSET);
    sim.release({100, 100}, 5);
    sim.press({}, {60, 260}, 10);  // a click marks the second finger's start
    sim.release({60, 260}, 15);
    // The last press was at (60, 260), so the second finger starts there and the middle is (160,
    // 260), fixed for the whole gesture.
    auto began = sim.press({FingerMode::Apart, 2}, {260, 260}, 20);
    ASSERT_EQ(began.size(), 2u);
    EXPECT_DOUBLE_EQ(began[1].x, 60);
    EXPECT_DOUBLE_EQ(began[1].y, 260);
    // A pinch: the pointer 40 towards the other finger brings that one 40 towards it.
    auto moved = sim.move({220, 260}, 25);
    // Through the middle: 2 * 160 - 220 = 100.
    EXPECT_DOUBLE_EQ(moved[1].x, 100);
    EXPECT_DOUBLE_EQ(moved[1].xStart, 60);
    // A quarter turn about the middle (160, 260).
    moved = sim.move({160, 160}, 30);
    // Again through the middle: x is 2 * 160 - 160 = 160 and y is 2 * 260 - 160 = 360.
    EXPECT_DOUBLE_EQ(moved[1].x, 160);
    EXPECT_DOUBLE_EQ(moved[1].y, 360);
}

TEST(FingerSimulator, ANewPressCancelsAGestureThatLostItsRelease) {
    FingerSimulator sim(1);
    sim.press({FingerMode::Pair, 2}, {10, 10}, 0);
    sim.move({20, 10}, 5);
    auto events = sim.press({}, {50, 50}, 9);
    ASSERT_EQ(events.size(), 3u);
    EXPECT_EQ(events[0].phase, TouchPhase::Cancelled);
    // Cancelled where the finger last moved to, not at its press at 10.
    EXPECT_DOUBLE_EQ(events[0].x, 20);
    EXPECT_EQ(events[1].phase, TouchPhase::Cancelled);
    EXPECT_EQ(events[2].phase, TouchPhase::Began);
    // The id is used again at once, so the Cancelled events must come before this Began in the
    // list.
    EXPECT_EQ(events[2].id, 1);
    EXPECT_EQ(sim.cancel(12).size(), 1u);
    EXPECT_TRUE(sim.cancel(13).empty());
}

}  // namespace
}  // namespace dz::qt
