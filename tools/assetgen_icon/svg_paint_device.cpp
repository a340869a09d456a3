/*
 * Records what a QPainter draws as SVG text instead of pixels. The device hands its paint engine
 * to the painter; the engine keeps the current pen, brush, opacity, transform and clip from
 * updateState and turns paths into elements already mapped to device coordinates. Elements gather
 * in a body and clip shapes in a list of definitions, which are joined into a document on request.
 * Images and text only clear a flag, so complete() has to be asked after painting and before the
 * document is used.
 */
#include "svg_paint_device.h"

#include <QPaintEngine>
#include <QPainterPath>
#include <QString>
#include <cmath>
#include <optional>

namespace dz::icon_gen {

namespace {

// Prints three decimals and cuts trailing zeros: 2.500 becomes 2.5, and 100.000 loses its zeros up
// to the point, then the point. A tiny negative such as -0.0001 ends as "-0" and is written as 0.
QByteArray number(double v) {
    QByteArray text = QByteArray::number(v, 'f', 3);
    while (text.endsWith('0'))
        text.chop(1);
    if (text.endsWith('.'))
        text.chop(1);
    return text == "-0" ? "0" : text;
}

QByteArray point(const QPointF& p) {
    return number(p.x()) + " " + number(p.y());
}

// SVG path data. A subpath whose last line runs back to its start is closed instead, so that
// its stroke joins there.
QByteArray pathData(const QPainterPath& path) {
    QByteArray d;
    QPointF start;
    qsizetype lastLine = -1;  // where the subpath's last segment begins in `d`, when a line
    QPointF last;
    // Cuts the text of the final line and writes Z in its place: M 0 0 L 10 0 L 10 10 L 0 0
    // becomes M 0 0 L 10 0 L 10 10 Z. Runs at each new subpath and once after the loop for the
    // last one.
    auto closeIfBack = [&] {
        if (lastLine >= 0 && last == start)
            d = d.left(lastLine) + " Z";
    };
    for (int i = 0; i < path.elementCount(); ++i) {
        const QPainterPath::Element e = path.elementAt(i);
        if (e.isMoveTo()) {
            closeIfBack();
            d += (d.isEmpty() ? "M " : " M ") + point(e);
            start = e;
            lastLine = -1;
        } else if (e.isLineTo()) {
            lastLine = d.size();
            d += " L " + point(e);
        } else if (e.isCurveTo() && i + 2 < path.elementCount()) {
            // A cubic takes three elements: the first control point in `e`, then the second and
            // the end point. Skipping two and continuing keeps `last` at the end point.
            const QPointF c2 = path.elementAt(i + 1);
            const QPointF end = path.elementAt(i + 2);
            d += " C " + point(e) + " " + point(c2) + " " + point(end);
            i += 2;
            lastLine = -1;
            last = end;
            continue;
        }
        last = e;
    }
    closeIfBack();
    return d;
}

QByteArray colour(const QColor& c) {
    return c.name(QColor::HexRgb).toLatin1();
}

QByteArray cap(Qt::PenCapStyle style) {
    return style == Qt::RoundCap ? "round" : style == Qt::SquareCap ? "square" : "butt";
}

QByteArray join(Qt::PenJoinStyle style) {
    return style == Qt::RoundJoin ? "round" : style == Qt::BevelJoin ? "bevel" : "miter";
}

}  // namespace

// Every feature is claimed, so that the painter hands over untransformed paths with the state
// instead of emulating anything by rasterising.
class SvgPaintEngine : public QPaintEngine {
  public:
    SvgPaintEngine() : QPaintEngine(AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return User; }

    // Copies just the parts flagged as changed; the others keep their value from earlier calls.
    void updateState(const QPaintEngineState& s) override {
        const DirtyFlags dirty = s.state();
        if (dirty & DirtyPen)
            pen_ = s.pen();
        if (dirty & DirtyBrush)
            brush_ = s.brush();
        if (dirty & DirtyOpacity)
            opacity_ = s.opacity();
        // The clip is kept in device coordinates: the transform in force when it was set.
        if (dirty & DirtyTransform)
            transform_ = s.transform();
        // The new transform is already stored here, so a clip set in the same update is mapped
        // with it.
        if (dirty & DirtyClipPath)
            setClip(s.clipOperation(), transform_.map(s.clipPath()));
        if (dirty & DirtyClipRegion) {
            QPainterPath region;
            region.addRegion(s.clipRegion());
            setClip(s.clipOperation(), transform_.map(region));
        }
        if (dirty & DirtyClipEnabled)
            clipEnabled_ = s.isClipEnabled();
    }

