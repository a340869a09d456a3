#pragma once

#include <QColor>

// The character's colours; the scenery uses lighter, less saturated cousins of them.
namespace dz::assetgen::palette {

inline const QColor kSkin{0xF6, 0xE7, 0xC8};
inline const QColor kSkinShade{0xE4, 0xCF, 0xA8};
inline const QColor kOutline{0x3B, 0x2A, 0x20};
inline const QColor kShirt{0xE0, 0x48, 0x3E};
inline const QColor kShirtTeal{0x2B, 0xA6, 0xA0};
inline const QColor kStripe{0xFF, 0xFF, 0xFF};
inline const QColor kTrousers{0x3E, 0x5C, 0x8A};
inline const QColor kShoes{0x2B, 0x2B, 0x2B};
inline const QColor kEyeWhite{0xFF, 0xFF, 0xFF};
inline const QColor kBlush{0xF3, 0xA3, 0xA0};
inline const QColor kTears{0x7E, 0xC8, 0xF0};

// Outline width in points at 1x.
inline constexpr double kOutlineWidth = 2.5;

}  // namespace dz::assetgen::palette
