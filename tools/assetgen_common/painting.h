#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QPen>
#include <QRect>

namespace dz::assetgen {

// A transparent ARGB canvas of w x h pixels.
QImage newCanvas(int w, int h);

// Antialiased painter on an image (round joins and caps come with outlinePen).
void preparePainter(QPainter& p);

// The one outline of the art: 2.5 pt at 1x, round joins and caps, dark brown.
QPen outlinePen(double width = 0);

// Flat fill, one soft shade on the side away from the top-left light, then the outline.
// `shadeOffset` is how far (in points) the lit part is shifted toward the light.
void fillShaded(QPainter& p, const QPainterPath& shape, const QColor& fill, const QColor& shade,
                double shadeOffset = 4.0);

// Flat fill and outline, no shade (eyes, small details).
void fillOutlined(QPainter& p, const QPainterPath& shape, const QColor& fill, double width = 0);

// Stroke a path with the outline pen only.
void strokeOutline(QPainter& p, const QPainterPath& path, double width = 0);

// A limb or rod: a stroke of `width` in `fill` inside the outline.
void strokeTube(QPainter& p, const QPainterPath& path, double width, const QColor& fill);

// A darker variant of a colour, for shades of flat fills.
QColor shadeOf(const QColor& c, int percent = 88);

// The smallest rectangle holding every non-transparent pixel; empty for a blank image.
QRect opaqueBounds(const QImage& img);

}  // namespace dz::assetgen
