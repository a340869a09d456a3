/*
 * Builds small scenes of nodes, renders them into an image in memory and checks the colour of
 * chosen pixels. Each entry of the scene table carries a function that fills the root group and
 * the probes to compare afterwards, and one parameterised test runs them all. Text has a test of
 * its own that counts drawn pixels inside and outside a box, since the exact shapes depend on the
 * font. Everything is drawn on black, so a black probe means that nothing was drawn there.
 */
#include <gtest/gtest.h>

#include <QPainter>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>

#include "platform/engine.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/renderer.h"
#include "test_pictures.h"

namespace dz::qt {
namespace {

// These stand above SCENES because its initialiser copies them, and namespace-scope objects of one
// file are initialised in the order they are defined.
const QColor RED(255, 0, 0), GREEN(0, 255, 0), BLUE(0, 0, 255), WHITE(255, 255, 255),
    BLACK(0, 0, 0), YELLOW(255, 255, 0);

// Coordinates count pixels of the image, not content points: at scale 2 the point (53, 55) is
// probed at (106, 110). The tolerance applies to each colour channel and leaves room for smoothing
// and rounding.
struct Probe {
    int x, y;  // device pixel
    QColor expected;
    int tolerance = 8;
};

// Members are destroyed in reverse order, so the temporary directory is deleted only after the
// pictures loaded from it are released.
struct Fixture {
    QTemporaryDir dir;
    QtPictures pictures;
    std::shared_ptr<Picture> splitPicture() {
        // 20 by 10 points, red for x below 10 and blue from there on, so a probe can tell which
        // way round the picture was drawn.
        auto p = pictures.load(test::writeSplitPicture(dir, "split.png", 20, 10, RED, BLUE));
        EXPECT_TRUE(p);
        return p;
    }
};

struct SceneCase {
    const char* name;
    double scale;
    std::function<void(Group& root, Fixture& f)> build;
    std::vector<Probe> probes;
};

Fill solid(QColor c) {
    Fill f;
    f.color = Color{std::uint8_t(c.red()), std::uint8_t(c.green()), std::uint8_t(c.blue()), 255};
    return f;
}

QImage renderScene(Renderer& renderer, const Group& root, double scale) {
    QImage image(int(CONTENT_WIDTH * scale), int(CONTENT_HEIGHT * scale),
                 QImage::Format_ARGB32_Premultiplied);
    // A new QImage's pixels are uninitialised, so without this the black probes would read
    // garbage.
    image.fill(Qt::black);
    QPainter p(&image);
    // The scale is given twice, to the renderer and in the transform, and the two must agree.
    renderer.setDeviceScale(scale);
    renderer.render(p, root, QTransform::fromScale(scale, scale));
    return image;
}

bool near(QColor a, QColor b, int tolerance) {
    return std::abs(a.red() - b.red()) <= tolerance &&
           std::abs(a.green() - b.green()) <= tolerance &&
           std::abs(a.blue() - b.blue()) <= tolerance;
}

// The split picture flipped about its middle: its halves swap sides.
void mirroredPicture(Group& root, Fixture& f) {
    auto p = f.splitPicture();
    root.insert(p);
    // With the pivot at half the width, the flip keeps the picture between x 50 and 70. With a
    // pivot of 0 it would land between 40 and 60.
    p->pivotX = 10;
    p->setPosition(60, 50);
    p->xScale = -1;
}

const std::vector<SceneCase> SCENES = {
    {"rect at its position",
     1,
     [](Group& root, Fixture&) { newRect(root, 10, 20, 30, 40)->fill = solid(RED); },
     {{12, 22, RED}, {38, 58, RED}, {45, 22, BLACK}, {12, 65, BLACK}, {8, 30, BLACK}}},
    {"rotation about the reference point",
     1,
     [](Group& root, Fixture&) {
         // A quarter turn about the middle of its left end makes the bar cover x 95 to 105 and y
         // 100 to 140.
         auto r = newRect(root, 0, 0, 40, 10);
         r->fill = solid(GREEN);
         r->pivotX = 0;
         r->pivotY = 5;
         r->setPosition(100, 100);
         r->rotation = 90;  // clockwise: the bar now hangs down from (100, 100)
     },
     {{100, 130, GREEN}, {100, 102, GREEN}, {130, 100, BLACK}, {100, 95, BLACK}}},
    {"mirrored picture", 1, mirroredPicture, {{53, 55, BLUE}, {67, 55, RED}, {48, 55, BLACK}}},
    {"mirrored picture at 2x",
     2,
     mirroredPicture,
     {{106, 110, BLUE}, {134, 110, RED}, {96, 110, BLACK}, {106, 122, BLACK}}},
    {"quarter-turned picture at 2x",
     2,
     [](Group& root, Fixture& f) {
         auto p = f.splitPicture();
         root.insert(p);
         // The pivot stays at the top-left corner, so the turned picture lies to the left of x
         // 100: 180 to 200 in device pixels, red from y 100 to 120 and blue from 120 to 140.
         p->setPosition(100, 50);
         p->rotation = 90;
     },
     {{190, 110, RED}, {190, 130, BLUE}, {205, 110, BLACK}, {175, 110, BLACK}}},
    {"picture stretched by its width",
     1,
     [](Group& root, Fixture& f) {
         auto p = f.splitPicture();
         root.insert(p);
         p->setPosition(0, 0);
         // Twice the natural width, so each half is 20 wide: x 15, blue in the unstretched
         // picture, is now red.
         p->width = 40;
     },
     {{15, 5, RED}, {25, 5, BLUE}, {42, 5, BLACK}}},
    {"picture turned by a free angle",
     1,
     [](Group& root, Fixture& f) {
         auto p = f.splitPicture();
         root.insert(p);
         p->pivotX = 10;
         p->pivotY = 5;
         p->setPosition(100, 100);
         // The pixel (104, 96) lies about 5.7 from the long axis, beyond the half height of 5, and
         // so stays black.
         p->rotation = 45;  // not a quarter turn: painted through the transform
     },
     {{96, 96, RED}, {104, 104, BLUE}, {104, 96, BLACK}}},
    {"opacity multiplies down the tree",
     1,
     [](Group& root, Fixture&) {
         auto g = newGroup(root);
         g->alpha = 0.5;
         newRect(*g, 0, 0, 10, 10)->fill = solid(WHITE);
         auto inner = newRect(*g, 20, 0, 10, 10);
         inner->fill = solid(WHITE);
         // 0.5 of the group times 0.5 of its own is 0.25, and white over black gives about 64.
         inner->alpha = 0.5;
     },
     {{5, 5, QColor(128, 128, 128), 3}, {25, 5, QColor(64, 64, 64), 3}}},
    {"hidden nodes are not drawn",
     1,
     [](Group& root, Fixture&) {
         auto r = newRect(root, 0, 0, 10, 10);
         r->fill = solid(WHITE);
         r->isVisible = false;
         auto g = newGroup(root);
         g->alpha = 0;
         // The rect itself is visible and opaque; only its group's alpha of 0 keeps it from
         // showing.
         newRect(*g, 20, 0, 10, 10)->fill = solid(WHITE);
     },
     {{5, 5, BLACK, 0}, {25, 5, BLACK, 0}}},
    {"vertical gradient",
     1,
     [](Group& root, Fixture&) {
         auto r = newRect(root, 0, 0, 10, 100);
         r->fill = solid(WHITE);
         r->fill.change().gradient = true;
         r->fill.change().bottom = Color{0, 0, 0, 255};
     },
     {{5, 1, WHITE, 10}, {5, 98, BLACK, 10}, {5, 50, QColor(128, 128, 128), 12}}},
    {"rounded corners",
     1,
     [](Group& root, Fixture&) { newRoundedRect(root, 0, 0, 40, 40, 15)->fill = solid(YELLOW); },
     {{1, 1, BLACK}, {38, 38, BLACK}, {20, 20, YELLOW}, {20, 1, YELLOW}}},
    {"circle centred on its origin",
     1,
     [](Group& root, Fixture&) { newCircle(root, 100, 100, 10)->fill = solid(GREEN); },
     {{100, 100, GREEN}, {100, 92, GREEN}, {100, 113, BLACK}, {89, 100, BLACK}}},
    {"stroked line",
     1,
     [](Group& root, Fixture&) {
         // A width of 4 reaches 2 points to either side of y 200.
         newLine(root, {{10, 200}, {100, 200}}, Stroke{{255, 255, 255, 255}, 4});
     },
     {{50, 200, WHITE}, {50, 207, BLACK}, {105, 200, BLACK}}},
    {"outline of a rect",
     1,
     [](Group& root, Fixture&) {
         auto r = newRect(root, 50, 50, 40, 40);
         // With the fill off the middle must stay black, and only the stroke along the edge shows.
         r->fill.change().enabled = false;
         r->stroke = Stroke{{255, 0, 0, 255}, 4};
     },
     {{50, 70, RED}, {70, 70, BLACK}}},
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in SceneCase's namespace;
// otherwise a failure would print the parameter's raw bytes.
void PrintTo(const SceneCase& c, std::ostream* os) {
    *os << c.name;
}

class SceneTest : public testing::TestWithParam<SceneCase> {};

TEST_P(SceneTest, DrawsExpectedPixels) {
    const SceneCase& c = GetParam();
    Fixture f;
    auto root = newGroup();
    c.build(*root, f);
    Renderer renderer;
    QImage image = renderScene(renderer, *root, c.scale);
    for (const Probe& p : c.probes) {
        QColor got = image.pixelColor(p.x, p.y);
        // EXPECT rather than ASSERT, so one run reports every wrong pixel of a scene.
        EXPECT_TRUE(near(got, p.expected, p.tolerance))
            << "at (" << p.x << ", " << p.y << ") got " << got.name().toStdString() << " expected "
            << p.expected.name().toStdString();
    }
}

INSTANTIATE_TEST_SUITE_P(Renderer, SceneTest, testing::ValuesIn(SCENES), [](const auto& info) {
    std::string name = info.param.name;
    // GoogleTest accepts only letters, digits and underscores here, and names must be unique:
    // "stroked line" becomes "stroked_line", so two scenes must not differ in punctuation alone.
    for (char& ch : name)
        if (!std::isalnum(static_cast<unsigned char>(ch)))
            ch = '_';
    return name;
});

// Inked pixels of the image inside and outside `area`.
std::pair<int, int> inkInside(const QImage& image, const QRect& area) {
    // Whatever is not pure black counts, the faint pixels of smoothed edges included.
    int in = 0, out = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixelColor(x, y) != Qt::black)
                (area.contains(x, y) ? in : out)++;
    return {in, out};
}

TEST(RendererText, DrawsFromTheTopLeftCornerAndWrapsAtTheWidth) {
    Renderer renderer;
    auto root = newGroup();
    auto line = newText(*root, "MMMM", 10, 300, 20);
    line->color = Color{255, 255, 255, 255};
    auto [in, out] = inkInside(renderScene(renderer, *root, 1), QRect(10, 298, 120, 30));
    EXPECT_GT(in, 40);
    EXPECT_EQ(out, 0);

    // The same node and renderer are used again, so the new text and width must take effect
    // between two renders.
    line->text = "MM MM MM MM";
    line->width = 60;  // wraps to several lines
    // The box is only 30 pixels high, so the later lines fall outside it and are counted in
    // `below`.
    auto [wrappedIn, below] = inkInside(renderScene(renderer, *root, 1), QRect(8, 298, 64, 30));
    EXPECT_GT(wrappedIn, 40);
    EXPECT_GT(below, 40);
}

}  // namespace
}  // namespace dz::qt
