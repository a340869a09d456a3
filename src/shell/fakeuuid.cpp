/*
 * Provides the device id that the configuration stores, either made up from three seeds in turn or
 * filtered from the platform's own.
 */
#include "shell/fakeuuid.h"

#include <cctype>
#include <cmath>
#include <cstdint>
#include <string_view>

#include "base/config_line.h"
#include "platform/engine.h"
#include "platform/random.h"
#include "platform/services.h"

namespace dz {

namespace {
constexpr std::string_view ALPHABET = "0123456789abcdefghijklmnopqrstuvwxyz";
constexpr int ID_LENGTH = 48;
}  // namespace

std::string fakeUUID(Random& random, const std::string& deviceName, const WallClock& clock,
                     const Engine& engine) {
    std::uint32_t seed = 1;
    for (unsigned char byte : deviceName) {
        // An empty name leaves the seed at 1; "AB" gives 1 + 65 + 66 = 132.
        seed += byte;
    }
    random.seed(seed);

    std::string id;
    id.reserve(ID_LENGTH);
    for (int i = 1; i <= ID_LENGTH; ++i) {
        id += ALPHABET[static_cast<std::size_t>(random.range(1, 36) - 1)];
        // The new seed is set after the symbol is drawn, so it first shows in symbol 5, and the
        // next one in symbol 17.
        if (i == 4) {
            random.seed(static_cast<std::uint32_t>(clock.epochSeconds()));
        } else if (i == 16) {
            random.seed(static_cast<std::uint32_t>(std::floor(engine.now())));
        }
    }
    return id;
}

std::string storableDeviceId(const std::string& platformId) {
    std::string id;
    for (unsigned char c : platformId) {
        // `c` is unsigned because std::tolower must not be given a negative char.
        char lower = static_cast<char>(std::tolower(c));
        if (c < 128 && isConfigValueChar(lower))
            id += lower;
    }
    return id;
}

}  // namespace dz
