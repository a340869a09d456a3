#include <gtest/gtest.h>

#include <QTemporaryDir>
#include <QTest>

#include "platform/engine.h"
#include "platform/headless/headless_platform.h"
#include "platform/qt/game_view.h"
#include "platform/qt/motion_simulator.h"
#include "platform/qt/qt_platform.h"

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

// The desktop machine draws nothing it hears here.
struct SilentMixer : AudioMixer {
    int channelCount() const override { return 8; }
    void reserveChannels(int) override {}
    SoundId loadSound(const std::string&) override { return 0; }
    SoundId loadStream(const std::string&) override { return 0; }
    void release(SoundId) override {}
    bool play(SoundId, int, int, EndCallback) override { return false; }
    void stop(int) override {}
    bool isChannelActive(int) const override { return false; }
    void setVolume(int, double) override {}
    double volume(int) const override { return 1; }
    void setMasterVolume(double) override {}
    double masterVolume() const override { return 1; }
    void vibrate() override {}
};

QImage columns(int w, int h, QColor even, QColor odd) {
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelColor(x, y, x % 2 ? odd : even);
    return image;
}

// A picture the game loaded in points shows its dense twin in the window of the desktop machine:
// a detail one device pixel wide, which the 1x file cannot hold, reaches the screen.
TEST(GameViewHiDpi, ShowsTheDenseTwinsOfPictures) {
    QTemporaryDir dir;
    const QString path = dir.filePath("stripes.png");
    ASSERT_TRUE(columns(8, 8, Qt::green, Qt::green).save(path));
    ASSERT_TRUE(columns(16, 16, Qt::red, Qt::blue).save(dir.filePath("stripes@2x.png")));
    SilentMixer mixer;
    NullTrace trace;
    headless::HeadlessHttp http(trace);
    QtPlatformOptions options;
    options.assets = dir.path().toStdString();
    options.documents = dir.path().toStdString();
    QtPlatform machine(options, mixer, http);
    auto picture = machine.pictures.load(path.toStdString());
    ASSERT_TRUE(picture);
    machine.engine.stage().insert(picture);
    picture->setPosition(10, 10);

    MotionSimulator motion;
    GameView view(machine.engine, machine.renderer, motion);
    view.resize(640, 480);
    view.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&view));
    QImage shot = view.grab().toImage();
    EXPECT_TRUE(machine.pictures.dense());
    EXPECT_EQ(picture->width, 8);
    // Content (10, 10) is device (340, 20); the picture covers 16 device pixels from there.
    for (int x = 0; x < 16; ++x)
        EXPECT_EQ(shot.pixelColor(340 + x, 28), x % 2 ? QColor(Qt::blue) : QColor(Qt::red)) << x;
    EXPECT_EQ(shot.pixelColor(356, 28), QColor(Qt::black));
}

}  // namespace
}  // namespace dz::qt
