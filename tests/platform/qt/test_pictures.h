#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QTemporaryDir>
#include <cmath>
#include <string>

namespace dz::qt::test {

// A picture file of `w` by `h` pixels: its left half `left`, its right half `right`.
inline std::string writeSplitPicture(const QTemporaryDir& dir, const QString& name, int w, int h,
                                     QColor left, QColor right) {
    QImage image(w, h, QImage::Format_ARGB32);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            image.setPixelColor(x, y, x < w / 2 ? left : right);
    QString path = dir.filePath(name);
    image.save(path, "PNG");
    return path.toStdString();
}

// `count` rays from the centre of a 300-unit square under a fading glow, as the start screen's
// light; the first ray `firstWider` times as wide as the others.
inline void paintRays(QPainter& p, int count, double firstWider = 1) {
    const QPointF c(150, 150);
    QRadialGradient g(c, 150);
    g.setColorAt(0, QColor(255, 252, 225, 190));
    g.setColorAt(1, QColor(255, 246, 200, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    QPainterPath path;
    for (int i = 0; i < count; ++i) {
        const double a0 = i * 2 * M_PI / count;
        const double a1 = a0 + (i ? 1 : firstWider) * M_PI / 18;
        path.moveTo(c);
        path.lineTo(c + QPointF(150 * std::cos(a0), 150 * std::sin(a0)));
        path.lineTo(c + QPointF(150 * std::cos(a1), 150 * std::sin(a1)));
        path.closeSubpath();
    }
    p.drawPath(path);
    p.drawEllipse(c, 42, 42);
}

}  // namespace dz::qt::test
