#include "icon_art.h"

#include <QPainterPath>

#include "little_man.h"
#include "painting.h"
#include "palette.h"

namespace dz::icon_gen {

namespace pal = assetgen::palette;

namespace {

// The man is drawn at his own size and enlarged as a whole, so that his outlines grow with him
// and stay visible at 16 pixels.
constexpr double kManZoom = 2.3;
// Where the icon's lower edge cuts him, in his points above his feet: at the chest.
constexpr double kChest = -44;

// An arch open at the bottom: the icon's lower edge closes it, so the stroke runs up one side,
// over the top and down the other.
QPainterPath archPath() {
    constexpr double kLeft = 14, kRight = kDesignSize - 14, kTop = 14;
    constexpr double kRadius = (kRight - kLeft) / 2;
    QPainterPath arch;
    arch.moveTo(kLeft, kDesignSize);
    arch.lineTo(kLeft, kTop + kRadius);
    arch.arcTo(QRectF(kLeft, kTop, 2 * kRadius, 2 * kRadius), 180, -180);
    arch.lineTo(kRight, kDesignSize);
    return arch;
}

}  // namespace

void paintIcon(QPainter& p) {
    p.save();
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setPen(assetgen::outlinePen(pal::kOutlineWidth * kManZoom));
    p.setBrush(pal::kShirtTeal);
    p.drawPath(archPath());

    p.translate(kDesignSize / 2, kDesignSize - kChest * kManZoom);
    p.scale(kManZoom, kManZoom);
    scenery_gen::ManPose pose;
    pose.armLeft = 8;
    pose.armRight = 8;
    scenery_gen::drawMan(p, QPointF(0, 0), pose);
    p.restore();
}

}  // namespace dz::icon_gen
