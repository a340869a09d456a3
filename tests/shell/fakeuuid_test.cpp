#include "shell/fakeuuid.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/engine.h"
#include "platform/random.h"
#include "platform/services.h"

namespace dz {
namespace {

const std::string ALPHABET = "0123456789abcdefghijklmnopqrstuvwxyz";

class FixedClock : public WallClock {
  public:
    explicit FixedClock(std::int64_t s) : seconds(s) {}
    LocalTime localTime() const override { return {}; }
    std::int64_t epochSeconds() const override { return seconds; }
    std::int64_t seconds;
};

// `count` symbols drawn the way the id draws them, after seeding with `seed`.
std::string drawn(std::uint32_t seed, int count) {
    Random random(seed);
    std::string out;
    for (int i = 0; i < count; ++i) {
        out += ALPHABET[static_cast<std::size_t>(random.range(1, 36) - 1)];
    }
    return out;
}

TEST(FakeUuid, FortyEightSymbolsFromDigitsAndLowerCaseLetters) {
    Engine engine;
    Random random;
    std::string id = fakeUUID(random, "Anna's phone", FixedClock(1700000000), engine);
    ASSERT_EQ(id.size(), 48u);
    EXPECT_EQ(id.find_first_not_of(ALPHABET), std::string::npos) << id;
}

TEST(FakeUuid, EachStretchComesFromItsOwnSeed) {
    Engine engine;
    engine.advanceTo(1234.9);  // whole milliseconds: 1234
    const std::int64_t seconds = 1360666800;
    Random random;
    std::string id = fakeUUID(random, "", FixedClock(seconds), engine);
    // An empty name seeds with 1; a name seeds with 1 plus its bytes ("ab": 1 + 97 + 98).
    EXPECT_EQ(id.substr(0, 4), drawn(1, 4));
    EXPECT_EQ(id.substr(4, 12), drawn(static_cast<std::uint32_t>(seconds), 12));
    EXPECT_EQ(id.substr(16), drawn(1234, 32));
    EXPECT_EQ(fakeUUID(random, "ab", FixedClock(seconds), engine).substr(0, 4), drawn(196, 4));
}

TEST(FakeUuid, NameBytesAboveAsciiCountAsUnsigned) {
    Engine engine;
    Random random;
    // "é" is the bytes 195 169: the seed is 1 + 195 + 169.
    EXPECT_EQ(fakeUUID(random, "\xc3\xa9", FixedClock(0), engine).substr(0, 4), drawn(365, 4));
}

}  // namespace
}  // namespace dz
