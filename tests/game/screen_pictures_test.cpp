// Renders the start screen, an intro page and the game at several window sizes with the
// desktop renderer, writes the pictures to the build's screenshots folder, and checks that the
// content fills its letterboxed place while the bands stay black.
#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <filesystem>

#include "../support/temp_dir.h"
#include "platform/headless/headless_platform.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/renderer.h"
#include "shell/application.h"

namespace dz {
namespace {

// DZ_BINARY_DIR has to be a string literal, since it is joined to the text beside it at compile
// time.
const std::string GENERATED = DZ_BINARY_DIR "/assets";
const std::string PICTURES = DZ_BINARY_DIR "/screenshots";

struct Window {
    int width, height;
};

class ScreenPictures : public ::testing::TestWithParam<Window> {
  protected:
    // Qt needs its application object before pictures and text are used. It keeps references to
    // argc and argv, so they are static, and it is left undeleted to serve every window size.
    static void SetUpTestSuite() {
        static int argc = 1;
        static char name[] = "screen_pictures";
        static char* argv[] = {name, nullptr};
        if (!QGuiApplication::instance()) {
            new QGuiApplication(argc, argv);
        }
    }

    // One known picture stands for the whole generated tree. Skipping here keeps the test body
    // from running at all.
    void SetUp() override {
        if (!std::filesystem::exists(GENERATED + "/uipic/splash_screen_background.png")) {
            GTEST_SKIP() << "the asset tree is not generated in this build";
        }
        std::filesystem::create_directories(PICTURES);
    }

    // Content to window: one uniform scale, centred.
    struct Placement {
        double scale, dx, dy;
    };
    // The smaller ratio wins, so the content fits both ways. For content of 320 by 480 in a 750 by
    // 1334 window, the ratios are 2.34 and 2.78; at 2.34 the content is 1125 high, which leaves
    // bands of 104.5 above and below.
    Placement placement() const {
        const Window w = GetParam();
        double s = std::min(w.width / CONTENT_WIDTH, w.height / CONTENT_HEIGHT);
        return {s, (w.width - CONTENT_WIDTH * s) / 2, (w.height - CONTENT_HEIGHT * s) / 2};
    }

    // Runs the game from its start to `scene` and renders it.
    QImage render(const LocalTime& today, int scene) {
        // The folder is declared before the platform, and so is removed after everything that may
        // still write to it.
        test::TempDir docs;
        headless::HeadlessPlatform hp(GENERATED, docs.path());
        qt::QtPictures pictures;
        // All the services are headless ones except the pictures, which Qt has to load for the
        // renderer to have something to draw.
        Platform machine{hp.engine,  pictures,  hp.mixer,     hp.webView,     hp.alert,
                         hp.capture, hp.http,   hp.links,     hp.device,      hp.files,
                         hp.clock,   hp.random, hp.analytics, hp.exitHandler, hp.console,
                         hp.trace,   hp.network};
        const Placement p = placement();
        const Window w = GetParam();
        // The window is given in content units with the bands as negative offsets. A 500 by 500
        // window around 320 by 480 content becomes left -80, top 0, width 480, height 480. It is
        // set, like the date, before the application is built.
        hp.engine.setScreenShape(
            {-p.dx / p.scale, -p.dy / p.scale, w.width / p.scale, w.height / p.scale});
        hp.clock.set(today);
        Application app(machine);
        app.start();
        auto tap = [&](double x, double y) {
            hp.engine.dispatchTouch({1, x, y, TouchPhase::Began, x, y, hp.engine.now()});
            hp.wait(50);
            hp.engine.dispatchTouch({1, x, y, TouchPhase::Ended, x, y, hp.engine.now()});
        };
        hp.wait(500);
        // Scenes build on each other: scene 2 also passes through this step.
        if (scene >= 1) {  // the first intro page
            tap(250, 445);
            hp.wait(1600);
        }
        if (scene >= 2) {  // the game, past the new-game notice
            for (int i = 0; i < 3; ++i)
                tap(285, 445);
            // The wait outlasts the fade-in of the new-game notice, so its OK button is there for
            // the next tap.
            hp.wait(1200);
            tap(160, 252);
            hp.wait(800);
        }
        QImage image(w.width, w.height, QImage::Format_ARGB32);
        // A new QImage has undefined pixels, so without this fill the band check would read
        // garbage.
        image.fill(Qt::black);
        QPainter painter(&image);
        qt::Renderer renderer;
        renderer.setDeviceScale(p.scale);
        renderer.render(painter, hp.engine.stage(), QTransform(p.scale, 0, 0, p.scale, p.dx, p.dy));
        // The painter must let go of the image before it is returned.
        painter.end();
        return image;
    }

    void save(const QImage& image, const std::string& name) {
        const Window w = GetParam();
        const std::string file = PICTURES + "/" + name + "_" + std::to_string(w.width) + "x" +
                                 std::to_string(w.height) + ".png";
        EXPECT_TRUE(image.save(QString::fromStdString(file))) << file;
    }

    // Looks up the pixel under a content point, rounding down; the point has to lie inside the
    // content.
    QRgb at(const QImage& image, double cx, double cy) {
        const Placement p = placement();
        return image.pixel(static_cast<int>(p.dx + cx * p.scale),
                           static_cast<int>(p.dy + cy * p.scale));
    }
    // Leaves a little room for near-black values instead of asking for exact zero.
    static bool black(QRgb c) { return qRed(c) < 8 && qGreen(c) < 8 && qBlue(c) < 8; }

    void expectBlackBands(const QImage& image) {
        const Placement p = placement();
        // Thinner bands are skipped, because the content's edge may share their pixels. A window
        // with the content's own proportions has no bands to check.
        if (p.dy >= 2) {
            EXPECT_TRUE(black(image.pixel(image.width() / 2, 0)));
            EXPECT_TRUE(black(image.pixel(image.width() / 2, image.height() - 1)));
        }
        if (p.dx >= 2) {
            EXPECT_TRUE(black(image.pixel(0, image.height() / 2)));
            EXPECT_TRUE(black(image.pixel(image.width() - 1, image.height() / 2)));
        }
    }
};

TEST_P(ScreenPictures, StartScreenIntroAndGame) {
    const LocalTime june{2026, 6, 1, 10, 0, 0};
    const LocalTime christmas{2026, 12, 24, 18, 0, 0};
    struct Scene {
        const char* name;
        LocalTime today;
        int step;
    };
    for (const Scene& s : {Scene{"start_screen", june, 0}, Scene{"intro_page", june, 1},
                           Scene{"game_default", june, 2}, Scene{"game_christmas", christmas, 2}}) {
        SCOPED_TRACE(s.name);
        QImage image = render(s.today, s.step);
        save(image, s.name);
        expectBlackBands(image);
        // The content is drawn where it belongs: the world and the panel strip.
        EXPECT_FALSE(black(at(image, 160, 100)));
        EXPECT_FALSE(black(at(image, 60, 470)));
    }
}

// Covers an exact fit, bands above and below (750 by 1334), and bands at the sides (1024 by 768
// and 500 by 500).
INSTANTIATE_TEST_SUITE_P(Windows, ScreenPictures,
                         ::testing::Values(Window{320, 480}, Window{750, 1334}, Window{1024, 768},
                                           Window{500, 500}),
                         [](const auto& info) {
                             // Test names may hold only letters, digits and underscores, hence the
                             // plain x between the sizes.
                             return std::to_string(info.param.width) + "x" +
                                    std::to_string(info.param.height);
                         });

}  // namespace
}  // namespace dz
