/*
 * Holds the drawing primitives that give the art its common look: transparent canvases, shapes
 * with a flat fill and optional shade, and outlines that take their pen from outlinePen. The fill
 * and stroke helpers save and restore the painter, so the caller's pen, brush and clip survive
 * them; preparePainter changes its painter for good.
 */
#include "painting.h"

#include <algorithm>

#include "palette.h"

namespace dz::assetgen {

QImage newCanvas(int w, int h) {
    QImage img(w, h, QImage::Format_ARGB32_Premultiplied);
    img.fill(Qt::transparent);
    return img;
}

void preparePainter(QPainter& p) {
    p.setRenderHint(QPainter::Antialiasing, true);
    p.setRenderHint(QPainter::SmoothPixmapTransform, true);
}

// A width of 0 or less selects the palette's outline width, which is what the default arguments
// rely on.
QPen outlinePen(double width) {
    QPen pen(palette::kOutline, width > 0 ? width : palette::kOutlineWidth);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

void fillShaded(QPainter& p, const QPainterPath& shape, const QColor& fill, const QColor& shade,
                double shadeOffset) {
    p.save();
    p.setPen(Qt::NoPen);
    p.setBrush(shade);
    p.drawPath(shape);
    // The lit part is the shape shifted toward the light, kept inside the shape: the shade
    // remains as a crescent on the lower right.
    p.setClipPath(shape);
    p.setBrush(fill);
    p.drawPath(shape.translated(-shadeOffset, -shadeOffset));
    p.restore();
    // Drawn after the restore, because the clip would cut off the outer half of the stroke.
    strokeOutline(p, shape);
}

void fillOutlined(QPainter& p, const QPainterPath& shape, const QColor& fill, double width) {
    p.save();
    p.setPen(outlinePen(width));
    p.setBrush(fill);
    p.drawPath(shape);
    p.restore();
}

void strokeOutline(QPainter& p, const QPainterPath& path, double width) {
    p.save();
    p.setPen(outlinePen(width));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    p.restore();
}

void strokeTube(QPainter& p, const QPainterPath& path, double width, const QColor& fill) {
    p.save();
    // The wider stroke goes first and the fill stroke covers its middle: a width of 10 is laid on
    // 15, leaving 2.5 of outline on each side.
    p.setPen(outlinePen(width + 2 * palette::kOutlineWidth));
    p.setBrush(Qt::NoBrush);
    p.drawPath(path);
    QPen in(fill, width);
    in.setCapStyle(Qt::RoundCap);
    in.setJoinStyle(Qt::RoundJoin);
    p.setPen(in);
    p.drawPath(path);
    p.restore();
}

QColor shadeOf(const QColor& c, int percent) {
    return QColor::fromRgbF(c.redF() * percent / 100.0, c.greenF() * percent / 100.0,
                            c.blueF() * percent / 100.0, c.alphaF());
}

QRect opaqueBounds(const QImage& source) {
    const QImage img = source.format() == QImage::Format_ARGB32_Premultiplied ||
                               source.format() == QImage::Format_ARGB32
                           ? source
                           : source.convertToFormat(QImage::Format_ARGB32);
    // The drawings are small on large canvases: this runs for every part of every frame.
    const int w = img.width(), h = img.height();
    // These start values lie outside the image, so the first opaque pixel replaces them; maxX
    // still at -1 after the loop means a blank image.
    int minX = w, minY = h, maxX = -1, maxY = -1;
    for (int y = 0; y < h; ++y) {
        const auto* row = reinterpret_cast<const QRgb*>(img.constScanLine(y));
        int first = 0;
        while (first < w && qAlpha(row[first]) == 0)
            ++first;
        if (first == w)
            continue;
        int last = w - 1;
        // No bounds check is needed: the opaque pixel at `first` stops the scan.
        while (qAlpha(row[last]) == 0)
            --last;
        minX = std::min(minX, first);
        maxX = std::max(maxX, last);
        minY = std::min(minY, y);
        maxY = y;
    }
    if (maxX < 0)
        return {};
    return QRect(QPoint(minX, minY), QPoint(maxX, maxY));
}

}  // namespace dz::assetgen
