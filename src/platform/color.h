#pragma once

#include <cstdint>

namespace dz {

struct Color {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;

    static constexpr Color rgb(std::uint32_t hex, std::uint8_t alpha = 255) {
        return {static_cast<std::uint8_t>(hex >> 16), static_cast<std::uint8_t>(hex >> 8),
                static_cast<std::uint8_t>(hex), alpha};
    }
    bool operator==(const Color&) const = default;
};

// A fill is a plain colour or, when `gradient` is set, a vertical gradient from `color` at the
// top to `bottom` at the bottom.
struct Fill {
    Color color{255, 255, 255, 255};
    bool gradient = false;
    Color bottom{255, 255, 255, 255};
    bool enabled = true;
    bool operator==(const Fill&) const = default;
};

struct Stroke {
    Color color{0, 0, 0, 255};
    double width = 0;  // 0 draws no outline
    bool operator==(const Stroke&) const = default;
};

}  // namespace dz
