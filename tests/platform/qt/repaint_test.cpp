// Drawing only what changed, and drawing a turned group through one picture.
#include <gtest/gtest.h>

#include <QPainter>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <cstdlib>
#include <functional>

#include "platform/damage.h"
#include "platform/engine.h"
#include "platform/qt/decoded_picture.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/renderer.h"
#include "test_pictures.h"

namespace dz::qt {
namespace {

constexpr double SCALE = 2;

QImage blankFrame() {
    QImage image(int(CONTENT_WIDTH * SCALE), int(CONTENT_HEIGHT * SCALE),
                 QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    return image;
}

void renderAll(Renderer& renderer, const Group& root, QImage& into) {
    QPainter p(&into);
    renderer.render(p, root, QTransform::fromScale(SCALE, SCALE));
}

// The stage drawn whole by a renderer of its own: what a repaint must match.
QImage wholeFrame(const Group& root) {
    QImage whole = blankFrame();
    Renderer fresh;
    fresh.setDeviceScale(SCALE);
    renderAll(fresh, root, whole);
    return whole;
}

// How many pixels within `r` differ between two frames.
int differingPixels(const QImage& a, const QImage& b, const QRect& r) {
    int differ = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            differ += a.pixel(x, y) != b.pixel(x, y);
    return differ;
}

// The content areas in device pixels, grown to whole pixels as the view does.
std::vector<QRectF> toDevice(const std::vector<Rect>& areas) {
    std::vector<QRectF> out;
    for (const Rect& a : areas)
        out.push_back(QRectF(a.left * SCALE, a.top * SCALE, a.width * SCALE, a.height * SCALE)
                          .toAlignedRect()
                          .adjusted(-2, -2, 2, 2));
    return out;
}

// Draws `areas` of the stage again on `screen` on a black clear colour, clipped to them as a
// window's paint is.
void repaintClipped(Renderer& renderer, const Group& stage, QImage& screen,
                    const std::vector<QRectF>& areas) {
    QPainter p(&screen);
    QRegion clip;
    for (const QRectF& a : areas)
        clip += a.toAlignedRect();
    p.setClipRegion(clip);
    renderer.render(p, stage, QTransform::fromScale(SCALE, SCALE), areas, QColor(Qt::black));
}

// `picture` in `stage` at the screen's centre, turning about its own, as the start screen's light
// does.
void centreForTurning(Group& stage, const std::shared_ptr<Picture>& picture) {
    picture->pivotX = picture->width / 2;
    picture->pivotY = picture->height / 2;
    picture->setPosition(160, 240);
    stage.insert(picture);
}

// A square picture of `side` points, red on the left and blue on the right, centred for turning.
std::shared_ptr<Picture> turningPicture(QtPictures& pictures, const QTemporaryDir& dir,
                                        Group& stage, const char* name, int side) {
    auto picture = pictures.load(test::writeSplitPicture(dir, name, side, side, Qt::red, Qt::blue));
    if (picture)
        centreForTurning(stage, picture);
    return picture;
}

// The start screen's light, 300 points square, turning at the screen's centre, and a renderer
// at the device scale.
struct TurningLight {
    QTemporaryDir dir;
    QtPictures pictures;
    std::shared_ptr<Group> stage = newGroup();
    Renderer renderer;
    std::shared_ptr<Picture> light;
    TurningLight() {
        renderer.setDeviceScale(SCALE);
        light = turningPicture(pictures, dir, *stage, "light.png", 300);
    }
};

TEST(Repaint, OnlyTheChangedAreasAreDrawnAndThenMatchAWholeFrame) {
    auto stage = newGroup();
    DamageTracker tracker(*stage);
    tracker.setTextMeasure(&Renderer::textBounds);
    newRect(*stage, 0, 0, CONTENT_WIDTH, CONTENT_HEIGHT)->fill.change().color = {20, 40, 60, 255};
    auto mover = newRoundedRect(*stage, 40, 40, 30, 20, 6);
    mover->fill.change().color = Color{250, 200, 0, 255};
    auto label = newText(*stage, "score 1", 40, 300, 16);
    label->color = Color{255, 255, 255, 255};
    newCircle(*stage, 250, 400, 30)->fill.change().color = Color{0, 200, 0, 255};

    Renderer renderer;
    renderer.setDeviceScale(SCALE);
    QImage screen = blankFrame();
    renderAll(renderer, *stage, screen);
    tracker.takeDamage();

    // A mark where nothing changes: a repaint confined to the damage leaves it alone.
    const QRect untouched(440, 700, 40, 40);  // on the circle's left, far from the changes
    {
        QPainter p(&screen);
        p.fillRect(untouched, Qt::magenta);
    }
    mover->x = 120;
    label->text = "score 12";
    std::vector<QRectF> areas = toDevice(tracker.takeDamage());
    ASSERT_FALSE(areas.empty());
    {
        QPainter p(&screen);
        QRegion clip;
        for (const QRectF& a : areas)
            clip += a.toAlignedRect();
        p.setClipRegion(clip);
        p.fillRect(screen.rect(), Qt::black);
        renderer.render(p, *stage, QTransform::fromScale(SCALE, SCALE), areas);
    }
    QImage whole = wholeFrame(*stage);

    int drawn = 0, differ = 0;
    for (int y = 0; y < screen.height(); ++y) {
        for (int x = 0; x < screen.width(); ++x) {
            if (untouched.contains(x, y)) {
                ASSERT_EQ(screen.pixelColor(x, y), QColor(Qt::magenta)) << x << "," << y;
                continue;
            }
            bool inDamage = false;
            for (const QRectF& a : areas)
                inDamage = inDamage || a.contains(x + 0.5, y + 0.5);
            drawn += inDamage;
            differ += screen.pixel(x, y) != whole.pixel(x, y);
        }
    }
    EXPECT_EQ(differ, 0);  // the old place of the box and the longer text were drawn again
    EXPECT_LT(drawn, screen.width() * screen.height() / 4);  // and not much else
}

// Areas drawn with a clear colour come out as a whole frame drawn on it, whatever was there
// before: under an opaque picture, under a translucent one, and where nothing is drawn.
TEST(Repaint, ClearedAreasMatchAWholeFrameOnTheClearColour) {
    QTemporaryDir dir;
    QtPictures pictures;
    auto stage = newGroup();
    auto opaque =
        pictures.load(test::writeSplitPicture(dir, "wall.png", 100, 100, Qt::red, Qt::blue));
    auto glass = pictures.load(test::writeSplitPicture(dir, "glass.png", 100, 100,
                                                       QColor(0, 255, 0, 100), Qt::transparent));
    ASSERT_TRUE(opaque && glass);
    stage->insert(opaque);
    stage->insert(glass);
    glass->setPosition(150, 0);
    auto text = newText(*stage, "over the wall", 10, 40, 12);  // drawn after the wall
    text->color = Color{255, 255, 255, 255};

    const std::vector<QRectF> areas = {
        {20, 20, 120, 120},    // within the wall, the text across it
        {160, 160, 120, 120},  // never covered by the wall
        {300, 10, 200, 180},   // the glass and the empty right of it
        {600, 600, 50, 50},    // nothing there at all
    };
    Renderer renderer;
    renderer.setDeviceScale(SCALE);
    QImage screen = blankFrame();
    screen.fill(Qt::magenta);  // stale pixels, which no area may keep
    {
        QPainter p(&screen);
        renderer.render(p, *stage, QTransform::fromScale(SCALE, SCALE), areas, QColor(Qt::black));
    }
    QImage whole = wholeFrame(*stage);
    for (const QRectF& area : areas) {
        const QRect r = area.toRect();
        EXPECT_EQ(differingPixels(screen, whole, r), 0) << r.x() << "," << r.y();
    }
    EXPECT_EQ(screen.pixelColor(590, 590), QColor(Qt::magenta));  // outside every area
}

// Eight overlapping, partly transparent layers, like the character's.
struct Character {
    QTemporaryDir dir;
    QtPictures pictures;
    std::shared_ptr<Group> stage = newGroup();
    std::shared_ptr<Group> body = newGroup(*stage);
    std::vector<std::shared_ptr<Picture>> layers;

    Character() {
        for (int i = 0; i < 8; ++i) {
            QImage image(40 + 4 * i, 50 + 3 * i, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter p(&image);
            QRadialGradient g(image.rect().center(), image.width() / 2.0);
            g.setColorAt(0, QColor::fromHsv(i * 40, 200, 255, 255));
            g.setColorAt(1, QColor::fromHsv(i * 40, 255, 120, 160));
            p.setPen(Qt::NoPen);
            p.setBrush(g);
            p.drawEllipse(image.rect());
            p.end();
            QString path = dir.filePath(QString("layer%1.png").arg(i));
            image.save(path);
            auto layer = pictures.load(path.toStdString());
            layer->setPosition(-20 - 2 * i, -30 + 4 * i);
            body->insert(layer);
            layers.push_back(layer);
        }
        body->setPosition(160, 240);
        body->xScale = -1;
        body->alpha = 0.8;
    }
};

TEST(Repaint, ATurnedGroupDrawnAsOnePictureMatchesItsLayersDrawnOneByOne) {
    Character c;
    c.body->rotation = 17;
    Renderer renderer;
    renderer.setDeviceScale(SCALE);
    QImage once = blankFrame();
    renderAll(renderer, *c.stage, once);

    // Each layer turned and blended on its own.
    QImage byLayer = blankFrame();
    {
        QPainter p(&byLayer);
        p.setRenderHint(QPainter::SmoothPixmapTransform);
        QTransform toDevice = QTransform::fromScale(SCALE, SCALE);
        for (const auto& layer : c.layers) {
            p.setOpacity(0.8);
            p.setTransform(toQTransform(layer->contentTransform()) * toDevice);
            p.drawImage(0, 0,
                        std::static_pointer_cast<const DecodedPicture>(layer->handle())->image());
        }
    }
    long total = 0;
    int inked = 0, worst = 0;
    for (int y = 0; y < once.height(); ++y) {
        for (int x = 0; x < once.width(); ++x) {
            QColor a = once.pixelColor(x, y), b = byLayer.pixelColor(x, y);
            int d = std::max({std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                              std::abs(a.blue() - b.blue())});
            total += d;
            worst = std::max(worst, d);
            inked += b != QColor(Qt::black);
        }
    }
    ASSERT_GT(inked, 10000);                // he is there
    EXPECT_LT(double(total) / inked, 2.5);  // the same picture, up to resampling (a pixel off: 4)
    EXPECT_LE(worst, 48);                   // which only the edges feel
}

TEST(Repaint, ABigTurningPictureIsTurnedOncePerCoarseStepAboutItsCentre) {
    TurningLight scene;
    auto& [dir, pictures, stage, renderer, light] = scene;
    ASSERT_TRUE(light);
    QImage frame = blankFrame();
    for (double degrees : {30.0, 30.4, 31.0, 29.6}) {  // all within one step about 30
        light->rotation = degrees;
        frame.fill(Qt::black);
        renderAll(renderer, *stage, frame);
        // The centre stays at the pivot: the left half's red meets the right half's blue there.
        QColor left = frame.pixelColor(320 - 20, 480 - 12);
        QColor right = frame.pixelColor(320 + 20, 480 + 12);
        EXPECT_GT(left.red(), 200) << degrees;
        EXPECT_GT(right.blue(), 200) << degrees;
    }
    EXPECT_EQ(renderer.turnedCopies(), 1u);
    light->rotation = 45;
    renderAll(renderer, *stage, frame);
    EXPECT_EQ(renderer.turnedCopies(), 2u);
}

// Within a step of a quarter turn a big picture is blitted upright or on its side, with no turned
// copy, exactly as it is drawn at that quarter turn (the start screen's first frame).
TEST(Repaint, ABigPictureNearlyOnItsAxesIsBlittedOnThem) {
    TurningLight scene;
    auto& [dir, pictures, stage, renderer, light] = scene;
    ASSERT_TRUE(light);
    auto drawnAt = [&](double degrees) {
        light->rotation = degrees;
        QImage frame = blankFrame();
        renderAll(renderer, *stage, frame);
        return frame;
    };
    for (auto [degrees, quarter] :
         {std::pair{1.0, 0.0}, {-1.2, 0.0}, {89.0, 90.0}, {181.4, 180.0}}) {
        QImage nearly = drawnAt(degrees);
        EXPECT_EQ(renderer.turnedCopies(), 0u) << degrees;
        EXPECT_EQ(differingPixels(nearly, drawnAt(quarter), nearly.rect()), 0) << degrees;
        // And the damage is taken where it is drawn.
        light->rotation = degrees;
        Affine placed = renderer.placement(*light, light->localTransform());
        EXPECT_NEAR(placed.a, std::cos(quarter * M_PI / 180), 1e-9) << degrees;
        EXPECT_NEAR(placed.b, std::sin(quarter * M_PI / 180), 1e-9) << degrees;
    }
}

// A smaller picture turning after a big one gets copies of its own size, not the big one's pixels
// (the hint card's phone after the start screen's light).
TEST(Repaint, ASmallerTurningPictureIsNotKeptInABigOnesCopies) {
    TurningLight scene;
    auto& [dir, pictures, stage, renderer, light] = scene;
    QImage frame = blankFrame();
    for (double degrees : {30.0, 45.0}) {
        light->rotation = degrees;
        renderAll(renderer, *stage, frame);
    }
    ASSERT_EQ(renderer.turnedCopies(), 2u);
    light->removeSelf();
    auto phone = turningPicture(pictures, dir, *stage, "phone.png", 150);
    for (double degrees : {9.0, 21.0}) {
        phone->rotation = degrees;
        renderAll(renderer, *stage, frame);
    }
    ASSERT_EQ(renderer.turnedCopies(), 2u);
    // Two copies, each of a box within twice the picture's pixels (turned by at most 45 degrees),
    // in pixels within twice that box.
    const std::size_t phoneBytes = 4 * 300 * 300;
    EXPECT_LE(renderer.turnedCopyBytes(), 2 * 2 * 2 * phoneBytes);
    EXPECT_GE(renderer.turnedCopyBytes(), 2 * phoneBytes);
}

// A round picture's turned copy holds only the square about its circle, and draws what a copy
// of the whole turned square draws: one that a faint pixel in each corner makes reach that far.
// A light disk of radius 100 in a 300-point square, with a red mark to see it turn by; with
// `faintCorners` a nearly transparent pixel in each corner, so that it reaches them.
std::string writeDisk(const QTemporaryDir& dir, const QString& name, bool faintCorners) {
    QImage image(300, 300, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    {
        QPainter p(&image);
        p.setRenderHint(QPainter::Antialiasing);
        p.setPen(Qt::NoPen);
        p.setBrush(QColor(255, 240, 180, 200));
        p.drawEllipse(QPointF(150, 150), 100, 100);
        p.fillRect(140, 52, 20, 20, Qt::red);  // out to the rim
    }
    if (faintCorners) {
        for (auto [x, y] : {std::pair{0, 0}, {299, 0}, {0, 299}, {299, 299}})
            image.setPixel(x, y, qRgba(0, 0, 0, 1));
    }
    QString path = dir.filePath(name);
    image.save(path, "PNG");
    return path.toStdString();
}

TEST(Repaint, ARoundPicturesTurnedCopyHoldsOnlyWhatItsCircleReaches) {
    QTemporaryDir dir;
    auto drawn = [](const std::string& file, std::size_t& copyBytes) {
        QtPictures pictures;
        auto stage = newGroup();
        auto disk = pictures.load(file);
        centreForTurning(*stage, disk);
        disk->rotation = 30;
        Renderer renderer;
        renderer.setDeviceScale(SCALE);
        QImage frame = blankFrame();
        renderAll(renderer, *stage, frame);
        EXPECT_EQ(renderer.turnedCopies(), 1u);
        copyBytes = renderer.turnedCopyBytes();
        return frame;
    };
    std::size_t roundBytes = 0, squareBytes = 0;
    QImage round = drawn(writeDisk(dir, "round.png", false), roundBytes);
    QImage square = drawn(writeDisk(dir, "square.png", true), squareBytes);
    // The circle's square at 2x, with a few pixels to spare, against the turned square's box.
    EXPECT_LE(roundBytes, std::size_t(4 * 420 * 420));
    EXPECT_GE(squareBytes, std::size_t(4 * 800 * 800));
    int worst = 0;
    for (int y = 0; y < round.height(); ++y) {
        for (int x = 0; x < round.width(); ++x) {
            QColor a = round.pixelColor(x, y), b = square.pixelColor(x, y);
            worst = std::max({worst, std::abs(a.red() - b.red()), std::abs(a.green() - b.green()),
                              std::abs(a.blue() - b.blue())});
        }
    }
    // Up to resampling at the circle's edge: the two copies are placed from other origins.
    EXPECT_LE(worst, 24);
}

// A light of 14 rays repeats every 360/14 degrees: once it has turned through one part, the
// copies of that part's steps serve every angle, each drawing what the light turned exactly by
// its step draws.
TEST(Repaint, APictureOfEqualPartsTurnsThroughTheCopiesOfOnePart) {
    QTemporaryDir dir;
    QImage rays(300, 300, QImage::Format_ARGB32_Premultiplied);
    rays.fill(Qt::transparent);
    {
        QPainter p(&rays);
        p.setRenderHint(QPainter::Antialiasing);
        test::paintRays(p, 14);
    }
    ASSERT_TRUE(rays.save(dir.filePath("rays.png"), "PNG"));
    QtPictures pictures;
    auto stage = newGroup();
    auto light = pictures.load(dir.filePath("rays.png").toStdString());
    ASSERT_TRUE(light);
    centreForTurning(*stage, light);
    Renderer renderer;
    renderer.setDeviceScale(SCALE);
    const double step = 360.0 / 14 / 9;  // nine steps of a part, each nearly the coarse one
    std::size_t madeInOnePart = 0;
    int worst = 0;
    for (int degrees = 0; degrees <= 80; ++degrees) {  // a degree a step, as the start screen's
        light->rotation = degrees;
        QImage frame = blankFrame();
        renderAll(renderer, *stage, frame);
        if (degrees == 26)
            madeInOnePart = renderer.turnedCopiesMade();
        if (std::abs(std::fmod(degrees / step, 1) - 0.5) < 1e-6)
            continue;  // halfway between two steps either is right
        QImage exact = blankFrame();
        {
            QPainter p(&exact);
            p.setRenderHint(QPainter::SmoothPixmapTransform);
            p.translate(320, 480);
            p.rotate(std::round(degrees / step) * step);
            p.scale(SCALE, SCALE);
            p.drawImage(QPointF(-150, -150), rays);
        }
        for (int y = 150; y < 810; y += 3) {
            for (int x = 0; x < 640; x += 3) {
                QColor a = frame.pixelColor(x, y), b = exact.pixelColor(x, y);
                worst = std::max({worst, std::abs(a.red() - b.red()),
                                  std::abs(a.green() - b.green()), std::abs(a.blue() - b.blue())});
            }
        }
    }
    EXPECT_GE(madeInOnePart, 7u);
    EXPECT_EQ(renderer.turnedCopiesMade(), madeInOnePart) << "copies made after one part";
    EXPECT_LE(renderer.turnedCopies(), 9u);
    // Up to resampling at the rays' edges: the copies are turned by other angles, and placed to
    // the nearest pixel (a copy of another part's step draws its rays elsewhere: over 130).
    EXPECT_LE(worst, 48);
}

// A card with cut corners, like a dialog's: opaque but for a square of `corner` pixels at each
// corner.
std::string writeCard(const QTemporaryDir& dir, const QString& name, int w, int h, int corner,
                      QColor color) {
    QImage image(w, h, QImage::Format_ARGB32);
    image.fill(color);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            if ((x < corner || x >= w - corner) && (y < corner || y >= h - corner))
                image.setPixelColor(x, y, Qt::transparent);
    QString path = dir.filePath(name);
    image.save(path, "PNG");
    return path.toStdString();
}

// A premultiplied ARGB picture of that size filled with `fill`, then handed to `paint`.
template <typename Paint>
QImage filledImage(int w, int h, const QColor& fill, Paint paint) {
    QImage image(w, h, QImage::Format_ARGB32_Premultiplied);
    image.fill(fill);
    paint(image);
    return image;
}

TEST(Repaint, TheOpaquePartOfAPictureIsFound) {
    struct Case {
        const char* name;
        QImage image;
        QRect opaque;
    };
    const Case cases[] = {
        {"all opaque", filledImage(100, 80, Qt::red, [](QImage&) {}), QRect(0, 0, 100, 80)},
        {"kept without alpha", QImage(100, 80, QImage::Format_RGB32), QRect(0, 0, 100, 80)},
        {"a window cut out of the left half: the right part is the largest",
         filledImage(100, 80, Qt::red,
                     [](QImage& i) {
                         QPainter p(&i);
                         p.setCompositionMode(QPainter::CompositionMode_Clear);
                         p.fillRect(10, 10, 30, 30, Qt::transparent);
                     }),
         QRect(40, 0, 60, 80)},
        {"a translucent pixel is not opaque, nor the block of eight rows it lies in",
         filledImage(100, 80, Qt::red,
                     [](QImage& i) { i.setPixelColor(50, 79, QColor(255, 0, 0, 254)); }),
         QRect(0, 0, 100, 72)},
        {"too small to hide much", filledImage(20, 200, Qt::red, [](QImage&) {}), QRect()},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(largestOpaqueRect(c.image), c.opaque);
    }
}

TEST(Repaint, TheVisibleBoxOfAPictureIsFound) {
    struct Case {
        const char* name;
        QImage image;
        QRect visible;
    };
    const Case cases[] = {
        {"kept without alpha", QImage(100, 80, QImage::Format_RGB32), QRect(0, 0, 100, 80)},
        {"all clear", filledImage(100, 80, Qt::transparent, [](QImage&) {}), QRect()},
        {"one faint pixel",
         filledImage(100, 80, Qt::transparent,
                     [](QImage& i) { i.setPixel(99, 0, qRgba(1, 0, 0, 1)); }),
         QRect(99, 0, 1, 1)},
        {"a block, and a pixel beside it lower down",
         filledImage(100, 80, Qt::transparent,
                     [](QImage& i) {
                         QPainter(&i).fillRect(30, 10, 40, 20, Qt::red);
                         i.setPixel(10, 60, qRgba(0, 0, 40, 40));
                     }),
         QRect(10, 10, 60, 51)},
        {"straight, unpremultiplied",
         filledImage(100, 80, Qt::transparent,
                     [](QImage& i) {
                         i = i.convertToFormat(QImage::Format_ARGB32);
                         i.setPixelColor(5, 7, QColor(0, 255, 0, 9));
                     }),
         QRect(5, 7, 1, 1)},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(visibleArea(c.image), c.visible);
    }
}

// A picture on a wide clear margin, as the start screen's title: what changes about it damages
// the box of what shows of it, not its whole box, and the repaint still matches a whole frame
// however it is drawn (scaled, at a fraction of a pixel, turned, in a turned group).
TEST(Repaint, APictureOnAClearMarginDamagesOnlyWhatShowsOfIt) {
    QTemporaryDir dir;
    QImage title(200, 100, QImage::Format_ARGB32);
    title.fill(Qt::transparent);
    {
        QPainter p(&title);
        p.setRenderHint(QPainter::Antialiasing);
        p.setBrush(QColor(250, 220, 40));
        p.setPen(QPen(QColor(120, 40, 0), 3));
        p.drawRoundedRect(QRectF(40.5, 30.5, 120, 40), 12, 12);
    }
    title.setPixelColor(22, 78, QColor(255, 255, 255, 3));  // a faint speck counts too
    const QString titleFile = dir.filePath("title.png");
    ASSERT_TRUE(title.save(titleFile, "PNG"));
    const std::string backFile =
        test::writeSplitPicture(dir, "back.png", 320, 480, QColor(0, 90, 0), QColor(0, 0, 90));
    struct Case {
        const char* name;
        std::function<void(Group& holder, Picture& title)> change;
    };
    const Case cases[] = {
        {"moves down", [](Group&, Picture& t) { t.y = t.y + 3; }},
        {"moves by a fraction of a point", [](Group&, Picture& t) { t.y = t.y + 0.35; }},
        {"turns", [](Group&, Picture& t) { t.rotation = 17; }},
        {"its group moves", [](Group& g, Picture&) { g.x = g.x - 5; }},
        {"its group, drawn as one picture, turns",
         [](Group& g, Picture&) {
             g.rotation = 11;
             g.alpha = 0.8;
         }},
    };
    // The area damaged by the change, after checking that its repaint matches a whole frame.
    auto damagedArea = [&](const Case& c, bool knowingWhatShows) {
        QtPictures pictures;
        auto stage = newGroup();
        auto back = pictures.load(backFile);
        auto titlePicture = pictures.load(titleFile.toStdString());
        auto spare = pictures.load(titleFile.toStdString());
        if (!back || !titlePicture || !spare)
            return -1.0;
        stage->insert(back);
        auto holder = newGroup(*stage);
        holder->setPosition(60, 120);
        holder->insert(titlePicture);
        holder->insert(spare);  // two layers: a turned group is drawn through one picture
        spare->setPosition(0, 110);
        Renderer renderer;
        renderer.setDeviceScale(SCALE);
        DamageTracker tracker(*stage);
        if (knowingWhatShows)
            tracker.setPictureArea(&Renderer::shownArea);
        QImage screen = blankFrame();
        renderAll(renderer, *stage, screen);
        tracker.takeDamage();

        c.change(*holder, *titlePicture);
        std::vector<Rect> damage = tracker.takeDamage();
        double area = 0;
        for (const Rect& r : damage)
            area += r.width * r.height;
        repaintClipped(renderer, *stage, screen, toDevice(damage));
        EXPECT_EQ(differingPixels(screen, wholeFrame(*stage), screen.rect()), 0);
        return area;
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        double whole = damagedArea(c, false);
        ASSERT_GT(whole, 0);
        // What shows, with its spread, is 152 by 63 points of the picture's 200 by 100 (of the
        // group's 200 by 210, 152 by 173).
        EXPECT_LT(damagedArea(c, true), 0.7 * whole);
    }
}

// Areas drawn under a card that hides them, at its cut corners, and across its edge come out as
// a whole frame, with what lies under the card drawn where it shows.
TEST(Repaint, WhatAPictureHidesIsSkippedAndTheRestStillShows) {
    QTemporaryDir dir;
    QtPictures pictures;
    auto stage = newGroup();
    auto back = pictures.load(
        test::writeSplitPicture(dir, "back.png", 320, 480, QColor(0, 90, 0), QColor(0, 0, 90)));
    auto under = pictures.load(
        test::writeSplitPicture(dir, "under.png", 100, 100, Qt::yellow, QColor(255, 0, 255, 128)));
    auto card = pictures.load(writeCard(dir, "card.png", 200, 200, 20, QColor(240, 230, 200)));
    ASSERT_TRUE(back && under && card);
    for (const auto& p : {back, under, card})
        stage->insert(p);
    under->setPosition(40, 40);  // under the card's top-left corner
    card->setPosition(50, 50);
    auto label = newText(*stage, "on the card", 80, 120, 14);  // drawn over it
    label->color = Color{0, 0, 0, 255};

    const std::vector<QRectF> areas = {
        {200, 200, 150, 150},  // under the card's middle: only the card and the label
        {104, 104, 30, 30},    // within its cut top-left corner, over the yellow picture
        {80, 300, 100, 40},    // across its left edge
    };
    Renderer renderer;
    renderer.setDeviceScale(SCALE);
    QImage whole = wholeFrame(*stage);
    for (const QRectF& area : areas) {
        QImage screen = blankFrame();
        screen.fill(Qt::magenta);  // stale pixels, which no area may keep
        {
            QPainter p(&screen);
            renderer.render(p, *stage, QTransform::fromScale(SCALE, SCALE), {area},
                            QColor(Qt::black));
        }
        const QRect r = area.toRect();
        EXPECT_EQ(differingPixels(screen, whole, r), 0) << r.x() << "," << r.y();
    }
}

// The tracker told where the renderer draws a big turning picture: a step that draws the same
// turned copy needs no repaint, and one that draws the next copy is repainted over its whole
// place, old and new, which then matches a whole frame.
TEST(Repaint, ATurningPictureIsRepaintedOnlyWhenItsTurnedCopyChanges) {
    TurningLight scene;
    auto& [dir, pictures, stage, renderer, light] = scene;
    ASSERT_TRUE(light);
    DamageTracker tracker(*stage);
    tracker.setPicturePlacement(
        [&renderer](const Picture& p, const Affine& t) { return renderer.placement(p, t); });
    light->rotation = 30;
    QImage screen = blankFrame();
    renderAll(renderer, *stage, screen);
    tracker.takeDamage();

    light->rotation = 31;  // the copy turned by 30 still
    EXPECT_TRUE(tracker.takeDamage().empty());
    light->rotation = 32;  // the copy turned by 33
    std::vector<QRectF> areas = toDevice(tracker.takeDamage());
    ASSERT_FALSE(areas.empty());
    {
        QPainter p(&screen);
        renderer.render(p, *stage, QTransform::fromScale(SCALE, SCALE), areas, QColor(Qt::black));
    }
    QImage whole = wholeFrame(*stage);
    EXPECT_EQ(differingPixels(screen, whole, screen.rect()), 0);

    // A picture too small to keep turned copies of counts where the tree places it.
    Affine turned = Affine::translation(10, 10) * Affine::rotation(31);
    Picture dot("dot", Size{20, 20});
    Affine placed = renderer.placement(dot, turned);
    EXPECT_DOUBLE_EQ(placed.a, turned.a);
    EXPECT_DOUBLE_EQ(placed.b, turned.b);
}

// Once its first turn has found how far a round picture reaches, its turning repaints the square
// about its circle, not the box of its turned square; one that reaches its corners still
// repaints that box. Either way the screen then matches a whole frame.
TEST(Repaint, ATurningRoundPictureRepaintsTheSquareAboutItsCircle) {
    QTemporaryDir dir;
    for (bool faintCorners : {false, true}) {
        SCOPED_TRACE(faintCorners ? "reaching its corners" : "round");
        QtPictures pictures;
        auto stage = newGroup();
        auto background = newRect(*stage, 0, 0, CONTENT_WIDTH, CONTENT_HEIGHT);
        background->fill.color = Color{40, 90, 60, 255};
        auto disk =
            pictures.load(writeDisk(dir, faintCorners ? "corners.png" : "round.png", faintCorners));
        ASSERT_TRUE(disk);
        centreForTurning(*stage, disk);
        disk->rotation = 30;
        Renderer renderer;
        renderer.setDeviceScale(SCALE);
        DamageTracker tracker(*stage);
        tracker.setPicturePlacement(
            [&renderer](const Picture& p, const Affine& t) { return renderer.placement(p, t); });
        tracker.setPictureReach(&Renderer::turnedReach);
        QImage screen = blankFrame();
        renderAll(renderer, *stage, screen);
        tracker.takeDamage();

        disk->rotation = 4;  // its mark out at the top, beyond where the circle's diagonal was
        std::vector<Rect> damage = tracker.takeDamage();
        ASSERT_FALSE(damage.empty());
        double area = 0;
        for (const Rect& r : damage)
            area += r.width * r.height;
        if (faintCorners)
            EXPECT_GT(area, 400.0 * 400.0);  // the box of the square turned by 30: 410 across
        else
            EXPECT_LT(area, 230.0 * 230.0);  // the circle's square: 200 points and the spread
        repaintClipped(renderer, *stage, screen, toDevice(damage));
        EXPECT_EQ(differingPixels(screen, wholeFrame(*stage), screen.rect()), 0);
    }
}

// A picture blitted one to one hides an area up to its very edges, the window's too; one drawn
// scaled smooths its edges and hides only what lies a pixel within them.
TEST(Repaint, AnOpaquePictureHidesUpToItsEdgesOnlyWhenBlittedOneToOne) {
    QTemporaryDir dir;
    QtPictures pictures;
    auto back =
        pictures.load(test::writeSplitPicture(dir, "back.png", 320, 480, Qt::red, Qt::blue));
    ASSERT_TRUE(back);
    struct Case {
        const char* name;
        QTransform toDevice;
        QRectF area;
        bool hidden;
    };
    const Case cases[] = {
        {"one to one, the window's corner", QTransform(), {0, 0, 40, 40}, true},
        {"one to one, along the window's bottom edge", QTransform(), {100, 440, 220, 40}, true},
        {"one to one, on a whole pixel", QTransform::fromTranslate(5, 5), {5, 5, 10, 10}, true},
        {"one to one, a pixel beyond it", QTransform::fromTranslate(5, 5), {4, 5, 10, 10}, false},
        {"scaled, the corner", QTransform::fromScale(2, 2), {0, 0, 40, 40}, false},
        {"scaled, inside", QTransform::fromScale(2, 2), {4, 4, 40, 40}, true},
        {"mirrored, inside", QTransform(-1, 0, 0, 1, 320, 0), {10, 10, 40, 40}, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(Renderer::hides(*back, c.toDevice, c.area), c.hidden);
    }
}

// What a picture that has not changed hides needs no drawing: a change under it makes no
// damage. Whatever does show differently is drawn again, and the screen then matches a whole
// frame.
TEST(Repaint, AChangeHiddenUnderAnUnchangedOpaquePictureIsNotDrawnAgain) {
    QTemporaryDir dir;
    QtPictures pictures;
    const std::string backFile =
        test::writeSplitPicture(dir, "back.png", 320, 480, QColor(0, 90, 0), QColor(0, 0, 90));
    const std::string moverFile =
        test::writeSplitPicture(dir, "mover.png", 40, 40, Qt::yellow, QColor(255, 0, 255, 128));
    const std::string cardFile = writeCard(dir, "card.png", 200, 200, 20, QColor(240, 230, 200));
    struct Scene {
        std::shared_ptr<Group> stage = newGroup();
        std::shared_ptr<Picture> back, mover, card, badge;
    };
    struct Case {
        const char* name;
        std::function<void(Scene&)> change;
        bool damaged;
    };
    const Case cases[] = {
        {"moves under the card", [](Scene& s) { s.mover->setPosition(120, 150); }, false},
        {"moves out from under it", [](Scene& s) { s.mover->setPosition(20, 150); }, true},
        {"comes over it", [](Scene& s) { s.mover->toFront(); }, true},
        {"moves under the card as it fades",
         [](Scene& s) {
             s.mover->setPosition(120, 150);
             s.card->alpha = 0.5;
         },
         true},
        {"moves under the card as it moves too",
         [](Scene& s) {
             s.mover->setPosition(120, 150);
             s.card->setPosition(60, 60);
         },
         true},
        {"moves under the card in a group that moves it",
         [](Scene& s) {
             s.mover->setPosition(120, 150);
             s.stage->x = 3;
         },
         true},
        {"the badge over the card moves", [](Scene& s) { s.badge->setPosition(110, 110); }, true},
        {"the badge over the card goes under the background", [](Scene& s) { s.badge->toBack(); },
         true},
        {"flips under the card", [](Scene& s) { s.mover->xScale = -1; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scene s;
        s.back = pictures.load(backFile);
        s.mover = pictures.load(moverFile);
        s.card = pictures.load(cardFile);
        s.badge = pictures.load(moverFile);
        ASSERT_TRUE(s.back && s.mover && s.card && s.badge);
        for (const auto& p : {s.back, s.mover, s.card, s.badge})
            s.stage->insert(p);
        s.mover->setPosition(100, 100);
        s.card->setPosition(50, 50);
        s.badge->setPosition(100, 200);
        DamageTracker tracker(*s.stage);
        Renderer renderer;
        renderer.setDeviceScale(SCALE);
        const QRectF window(0, 0, CONTENT_WIDTH * SCALE, CONTENT_HEIGHT * SCALE);
        tracker.setCoverTest([&](const Picture& picture, const Affine& t, const Rect& area) {
            QRectF device = toDevice({area}).front() & window;
            return Renderer::hides(picture, toQTransform(t) * QTransform::fromScale(SCALE, SCALE),
                                   device);
        });
        QImage screen = blankFrame();
        renderAll(renderer, *s.stage, screen);
        tracker.takeDamage();

        c.change(s);
        std::vector<QRectF> areas = toDevice(tracker.takeDamage());
        EXPECT_EQ(!areas.empty(), c.damaged);
        if (!areas.empty())
            repaintClipped(renderer, *s.stage, screen, areas);
        EXPECT_EQ(differingPixels(screen, wholeFrame(*s.stage), screen.rect()), 0);
    }
}

}  // namespace
}  // namespace dz::qt
