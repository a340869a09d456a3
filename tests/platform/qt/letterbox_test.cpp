/*
 * Checks with plain numbers, without a window, how fitContent places the 320 by 480 content on a
 * surface and how the resulting Letterbox converts points and describes the screen.
 */
#include <gtest/gtest.h>

#include "platform/qt/letterbox.h"

namespace dz::qt {
namespace {

struct LetterboxCase {
    double width, height;
    double scale, offsetX, offsetY;
};

TEST(Letterbox, FitsTheContentWholeAndCentred) {
    // The expected scale is the smaller of width / 320 and height / 480, and the offsets halve
    // what is left over: 800 by 480 gives min(2.5, 1) = 1 and (800 - 320) / 2 = 240.
    const LetterboxCase cases[] = {
        {320, 480, 1, 0, 0},                           // exact
        {640, 960, 2, 0, 0},                           // HiDPI
        {800, 480, 1, 240, 0},                         // bands left and right
        {320, 960, 1, 0, 240},                         // bands above and below
        {480, 480, 1, 80, 0},  {160, 240, 0.5, 0, 0},  // smaller than the content
    };
    for (const auto& c : cases) {
        Letterbox box = fitContent(c.width, c.height);
        EXPECT_DOUBLE_EQ(box.scale, c.scale) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(box.offsetX, c.offsetX) << c.width << "x" << c.height;
        EXPECT_DOUBLE_EQ(box.offsetY, c.offsetY) << c.width << "x" << c.height;
    }
}

TEST(Letterbox, MapsBothWaysAndDescribesTheScreen) {
    Letterbox box = fitContent(800, 480);
    Point content = box.toContent(250, 10);
    EXPECT_DOUBLE_EQ(content.x, 10);
    EXPECT_DOUBLE_EQ(content.y, 10);
    Point back = box.toSurface(content);
    EXPECT_DOUBLE_EQ(back.x, 250);
    ScreenShape s = box.screenShape();
    // The origin is the surface's left edge seen from the content, hence negative.
    EXPECT_DOUBLE_EQ(s.originX, -240);
    EXPECT_DOUBLE_EQ(s.originY, 0);
    EXPECT_DOUBLE_EQ(s.width, 800);
    EXPECT_DOUBLE_EQ(s.height, 480);
}

TEST(Letterbox, AnEmptySurfaceKeepsAUsableScale) {
    Letterbox box = fitContent(0, 0);
    EXPECT_DOUBLE_EQ(box.scale, 1);
}

}  // namespace
}  // namespace dz::qt
