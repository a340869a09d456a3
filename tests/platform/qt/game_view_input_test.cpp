/*
 * Sends mouse and key events to a shown GameView and checks the results: grabbed pixels, the
 * touches handed to the sink, and the shaking state of the motion simulator. Tests build their own
 * ViewFixture, which installs the sink and waits for the window first, so recorded touches start
 * from none. Positions are given in content points and shifted past the left band.
 */
#include <gtest/gtest.h>

#include <QTest>

#include "platform/engine.h"
#include "platform/qt/game_view.h"
#include "platform/qt/motion_simulator.h"

namespace dz::qt {
namespace {

// A 640 by 480 view: the content sits at scale 1 between bands of 160 pixels.
struct ViewFixture {
    Engine engine;
    Renderer renderer;
    MotionSimulator motion;
    // Takes the three members above, so it must stay declared after them: members are constructed
    // in declaration order and destroyed in reverse.
    GameView view{engine, renderer, motion};
    std::vector<TouchEvent> touches;

    ViewFixture() {
        view.resize(640, 480);
        view.setTouchSink([this](const TouchEvent& e) { touches.push_back(e); });
        view.show();
        // ASSERT_TRUE returns from its function and cannot be used in a constructor, so a window
        // that is not exposed fails the test without stopping it.
        EXPECT_TRUE(QTest::qWaitForWindowExposed(&view));
    }
    static QPoint at(double contentX, double contentY) {
        return QPoint(static_cast<int>(160 + contentX), static_cast<int>(contentY));
    }
};

TEST(GameView, DrawsTheStageLetterboxed) {
    ViewFixture f;
    newRect(f.engine.stage(), 0, 0, 10, 10)->fill.change().color = Color{255, 0, 0, 255};
    QImage shot = f.view.grab().toImage();
    // Surface x 165 is content x 5, inside the rectangle; 155 is content x -5, in the left band.
    EXPECT_EQ(shot.pixelColor(165, 5), QColor(Qt::red));
    EXPECT_EQ(shot.pixelColor(155, 5), QColor(Qt::black));
    ScreenShape s = f.engine.screenShape();
    EXPECT_DOUBLE_EQ(s.originX, -160);
    EXPECT_DOUBLE_EQ(s.width, 640);
}

struct GestureCase {
    const char* name;
    Qt::KeyboardModifiers modifiers;
    int fingerKey;               // 0: none
    std::vector<Point> movedTo;  // of the press at (100, 100), after a move to (120, 110)
};

TEST(GameView, MouseGesturesBecomeSimulatedFingers) {
    const double g = FINGER_GAP;
    // A mirrored finger is reflected through the press point: 2 * 100 - 120 = 80 and 2 * 100 - 110
    // = 90.
    const GestureCase cases[] = {
        {"plain mouse", Qt::NoModifier, 0, {{120, 110}}},
        {"alt mirrors", Qt::AltModifier, 0, {{120, 110}, {80, 90}}},
        {"ctrl mirrors too", Qt::ControlModifier, 0, {{120, 110}, {80, 90}}},
        {"alt shift moves two",
         Qt::AltModifier | Qt::ShiftModifier,
         0,
         {{120, 110}, {120 + g, 110}}},
        {"key 3 gives three", Qt::NoModifier, 3, {{120 - g, 110}, {120, 110}, {120 + g, 110}}},
    };
    for (const auto& c : cases) {
        ViewFixture f;
        if (c.fingerKey)
            QTest::keyPress(&f.view, Qt::Key(Qt::Key_0 + c.fingerKey));
        QTest::mousePress(&f.view, Qt::LeftButton, c.modifiers, ViewFixture::at(100, 100));
        QTest::mouseMove(&f.view, ViewFixture::at(120, 110));
        QTest::mouseRelease(&f.view, Qt::LeftButton, c.modifiers, ViewFixture::at(120, 110));
        if (c.fingerKey)
            QTest::keyRelease(&f.view, Qt::Key(Qt::Key_0 + c.fingerKey));

        std::size_t n = c.movedTo.size();
        // The events come in blocks of n by phase, in the same finger order: with n = 3, finger 1
        // is at indices 1, 4 and 7. A wrong count ends the test here, before the indexing below
        // could run past the end.
        ASSERT_EQ(f.touches.size(), 3 * n) << c.name;
        for (std::size_t i = 0; i < n; ++i) {
            const TouchEvent& moved = f.touches[n + i];
            EXPECT_EQ(f.touches[i].phase, TouchPhase::Began) << c.name;
            EXPECT_EQ(moved.phase, TouchPhase::Moved) << c.name;
            EXPECT_NEAR(moved.x, c.movedTo[i].x, 1e-9) << c.name << " finger " << i;
            EXPECT_NEAR(moved.y, c.movedTo[i].y, 1e-9) << c.name << " finger " << i;
            EXPECT_EQ(f.touches[2 * n + i].phase, TouchPhase::Ended) << c.name;
            EXPECT_EQ(f.touches[2 * n + i].id, moved.id) << c.name;
        }
    }
}

TEST(GameView, OtherButtonsAreNotFingers) {
    ViewFixture f;
    QTest::mouseClick(&f.view, Qt::RightButton, Qt::NoModifier, ViewFixture::at(50, 50));
    EXPECT_TRUE(f.touches.empty());
}

TEST(GameView, HoldingSShakesThePhone) {
    ViewFixture f;
    QTest::keyPress(&f.view, Qt::Key_S);
    EXPECT_TRUE(f.motion.shaking());
    QTest::keyRelease(&f.view, Qt::Key_S);
    EXPECT_FALSE(f.motion.shaking());
}

}  // namespace
}  // namespace dz::qt
