#include "platform/qt/real_accelerometer.h"

#include <gtest/gtest.h>

#include <cmath>

namespace dz::qt {
namespace {

constexpr double G = ReadingSplitter::STANDARD_GRAVITY;
constexpr double TICK = 0.02;  // the game's 50 samples per second

double instant(const AccelSample& s) {
    return std::sqrt(s.xInstant * s.xInstant + s.yInstant * s.yInstant + s.zInstant * s.zInstant);
}

TEST(ReadingSplitter, ASensorAtRestReadsTheGravityOfAPhone) {
    struct Case {
        const char* name;
        double x, y, z;     // what the sensor reports, m/s^2
        double gx, gy, gz;  // what the game reads, g
    };
    const Case cases[] = {
        {"upright", 0, G, 0, 0, -1, 0},
        {"face up on the table", 0, 0, G, 0, 0, -1},
        {"face down", 0, 0, -G, 0, 0, 1},
        {"on its right-hand edge", -G, 0, 0, 1, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ReadingSplitter splitter;
        AccelSample s;
        for (int i = 0; i < 10; ++i)
            s = splitter.next(c.x, c.y, c.z, TICK);
        EXPECT_NEAR(s.xGravity, c.gx, 1e-12);
        EXPECT_NEAR(s.yGravity, c.gy, 1e-12);
        EXPECT_NEAR(s.zGravity, c.gz, 1e-12);
        EXPECT_NEAR(instant(s), 0, 1e-12);
        EXPECT_DOUBLE_EQ(s.deltaTime, TICK);
    }
}

TEST(ReadingSplitter, GravityFollowsATurnWithinASecond) {
    ReadingSplitter splitter;
    splitter.next(0, G, 0, TICK);
    AccelSample s = splitter.next(-G, 0, 0, TICK);
    // The sudden change is instant acceleration at first...
    EXPECT_GT(instant(s), 0.5);
    for (int i = 0; i < 50; ++i)
        s = splitter.next(-G, 0, 0, TICK);
    // ...and after a second it is the new gravity, as the orientation controller needs it.
    EXPECT_NEAR(s.xGravity, 1, 0.01);
    EXPECT_NEAR(s.yGravity, 0, 0.01);
    EXPECT_LT(instant(s), 0.01);
}

TEST(ReadingSplitter, AShakeIsStrongInstantAccelerationOverAnUprightGravity) {
    ReadingSplitter splitter;
    splitter.next(0, G, 0, TICK);
    int strong = 0;
    AccelSample s;
    for (int i = 0; i < 100; ++i) {
        double jolt = (i % 2 ? 3 : -3) * G;  // hand shaking of 3 g either way
        s = splitter.next(jolt, G, 0, TICK);
        // Stronger than the 1.3 g the shake detector asks for.
        if (instant(s) > 1.3)
            ++strong;
    }
    EXPECT_EQ(strong, 100);
    EXPECT_NEAR(s.yGravity, -1, 1e-9);
    EXPECT_LT(std::abs(s.xGravity), 0.5);
}

}  // namespace
}  // namespace dz::qt
