#include <gtest/gtest.h>

#include <QTest>

#include "platform/engine.h"
#include "platform/qt/game_view.h"
#include "platform/qt/motion_simulator.h"

namespace dz::qt {
namespace {

// A screen of two device pixels per logical one, set before the test's QApplication is made.
const bool hidpi = qputenv("QT_SCALE_FACTOR", "2");

// The content is drawn on device pixels, not drawn at 1x and scaled up afterwards.
TEST(GameViewHiDpi, DrawsOnDevicePixels) {
    Engine engine;
    Renderer renderer;
    MotionSimulator motion;
    GameView view(engine, renderer, motion);
    view.resize(640, 480);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    ASSERT_TRUE(hidpi);
    ASSERT_DOUBLE_EQ(view.devicePixelRatioF(), 2);

    // A line one content point wide at scale 2 covers two device pixels, with sharp edges.
    auto bar = newRect(engine.stage(), 10, 10, 0.5, 20);
    bar->fill.change().color = Color{255, 255, 255, 255};
    QImage shot = view.grab().toImage();
    ASSERT_EQ(shot.size(), QSize(1280, 960));
    EXPECT_DOUBLE_EQ(view.letterbox().scale, 2);
    // Content x 10 is device x 320 + 20; the half-point bar is exactly one device pixel wide.
    EXPECT_EQ(shot.pixelColor(340, 30), QColor(Qt::white));
    EXPECT_EQ(shot.pixelColor(341, 30), QColor(Qt::black));
    EXPECT_EQ(shot.pixelColor(339, 30), QColor(Qt::black));

    ScreenShape s = engine.screenShape();
    EXPECT_DOUBLE_EQ(s.originX, -160);
    EXPECT_DOUBLE_EQ(s.width, 640);
}

}  // namespace
}  // namespace dz::qt
