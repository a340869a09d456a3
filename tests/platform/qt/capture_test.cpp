/*
 * Captures groups of rectangles to JPEG files in a temporary folder and reads them back to check
 * their size and colour. The colours are compared with loose bounds, because JPEG is lossy and
 * does not return exact values. The last test uses a whole TestMachine, so that the capture, the
 * file on disk and the loading of pictures are checked together.
 */
#include <gtest/gtest.h>

#include <QImageReader>
#include <QTemporaryDir>

#include "platform/headless/headless_platform.h"
#include "platform/qt/decoded_picture.h"
#include "platform/qt/qt_capture.h"
#include "platform/qt/qt_platform.h"
#include "platform/qt/renderer.h"
#include "test_machine.h"

namespace dz::qt {
namespace {

struct CaptureCase {
    const char* name;
    double scale;
    // The image's size in pixels, the 100 by 80 bounds times the scale: 200 by 160 at scale 2.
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
    // On the stage this lies at (30 + 20, 40 + 20) = (50, 60). The image must start there, or its
    // middle would not be red.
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

// The lambda puts each case's name into the test's name, so the names must be unique and free of
// spaces and punctuation.
INSTANTIATE_TEST_SUITE_P(QtCapture, CaptureTest,
                         testing::Values(CaptureCase{"points", 1, {100, 80}},
                                         CaptureCase{"retina", 2, {200, 160}}),
                         [](const auto& info) { return std::string(info.param.name); });

// Snow falling above the world and drops below it are not on the screen: the photo keeps the
// world square at its top.
TEST(QtCapture, OnlyWhatLiesOnTheScreenIsCaptured) {
    QTemporaryDir dir;
    FileSystem files(dir.path().toStdString(), dir.path().toStdString());
    Renderer renderer;
    QtCapture capture(files, renderer);
    auto group = newGroup();
    newRect(*group, 0, 0, 320, 320)->fill.color = Color{0, 200, 0, 255};
    // Wholly off the screen, up and to the left. If it counted, the image would start at (-40,
    // -60) and the world's corner would move away from its top left.
    newRect(*group, -40, -60, 10, 10);
    // Runs from y = 350 to 550. The part down to the screen's edge counts, so the image is 480
    // high and not the world's 320.
    newRect(*group, 100, 350, 10, 200);
    ASSERT_TRUE(capture.captureToFile(*group, "screenshot.jpg"));
    QImage image(dir.filePath("screenshot.jpg"));
    EXPECT_EQ(image.size(), QSize(320, 480));
    EXPECT_GT(image.pixelColor(5, 5).green(), 150);  // the world's corner at the top left
}

TEST(QtCapture, AnEmptyGroupOrAnUnwritableFolderFails) {
    QTemporaryDir dir;
    Renderer renderer;
    FileSystem files(dir.path().toStdString(), dir.path().toStdString());
    QtCapture capture(files, renderer);
    auto empty = newGroup();
    EXPECT_FALSE(capture.captureToFile(*empty, "screenshot.jpg"));
    EXPECT_FALSE(QFile::exists(dir.filePath("screenshot.jpg")));

    // The second folder is the one captures are written to. It does not exist here, so the capture
    // must report false although the group has something to draw.
    FileSystem missing(dir.path().toStdString(), dir.filePath("no/such/folder").toStdString());
    QtCapture nowhere(missing, renderer);
    auto group = newGroup();
    newRect(*group, 0, 0, 10, 10);
    EXPECT_FALSE(nowhere.captureToFile(*group, "screenshot.jpg"));
}

// The photo a share view shows is loaded by path right after each capture: the desktop's picture
// cache must not hand out the previous capture's decode.
TEST(QtCapture, APictureOfTheFileShowsTheLatestCapture) {
    test::TestMachine test;
    QtPlatform& machine = test.machine;
    const std::string path = machine.files.documentPath("screenshot.jpg");

    auto group = newGroup();
    auto rect = newRect(*group, 0, 0, 40, 40);
    // Loads the file anew by its path on each call and samples the middle of the 40 by 40 square.
    // The cast is unchecked and relies on the desktop's pictures having a DecodedPicture as their
    // handle.
    auto centre = [&] {
        auto picture = machine.pictures.load(path);
        EXPECT_TRUE(picture);
        auto decoded = std::static_pointer_cast<const DecodedPicture>(picture->handle());
        return decoded->image().pixelColor(20, 20);
    };
    rect->fill.color = Color{255, 0, 0, 255};
    ASSERT_TRUE(machine.capture.captureToFile(*group, "screenshot.jpg"));
    EXPECT_GT(centre().red(), 200);
    // Only the colour changes; path and size stay the same, so a stale decode would show up as
    // red.
    rect->fill.color = Color{0, 0, 255, 255};
    ASSERT_TRUE(machine.capture.captureToFile(*group, "screenshot.jpg"));
    QColor second = centre();
    EXPECT_LT(second.red(), 60);
    EXPECT_GT(second.blue(), 200);
    // Written whole through a temporary that is gone afterwards.
    EXPECT_FALSE(QFile::exists(test.dir.filePath("screenshot.jpg.tmp")));
}

}  // namespace
}  // namespace dz::qt
