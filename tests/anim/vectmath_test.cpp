/*
 * Checks the vector helpers against values worked out by hand. The products, angles, length and
 * text form return a result, while translating, rotating and normalising change their argument in
 * place, so the table-driven rotation test works on a copy of each case. The z component is
 * optional: a vector made from two numbers has none, and its text form leaves it out.
 */
#include "anim/vectmath.h"

#include <gtest/gtest.h>

#include <cmath>
#include <numbers>

namespace dz {
namespace {

constexpr double EPS = 1e-12;

TEST(VectMath, DotAndCross) {
    Vect a{1, 2, 3}, b{4, 5, 6};
    EXPECT_DOUBLE_EQ(vectDot(a, b), 32);
    Vect c = vectCross(a, b);
    // 2*6 - 3*5 = -3, then 3*4 - 1*6 = 6, then 1*5 - 2*4 = -3.
    EXPECT_DOUBLE_EQ(c.x, -3);
    EXPECT_DOUBLE_EQ(c.y, 6);
    EXPECT_DOUBLE_EQ(c.z.value(), -3);
    // The arguments are left alone.
    EXPECT_DOUBLE_EQ(a.x, 1);
    EXPECT_DOUBLE_EQ(b.z.value(), 6);
}

TEST(VectMath, PrintForm) {
    struct Case {
        Vect v;
        const char* text;
    };
    // Numbers keep at most 14 significant digits. 123456789012344 has 15, so it loses its last
    // digit and turns to exponent form, while 0.5 shows no trailing zeros.
    const Case cases[] = {
        {vectCross({1, 0, 0}, {0, 1, 0}), "{vector: x=0, y=0, z=1}"},
        {{0.5, -2}, "{vector: x=0.5, y=-2}"},
        {{1.0 / 3, 123456789012344.0, 1e-20},
         "{vector: x=0.33333333333333, y=1.2345678901234e+14, z=1e-20}"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(vectToString(c.v), c.text);
}

TEST(VectMath, Translate) {
    Vect v{1, 2};
    vectTranslate(v, 3, 4);
    EXPECT_DOUBLE_EQ(v.x, 4);
    EXPECT_DOUBLE_EQ(v.y, 6);
    // The extra vector weighs the two offsets: 4 + 1 * -1 = 3 and 6 + 1 * 2 = 8.
    vectTranslate(v, 1, 1, Vect{-1, 2});
    EXPECT_DOUBLE_EQ(v.x, 3);
    EXPECT_DOUBLE_EQ(v.y, 8);
}

TEST(VectMath, RotationsInDegrees) {
    struct Case {
        Vect v;
        Vect centre;
        double degrees;
        double x, y;
    };
    // A quarter turn takes (x, y) to (-y, x) about the centre. For the fourth case, (0, 0) lies at
    // (-160, -160) from the centre, which turns into (160, -160) and lands on (320, 0).
    const Case cases[] = {
        {{1, 0}, {0, 0}, 90, 0, 1},  // clockwise on the y-down screen
        {{1, 0}, {0, 0}, -90, 0, -1},     {{1, 0}, {0, 0}, 180, -1, 0},
        {{0, 0}, {160, 160}, 90, 320, 0}, {{170, 160}, {160, 160}, 270, 160, 150},
    };
    for (const auto& c : cases) {
        Vect v = c.v;
        vectRotAt(v, c.centre, c.degrees);
        EXPECT_NEAR(v.x, c.x, 1e-9) << c.degrees;
        EXPECT_NEAR(v.y, c.y, 1e-9) << c.degrees;
    }
    Vect v{1, 0};
    vectRot(v, 90);
    EXPECT_NEAR(v.x, 0, EPS);
    EXPECT_NEAR(v.y, 1, EPS);
}

TEST(VectMath, AnglesInRadians) {
    EXPECT_NEAR(vectAngle({1, 0, 0}, {0, 1, 0}), std::numbers::pi / 2, EPS);
    EXPECT_NEAR(vectAngle({1, 0, 0}, {-1, 0, 0}), std::numbers::pi, EPS);
    // Not brought into a range: nearly opposite directions across the negative x axis.
    EXPECT_NEAR(vectAngle2({-1, -0.01}, {-1, 0.01}), -2 * std::numbers::pi + 0.02, 1e-4);
    // The first direction's angle less the second's, here pi/2 - 0. In the case above it is (-pi +
    // 0.01) - (pi - 0.01), roughly -2 pi + 0.02.
    EXPECT_NEAR(vectAngle2({0, 1}, {1, 0}), std::numbers::pi / 2, EPS);
}

TEST(VectMath, AngleIsNotClampedPastOne) {
    // A dot product rounded just beyond 1 or -1 gives no number.
    EXPECT_TRUE(std::isnan(vectAngle({1 + 1e-15, 0, 0}, {1, 0, 0})));
    // The arc cosine is defined from -1 to 1 only, and an excess of 1e-15 is large enough to
    // survive in a double.
    EXPECT_TRUE(std::isnan(vectAngle({-1 - 1e-15, 0, 0}, {1, 0, 0})));
}

TEST(VectMath, LengthAndNorm) {
    EXPECT_DOUBLE_EQ(vectLen({3, 4}), 5);
    EXPECT_DOUBLE_EQ(vectLen({2, 3, 6}), 7);
    Vect v{2, 3, 6};
    vectNorm(v);
    EXPECT_NEAR(v.x, 2.0 / 7, EPS);
    EXPECT_NEAR(v.y, 3.0 / 7, EPS);
    EXPECT_NEAR(v.z.value(), 6.0 / 7, EPS);
    EXPECT_NEAR(vectLen(v), 1, EPS);

    Vect zero{0, 0, 0};
    vectNorm(zero);
    // Each component becomes 0 / 0, so a caller that may hold a zero vector has to test for it
    // before normalising.
    EXPECT_TRUE(std::isnan(zero.x) && std::isnan(zero.y) && std::isnan(*zero.z));
}

}  // namespace
}  // namespace dz
