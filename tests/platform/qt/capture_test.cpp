#include <gtest/gtest.h>

#include <QImageReader>
#include <QTemporaryDir>

#include "platform/qt/qt_capture.h"
#include "platform/qt/renderer.h"

namespace dz::qt {
namespace {

struct CaptureCase {
    const char* name;
    double scale;
    QSize expected;
};

void PrintTo(const CaptureCase& c, std::ostream* os) {
    *os << c.name;
}

class CaptureTest : public testing::TestWithParam<CaptureCase> {};

TEST_P(CaptureTest, WritesAReadableJpegOfTheGroupsBounds) {
    QTemporaryDir dir;
    FileSystem files(dir.path().toStdString(), dir.path().toStdString());
    Renderer renderer;
    QtCapture capture(files, renderer);
    capture.setScale(GetParam().scale);

    // A group placed inside another, so both placements count.
    auto stage = newGroup();
    auto holder = newGroup(*stage);
    holder->setPosition(30, 40);
    auto group = newGroup(*holder);
    auto rect = newRect(*group, 20, 20, 100, 80);
    rect->fill.change().color = Color{255, 0, 0, 255};

    ASSERT_TRUE(capture.captureToFile(*group, "screenshot.jpg"));
    QImageReader reader(dir.filePath("screenshot.jpg"));
    EXPECT_EQ(reader.format(), "jpeg");
    QImage image = reader.read();
    ASSERT_FALSE(image.isNull()) << reader.errorString().toStdString();
    EXPECT_EQ(image.size(), GetParam().expected);
    QColor middle = image.pixelColor(image.width() / 2, image.height() / 2);
    EXPECT_GT(middle.red(), 200);
    EXPECT_LT(middle.green(), 60);
}

INSTANTIATE_TEST_SUITE_P(QtCapture, CaptureTest,
                         testing::Values(CaptureCase{"points", 1, {100, 80}},
                                         CaptureCase{"retina", 2, {200, 160}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST(QtCapture, AnEmptyGroupOrAnUnwritableFolderFails) {
    QTemporaryDir dir;
    Renderer renderer;
    FileSystem files(dir.path().toStdString(), dir.path().toStdString());
    QtCapture capture(files, renderer);
    auto empty = newGroup();
    EXPECT_FALSE(capture.captureToFile(*empty, "screenshot.jpg"));
    EXPECT_FALSE(QFile::exists(dir.filePath("screenshot.jpg")));

    FileSystem missing(dir.path().toStdString(), dir.filePath("no/such/folder").toStdString());
    QtCapture nowhere(missing, renderer);
    auto group = newGroup();
    newRect(*group, 0, 0, 10, 10);
    EXPECT_FALSE(nowhere.captureToFile(*group, "screenshot.jpg"));
}

}  // namespace
}  // namespace dz::qt
