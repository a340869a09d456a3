#pragma once

#include <cstdint>

// The art's colours, sRGB as 0xRRGGBB: the asset generator draws every picture with them, and the
// game takes from here the few colours it paints itself, so that the two never drift apart.
namespace dz::art {

// The character.
inline constexpr std::uint32_t SKIN = 0xF6E7C8;
inline constexpr std::uint32_t SKIN_SHADE = 0xE4CFA8;
inline constexpr std::uint32_t OUTLINE = 0x3B2A20;
inline constexpr std::uint32_t SHIRT = 0xE0483E;
inline constexpr std::uint32_t SHIRT_TEAL = 0x2BA6A0;
inline constexpr std::uint32_t STRIPE = 0xFFFFFF;
inline constexpr std::uint32_t TROUSERS = 0x3E5C8A;
inline constexpr std::uint32_t SHOES = 0x2B2B2B;
inline constexpr std::uint32_t EYE_WHITE = 0xFFFFFF;
inline constexpr std::uint32_t BLUSH = 0xF3A3A0;
inline constexpr std::uint32_t TEARS = 0x7EC8F0;

// The interface: cards, and the bright colours of buttons, words and the happiness bar, which
// reuse the character's red, teal and blue.
inline constexpr std::uint32_t CREAM = 0xFFF4DC;
inline constexpr std::uint32_t CREAM_SHADE = 0xF1E2C0;
inline constexpr std::uint32_t ORANGE = 0xF29E38;
inline constexpr std::uint32_t GREEN = 0x5DB85B;
inline constexpr std::uint32_t GOLD = 0xF5C22E;
inline constexpr std::uint32_t PANEL = 0x5B463A;

// The happiness bar's bands, happiest first: the colour of its fill and of the face beside it.
inline constexpr std::uint32_t HAPPINESS_BANDS[4] = {GREEN, GOLD, ORANGE, SHIRT};

}  // namespace dz::art
