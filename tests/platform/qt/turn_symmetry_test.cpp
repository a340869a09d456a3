// Finding how often a picture repeats as it turns, so that a few turned copies serve every angle.
#include "platform/qt/turn_symmetry.h"

#include <gtest/gtest.h>

#include <QPainter>
#include <functional>

#include "platform/qt/decoded_picture.h"
#include "test_pictures.h"

namespace dz::qt {
namespace {

// A `side`-pixel square drawn by `paint` on a 300-unit canvas, transparent around it.
QImage drawn(int side, const std::function<void(QPainter&)>& paint) {
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.scale(side / 300.0, side / 300.0);
    p.setPen(Qt::NoPen);
    paint(p);
    return image;
}

std::function<void(QPainter&)> rays(int count, double firstWider = 1) {
    return [count, firstWider](QPainter& p) { test::paintRays(p, count, firstWider); };
}

void disk(QPainter& p) {
    p.setBrush(QColor(255, 240, 180, 200));
    p.drawEllipse(QPointF(150, 150), 100, 100);
}

TEST(TurnSymmetry, IsTheMostEqualPartsATurnTakesAPictureThroughOrOne) {
    struct Case {
        const char* name;
        std::function<void(QPainter&)> paint;
        int parts;
    };
    const Case cases[] = {
        {"fourteen rays", rays(14), 14},
        {"twelve rays", rays(12), 12},
        {"a plain disk", disk, MAX_TURN_PARTS},
        {"a disk with a mark at its rim",
         [](QPainter& p) {
             disk(p);
             p.fillRect(140, 52, 20, 20, Qt::red);
         },
         1},
        {"fourteen rays, one a fifth wider", rays(14, 1.2), 1},
        {"seven rays: too few parts to pay", rays(7), 1},
        {"a square split red and blue",
         [](QPainter& p) {
             p.fillRect(0, 0, 150, 300, Qt::red);
             p.fillRect(150, 0, 150, 300, Qt::blue);
         },
         1},
    };
    for (const Case& c : cases) {
        for (int side : {300, 600}) {  // at 1x and as its dense twin
            QImage image = drawn(side, c.paint);
            EXPECT_EQ(turnSymmetry(image, visibleReach(image)), c.parts)
                << c.name << " at " << side;
        }
    }
}

}  // namespace
}  // namespace dz::qt