    void drawPath(const QPainterPath& path) override {
        const bool filled = brush_.style() != Qt::NoBrush;
        const bool stroked = pen_.style() != Qt::NoPen;
        // Gradients and patterns are still written with the plain colour of the brush or pen, but
        // mark the document as incomplete.
        if ((filled && brush_.style() != Qt::SolidPattern) ||
            (stroked && pen_.brush().style() != Qt::SolidPattern))
            complete_ = false;
        if (!filled && !stroked)
            return;
        QByteArray e = "<path d=\"" + pathData(transform_.map(path)) + "\"";
        if (filled) {
            e += " fill=\"" + colour(brush_.color()) + "\"";
            // Brush alpha and painter opacity multiply: 0.5 and 0.5 give 0.25. The attribute is
            // left out at full opacity.
            if (const double a = brush_.color().alphaF() * opacity_; a < 1)
                e += " fill-opacity=\"" + number(a) + "\"";
            if (path.fillRule() == Qt::OddEvenFill)
                e += " fill-rule=\"evenodd\"";
        } else {
            e += " fill=\"none\"";
        }
        if (stroked) {
            // The path is already in device coordinates, so the pen width has to be scaled
            // separately. The root of the determinant is the scale factor: 2.3 both ways gives
            // 5.29 and back 2.3, making a 2.5 pen 5.75 wide. An uneven scale yields the geometric
            // mean of its two factors. A pen width of 0 is written as 1.
            const double scale = std::sqrt(std::abs(transform_.determinant()));
            const double width = pen_.widthF() > 0 ? pen_.widthF() * scale : 1.0;
            e += " stroke=\"" + colour(pen_.color()) + "\" stroke-width=\"" + number(width) +
                 "\" stroke-linecap=\"" + cap(pen_.capStyle()) + "\" stroke-linejoin=\"" +
                 join(pen_.joinStyle()) + "\"";
            if (const double a = pen_.color().alphaF() * opacity_; a < 1)
                e += " stroke-opacity=\"" + number(a) + "\"";
        }
        if (clipEnabled_ && clip_)
            e += " clip-path=\"url(#" + clipId_ + ")\"";
        body_ += e + "/>\n";
    }

    void drawPolygon(const QPointF* points, int count, PolygonDrawMode mode) override {
        if (count < 1)
            return;
        QPainterPath path(points[0]);
        for (int i = 1; i < count; ++i)
            path.lineTo(points[i]);
        if (mode == PolylineMode) {
            // A polyline has no inside, so the brush is put aside while drawPath runs and then
            // returned.
            const QBrush brush = brush_;
            brush_ = Qt::NoBrush;
            drawPath(path);
            brush_ = brush;
            return;
        }
        path.closeSubpath();
        path.setFillRule(mode == OddEvenMode ? Qt::OddEvenFill : Qt::WindingFill);
        drawPath(path);
    }

    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override { complete_ = false; }
    void drawTextItem(const QPointF&, const QTextItem&) override { complete_ = false; }
    void drawImage(const QRectF&, const QImage&, const QRectF&, Qt::ImageConversionFlags) override {
        complete_ = false;
    }

    bool complete() const { return complete_; }

    QByteArray document(QSize size) const {
        const QByteArray w = QByteArray::number(size.width());
        const QByteArray h = QByteArray::number(size.height());
        return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
               "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" +
               w + "\" height=\"" + h + "\" viewBox=\"0 0 " + w + " " + h + "\">\n" +
               (defs_.isEmpty() ? QByteArray() : "<defs>\n" + defs_ + "</defs>\n") + body_ +
               "</svg>\n";
    }

  private:
    // An intersection with no earlier clip just takes the new path. Each new clip gets a fresh id
    // and definition, because elements already in the body still refer to the older ones.
    void setClip(Qt::ClipOperation op, const QPainterPath& path) {
        if (op == Qt::NoClip) {
            clip_.reset();
            return;
        }
        clip_ = op == Qt::IntersectClip && clip_ ? clip_->intersected(path) : path;
        clipId_ = "clip" + QByteArray::number(++clips_);
        defs_ += "<clipPath id=\"" + clipId_ + "\"><path d=\"" + pathData(*clip_) + "\"" +
                 (clip_->fillRule() == Qt::OddEvenFill ? " clip-rule=\"evenodd\"" : "") +
                 "/></clipPath>\n";
    }

    QPen pen_;
    QBrush brush_;
    QTransform transform_;
    double opacity_ = 1;
    std::optional<QPainterPath> clip_;
    // Kept apart from the clip itself, so that clipping can be switched off and on without losing
    // the shape.
    bool clipEnabled_ = false;
    QByteArray clipId_;
    int clips_ = 0;
    QByteArray defs_;
    QByteArray body_;
    bool complete_ = true;
};

SvgPaintDevice::SvgPaintDevice(QSize size)
    : size_(size), engine_(std::make_unique<SvgPaintEngine>()) {}

// Defaulted here because destroying the engine needs its full class, which is defined in this
// file.
SvgPaintDevice::~SvgPaintDevice() = default;

QPaintEngine* SvgPaintDevice::paintEngine() const {
    return engine_.get();
}

bool SvgPaintDevice::complete() const {
    return engine_->complete();
}

QByteArray SvgPaintDevice::svg() const {
    return engine_->document(size_);
}

int SvgPaintDevice::metric(PaintDeviceMetric metric) const {
    constexpr int kDpi = 96;
    switch (metric) {
        case PdmWidth:
            return size_.width();
        case PdmHeight:
            return size_.height();
        case PdmWidthMM:
            // Derived from the pixel size at 96 dpi: 256 pixels give 256 * 25.4 / 96 = 67.7,
            // rounded to 68.
            return qRound(size_.width() * 25.4 / kDpi);
        case PdmHeightMM:
            return qRound(size_.height() * 25.4 / kDpi);
        case PdmNumColors:
            return 0x7fffffff;
        case PdmDepth:
            return 32;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY:
            return kDpi;
        case PdmDevicePixelRatio:
            return 1;
        case PdmDevicePixelRatioScaled:
            return static_cast<int>(devicePixelRatioFScale());
    }
    return QPaintDevice::metric(metric);
}

}  // namespace dz::icon_gen
