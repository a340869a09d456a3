#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "platform/qt/decoded_picture.h"
#include "platform/qt/picture_decoder.h"
#include "platform/qt/qt_pictures.h"
#include "platform/qt/renderer.h"
#include "test_pictures.h"

namespace dz::qt {
namespace {

TEST(QtPictures, DecodesEachFileOnceAndSharesIt) {
    QTemporaryDir dir;
    std::string path = test::writeSplitPicture(dir, "a.png", 12, 6, Qt::red, Qt::blue);
    QtPictures pictures;
    auto a = pictures.load(path);
    auto b = pictures.load(path);
    ASSERT_TRUE(a && b);
    EXPECT_NE(a, b);  // two nodes
    EXPECT_EQ(a->handle(), b->handle());
    EXPECT_EQ(a->width, 12);
    EXPECT_EQ(a->height, 6);
    EXPECT_EQ(pictures.cachedCount(), 1u);
    auto size = pictures.size(path);
    ASSERT_TRUE(size);
    EXPECT_EQ(size->width, 12);
}

TEST(QtPictures, MissingOrBrokenFilesGiveNothing) {
    QTemporaryDir dir;
    QString broken = dir.filePath("broken.png");
    QFile f(broken);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("not a picture");
    f.close();
    QtPictures pictures;
    for (const std::string& path : {dir.filePath("none.png").toStdString(), broken.toStdString()}) {
        EXPECT_EQ(pictures.load(path), nullptr) << path;
        EXPECT_FALSE(pictures.size(path)) << path;
    }
    EXPECT_EQ(pictures.cachedCount(), 0u);
}

// A file prepared ahead decodes on the pool; its load shares that decode and gets its size at
// once; its pixels come back on the event loop, or when first drawn, whichever is sooner.
TEST(QtPictures, PreparedFilesDecodeAheadAndAreSharedByTheirLoad) {
    QTemporaryDir dir;
    std::string path = test::writeSplitPicture(dir, "ahead.png", 30, 20, Qt::red, Qt::blue);
    std::string drawn = test::writeSplitPicture(dir, "drawn.png", 30, 20, Qt::green, Qt::blue);
    QtPictures pictures;
    pictures.prepare(path);
    pictures.prepare(path);  // once is enough
    pictures.prepare(dir.filePath("none.png").toStdString());
    EXPECT_EQ(pictures.cachedCount(), 1u);
    auto picture = pictures.load(path);
    ASSERT_TRUE(picture);
    EXPECT_EQ(pictures.cachedCount(), 1u);
    EXPECT_EQ(picture->width, 30);
    auto decoded = std::static_pointer_cast<const DecodedPicture>(picture->handle());
    EXPECT_TRUE(QTest::qWaitFor([&decoded] { return decoded->decoded(); }, 5000));  // handed back
    EXPECT_EQ(decoded->image().pixelColor(2, 2), QColor(Qt::red));

    // Needed before the pool is done: the draw takes the pixels itself.
    auto now = std::static_pointer_cast<const DecodedPicture>(pictures.load(drawn)->handle());
    EXPECT_EQ(now->image().size(), QSize(30, 20));
    EXPECT_EQ(now->image().pixelColor(27, 2), QColor(Qt::blue));
}

// Told the device scale, the pool also makes the picture's copy for it, which the first draw at
// that scale blits instead of making one.
TEST(QtPictures, DecodesComeWithTheirCopyAtTheDeviceScale) {
    QTemporaryDir dir;
    QtPictures pictures;
    pictures.setDeviceScale(2);
    auto picture =
        pictures.load(test::writeSplitPicture(dir, "two.png", 30, 20, Qt::red, Qt::blue));
    ASSERT_TRUE(picture);
    auto decoded = std::static_pointer_cast<const DecodedPicture>(picture->handle());
    decoded->collect();
    EXPECT_EQ(decoded->variantCount(), 1u);
    const QImage* copy = decoded->variant(QTransform::fromScale(2, 2), 1, 1);
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->size(), QSize(60, 40));
    EXPECT_EQ(copy->pixelColor(5, 5), QColor(Qt::red));
    EXPECT_EQ(decoded->variantCount(), 1u);  // the decoder's copy, not a new one
    ASSERT_TRUE(decoded->variant(QTransform::fromScale(3, 3), 1, 2));
    EXPECT_EQ(decoded->variantCount(), 2u);
    ASSERT_TRUE(decoded->variant(QTransform::fromScale(3, 3), 2, 3));  // a new device scale
    EXPECT_EQ(decoded->variantCount(), 1u);
}

TEST(QtPictures, PurgeKeepsDecodesThatNodesStillHold) {
    QTemporaryDir dir;
    QtPictures pictures;
    auto held = pictures.load(test::writeSplitPicture(dir, "held.png", 4, 4, Qt::red, Qt::red));
    pictures.load(test::writeSplitPicture(dir, "gone.png", 4, 4, Qt::red, Qt::red));
    pictures.purge();
    EXPECT_EQ(pictures.cachedCount(), 1u);
    EXPECT_TRUE(held->handle());
}

// What the game lets go is forgotten, but not what is prepared for an animation to come while
// its preparer holds it; a preparer that ends without loading it lets it go as well.
TEST(QtPictures, DropUnheldKeepsPreparedDecodesWhileTheyAreHeld) {
    QTemporaryDir dir;
    QtPictures pictures;
    auto held = pictures.load(test::writeSplitPicture(dir, "held.png", 4, 4, Qt::red, Qt::red));
    pictures.load(test::writeSplitPicture(dir, "gone.png", 4, 4, Qt::red, Qt::red));
    std::string soon = test::writeSplitPicture(dir, "soon.png", 4, 4, Qt::red, Qt::red);
    std::string never = test::writeSplitPicture(dir, "never.png", 4, 4, Qt::red, Qt::red);
    auto soonHold = pictures.prepare(soon);
    auto neverHold = pictures.prepare(never);
    ASSERT_TRUE(soonHold && neverHold);
    pictures.dropUnheld();
    EXPECT_EQ(pictures.cachedCount(), 3u);  // held, soon and never
    neverHold.reset();                      // its animation ended before showing it
    auto loaded = pictures.load(soon);
    soonHold.reset();
    EXPECT_EQ(loaded->handle(), pictures.load(soon)->handle());  // the prepared decode
    loaded.reset();  // loaded and let go: now it may go too
    pictures.dropUnheld();
    EXPECT_EQ(pictures.cachedCount(), 1u);
    EXPECT_TRUE(held->handle());
}

// A picture let go stays while it was loaded within the last calls kept (an animation's frame
// that comes round again), and goes after them.
TEST(QtPictures, DropUnheldKeepsWhatWasLoadedRecently) {
    QTemporaryDir dir;
    QtPictures pictures;
    std::string frame = test::writeSplitPicture(dir, "frame.png", 4, 4, Qt::red, Qt::red);
    pictures.load(frame);
    for (int call = 1; call <= 3; ++call) {
        pictures.dropUnheld(3);
        EXPECT_EQ(pictures.cachedCount(), 1u) << call;
    }
    pictures.load(frame);  // shown again: kept three calls more
    for (int call = 1; call <= 3; ++call)
        pictures.dropUnheld(3);
    EXPECT_EQ(pictures.cachedCount(), 1u);
    pictures.dropUnheld(3);
    EXPECT_EQ(pictures.cachedCount(), 0u);
}

// A picture of `w` by `h` pixels in columns of one pixel, alternately `even` and `odd`.
std::string writeStripedPicture(const QTemporaryDir& dir, const QString& name, int w, int h,
                                QColor even, QColor odd) {
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelColor(x, y, x % 2 ? odd : even);
    QString path = dir.filePath(name);
    image.save(path, "PNG");
    return path.toStdString();
}

TEST(QtPictures, DenseTwinsAreNamedBeforeTheExtension) {
    EXPECT_EQ(densePicturePath("/a/animpic/knock_01.png"), "/a/animpic/knock_01@2x.png");
    EXPECT_EQ(densePicturePath("/a.b/c.d/pic.jpg"), "/a.b/c.d/pic@2x.jpg");
    EXPECT_EQ(densePicturePath("/a.b/noextension"), "/a.b/noextension@2x");
}

// A PNG's size comes from its header alone; anything else is left to the image reader, which
// still sizes a JPEG.
TEST(QtPictures, APngIsSizedFromItsHeaderAndOtherFilesByTheReader) {
    QTemporaryDir dir;
    const std::string png = test::writeSplitPicture(dir, "wide.png", 123, 45, Qt::red, Qt::blue);
    QImage(30, 20, QImage::Format_RGB32).save(dir.filePath("photo.jpg"), "JPG");
    QFile whole(QString::fromStdString(png));
    ASSERT_TRUE(whole.open(QIODevice::ReadOnly));
    const QByteArray bytes = whole.readAll();
    auto write = [&dir](const char* name, QByteArray data) {
        QFile f(dir.filePath(name));
        f.open(QIODevice::WriteOnly);
        f.write(data);
        return dir.filePath(name).toStdString();
    };
    QByteArray renamed = bytes;
    renamed.replace(12, 4, "IHDX");
    QByteArray zeroWide = bytes;
    zeroWide.replace(16, 4, QByteArray(4, '\0'));
    struct Case {
        const char* name;
        std::string file;
        std::optional<QSize> size;
    };
    const Case cases[] = {
        {"a PNG", png, QSize(123, 45)},
        {"a JPEG", dir.filePath("photo.jpg").toStdString(), std::nullopt},
        {"cut within its header", write("cut.png", bytes.left(20)), std::nullopt},
        {"no header chunk first", write("renamed.png", renamed), std::nullopt},
        {"no width", write("zero.png", zeroWide), std::nullopt},
        {"missing", dir.filePath("none.png").toStdString(), std::nullopt},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(pngSize(c.file), c.size);
    }
    QtPictures pictures;
    auto photo = pictures.load(dir.filePath("photo.jpg").toStdString());
    ASSERT_TRUE(photo);
    EXPECT_EQ(photo->width, 30);
    EXPECT_EQ(photo->height, 20);
}

// The dense twin is taken from a device scale of 1.5 on, and only when it is exactly twice the
// size; the node is in points either way.
TEST(QtPictures, DenseScreensTakeTheTwinOfTwiceTheSize) {
    QTemporaryDir dir;
    test::writeSplitPicture(dir, "good.png", 6, 4, Qt::red, Qt::blue);
    test::writeSplitPicture(dir, "good@2x.png", 12, 8, Qt::red, Qt::blue);
    test::writeSplitPicture(dir, "odd.png", 6, 4, Qt::red, Qt::blue);
    test::writeSplitPicture(dir, "odd@2x.png", 12, 9, Qt::red, Qt::blue);
    test::writeSplitPicture(dir, "alone.png", 6, 4, Qt::red, Qt::blue);
    struct Case {
        const char* file;
        double scale;
        int decodedWidth;
    };
    const Case cases[] = {
        {"good.png", 1, 6},  {"good.png", 1.49, 6}, {"good.png", 1.5, 12},
        {"good.png", 3, 12}, {"odd.png", 2, 6},     {"alone.png", 2, 6},
    };
    for (const Case& c : cases) {
        QtPictures pictures;
        pictures.setDeviceScale(c.scale);
        auto node = pictures.load(dir.filePath(c.file).toStdString());
        ASSERT_TRUE(node) << c.file;
        auto decoded = std::static_pointer_cast<const DecodedPicture>(node->handle());
        EXPECT_EQ(decoded->image().width(), c.decodedWidth) << c.file << " at " << c.scale;
        EXPECT_EQ(node->width, 6) << c.file;
        EXPECT_EQ(node->height, 4) << c.file;
        auto size = pictures.size(dir.filePath(c.file).toStdString());
        ASSERT_TRUE(size);
        EXPECT_EQ(size->width, 6) << c.file;
    }
}

// A window moved to a denser screen (or back) keeps its nodes; their shared decode changes.
TEST(QtPictures, CrossingTheScaleRedecodesLoadedPicturesInPlace) {
    QTemporaryDir dir;
    std::string path = test::writeSplitPicture(dir, "p.png", 6, 4, Qt::red, Qt::blue);
    test::writeSplitPicture(dir, "p@2x.png", 12, 8, Qt::red, Qt::blue);
    QtPictures pictures;
    auto node = pictures.load(path);
    ASSERT_TRUE(node);
    auto decoded = std::static_pointer_cast<const DecodedPicture>(node->handle());
    for (double scale : {2.0, 2.5, 1.0, 1.5}) {
        pictures.setDeviceScale(scale);
        EXPECT_EQ(node->handle(), decoded);
        EXPECT_EQ(decoded->image().width(), scale >= 1.5 ? 12 : 6) << scale;
        EXPECT_EQ(node->width, 6);
    }
    EXPECT_EQ(pictures.cachedCount(), 1u);
}

// At 2x the dense picture lands on device pixels one to one: a detail one device pixel wide,
// which its 1x file cannot hold, is there, upright and mirrored.
TEST(Renderer, ADensePictureFillsTheDevicePixelsOneToOne) {
    QTemporaryDir dir;
    std::string path = test::writeSplitPicture(dir, "d.png", 5, 3, Qt::green, Qt::green);
    writeStripedPicture(dir, "d@2x.png", 10, 6, Qt::red, Qt::blue);
    QtPictures pictures;
    Renderer renderer;
    renderer.onDeviceScale([&](double scale) { pictures.setDeviceScale(scale); });
    renderer.setDeviceScale(2);
    auto root = newGroup();
    auto upright = pictures.load(path);
    auto mirrored = pictures.load(path);
    root->insert(upright);
    root->insert(mirrored);
    mirrored->setPosition(20, 0);
    mirrored->xScale = -1;
    QImage image(64, 16, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::black);
    QPainter painter(&image);
    renderer.render(painter, *root, QTransform::fromScale(2, 2));
    painter.end();
    // The mirrored copy may be off by a step of rounding; a blurred stripe would be far off.
    auto near = [](QColor a, QColor b) {
        return std::abs(a.red() - b.red()) <= 2 && std::abs(a.green() - b.green()) <= 2 &&
               std::abs(a.blue() - b.blue()) <= 2;
    };
    for (int x = 0; x < 10; ++x) {
        const QColor want = x % 2 ? QColor(Qt::blue) : QColor(Qt::red);
        EXPECT_EQ(image.pixelColor(x, 3), want) << x;
        // Mirrored about content x 20, device x 40: device x 39 shows the first column.
        EXPECT_TRUE(near(image.pixelColor(39 - x, 3), want)) << x;
    }
    EXPECT_EQ(image.pixelColor(10, 3), QColor(Qt::black));
}

TEST(DecodedPicture, AxisAlignedMapsAreTold) {
    struct Case {
        QTransform t;
        bool aligned;
    };
    const Case cases[] = {
        {QTransform::fromScale(2, 2), true}, {QTransform::fromScale(-1, 1), true},
        {QTransform().rotate(90), true},     {QTransform().rotate(270).scale(-2, 3), true},
        {QTransform().rotate(30), false},    {QTransform().shear(0.2, 0), false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(isAxisAligned(c.t), c.aligned) << c.t.m11() << " " << c.t.m12();
}

TEST(DecodedPicture, CopiesAreReusedAndDroppedWhenTheScaleChanges) {
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::red);
    DecodedPicture picture(image);
    QTransform twice = QTransform::fromScale(2, 2);
    const QImage* first = picture.variant(twice, 1, 1);
    ASSERT_TRUE(first);
    EXPECT_EQ(first->size(), QSize(20, 20));
    EXPECT_EQ(picture.variant(twice * QTransform::fromTranslate(5, 7), 1, 2), first);
    EXPECT_EQ(picture.variantCount(), 1u);

    const QImage* turned = picture.variant(QTransform().rotate(90).scale(2, 1), 1, 3);
    ASSERT_TRUE(turned);
    EXPECT_EQ(turned->size(), QSize(10, 20));
    EXPECT_EQ(picture.variantCount(), 2u);

    ASSERT_TRUE(picture.variant(QTransform::fromScale(3, 3), 2, 4));  // a new device scale
    EXPECT_EQ(picture.variantCount(), 1u);
}

TEST(DecodedPicture, APictureResizedOnEveryFrameIsNotCopied) {
    QImage image(10, 10, QImage::Format_ARGB32);
    image.fill(Qt::red);
    DecodedPicture picture(image);
    int copies = 0;
    for (int frame = 1; frame <= 20; ++frame) {
        if (picture.variant(QTransform::fromScale(1 + frame * 0.1, 1), 1, frame))
            ++copies;
    }
    EXPECT_LT(copies, 20);
    EXPECT_LE(picture.variantCount(), 6u);
    // Left alone for a while, it is copied again.
    EXPECT_TRUE(picture.variant(QTransform::fromScale(5, 1), 1, 100));
}

TEST(Renderer, ATweenedWidthDrawsRightWhetherCopiedOrNot) {
    QTemporaryDir dir;
    QtPictures pictures;
    auto p = pictures.load(test::writeSplitPicture(dir, "w.png", 20, 10, Qt::red, Qt::blue));
    auto root = newGroup();
    root->insert(p);
    Renderer renderer;
    for (int frame = 0; frame < 12; ++frame) {
        p->width = 20 + frame * 4;
        QImage image(320, 480, QImage::Format_ARGB32_Premultiplied);
        image.fill(Qt::black);
        QPainter painter(&image);
        renderer.render(painter, *root, QTransform());
        painter.end();
        int w = static_cast<int>(p->width);
        EXPECT_EQ(image.pixelColor(w / 4, 5), QColor(Qt::red)) << frame;
        EXPECT_EQ(image.pixelColor(w * 3 / 4, 5), QColor(Qt::blue)) << frame;
        EXPECT_EQ(image.pixelColor(w + 2, 5), QColor(Qt::black)) << frame;
    }
}

}  // namespace
}  // namespace dz::qt
