#include <gtest/gtest.h>

#include <QFile>
#include <QPainter>
#include <QTemporaryDir>
#include <QTest>

#include "platform/qt/decoded_picture.h"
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
    pictures.setDeviceScaleSource([] { return 2.0; });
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

// What the game lets go is forgotten, but not what was prepared for an animation to come.
TEST(QtPictures, DropUnheldKeepsPreparedDecodes) {
    QTemporaryDir dir;
    QtPictures pictures;
    auto held = pictures.load(test::writeSplitPicture(dir, "held.png", 4, 4, Qt::red, Qt::red));
    pictures.load(test::writeSplitPicture(dir, "gone.png", 4, 4, Qt::red, Qt::red));
    std::string soon = test::writeSplitPicture(dir, "soon.png", 4, 4, Qt::red, Qt::red);
    pictures.prepare(soon);
    pictures.dropUnheld();
    EXPECT_EQ(pictures.cachedCount(), 2u);  // held and soon
    auto loaded = pictures.load(soon);
    loaded.reset();  // loaded once and let go: now it may go
    pictures.dropUnheld();
    EXPECT_EQ(pictures.cachedCount(), 1u);
    EXPECT_TRUE(held->handle());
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
