#pragma once

#include <QColor>

#include "base/art_palette.h"

// The character's colours; the scenery uses lighter, less saturated cousins of them.
namespace dz::assetgen::palette {

inline const QColor kSkin{QRgb{art::SKIN}};
inline const QColor kSkinShade{QRgb{art::SKIN_SHADE}};
inline const QColor kOutline{QRgb{art::OUTLINE}};
inline const QColor kShirt{QRgb{art::SHIRT}};
inline const QColor kShirtTeal{QRgb{art::SHIRT_TEAL}};
inline const QColor kStripe{QRgb{art::STRIPE}};
inline const QColor kTrousers{QRgb{art::TROUSERS}};
inline const QColor kShoes{QRgb{art::SHOES}};
inline const QColor kEyeWhite{QRgb{art::EYE_WHITE}};
inline const QColor kBlush{QRgb{art::BLUSH}};
inline const QColor kTears{QRgb{art::TEARS}};

// Outline width in points at 1x.
inline constexpr double kOutlineWidth = 2.5;

}  // namespace dz::assetgen::palette
