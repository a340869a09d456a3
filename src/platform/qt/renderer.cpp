#include "platform/qt/renderer.h"

#include <QFontMetricsF>
#include <QLinearGradient>
#include <QPolygonF>
#include <algorithm>
#include <cmath>

#include "platform/damage.h"
#include "platform/qt/decoded_picture.h"
#include "platform/qt/turn_cache.h"

namespace dz::qt {

namespace {

// Device pixels of room around a node's box when it is tested against the area to draw.
constexpr double CULL_MARGIN = 2;
// Transparent pixels around a turned group's picture, so its edges are smoothed when turned.
constexpr int TURN_PADDING = 2;
// Pixels of a decode that a picture's drawing may spread beyond its visible ones, turned: the
// smoothing, the turned copy's spare pixels and its landing on whole device pixels.
constexpr int SPREAD_PX = 6;

QColor toQColor(const Color& c) {
    return QColor(c.r, c.g, c.b, c.a);
}

QBrush brushOf(const Fill& fill, double top, double bottom) {
    if (!fill.enabled)
        return Qt::NoBrush;
    if (!fill.gradient)
        return QBrush(toQColor(fill.color));
    QLinearGradient g(0, top, 0, bottom);
    g.setColorAt(0, toQColor(fill.color));
    g.setColorAt(1, toQColor(fill.bottom));
    return QBrush(g);
}

QPen penOf(const Stroke& stroke) {
    if (stroke.width <= 0)
        return Qt::NoPen;
    QPen pen(toQColor(stroke.color));
    pen.setWidthF(stroke.width);
    pen.setJoinStyle(Qt::RoundJoin);
    pen.setCapStyle(Qt::RoundCap);
    return pen;
}

QFont fontOf(const TextShape& text) {
    QFont font;
    if (!text.font->empty())
        font.setFamily(QString::fromStdString(text.font));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(text.fontSize))));
    font.setBold(text.bold);
    return font;
}

Qt::Alignment alignmentOf(const TextShape& text) {
    return text.align == TextAlign::Center  ? Qt::AlignHCenter
           : text.align == TextAlign::Right ? Qt::AlignRight
                                            : Qt::AlignLeft;
}

// The decode a picture node holds (none in a headless tree), without touching its count: asked
// of every picture in every draw.
const DecodedPicture* decodeOf(const Picture& picture) {
    return static_cast<const DecodedPicture*>(picture.handle().get());
}

// From the decode's pixels to the device, for a picture drawn through `t`: the node's box may
// differ from the file's size (a tweened width).
QTransform pictureToDevice(const Picture& picture, const QImage& image, const QTransform& t) {
    return QTransform::fromScale(picture.width / image.width(), picture.height / image.height()) *
           t;
}

}  // namespace

std::optional<double> Renderer::turnedReach(const Picture& picture) {
    const DecodedPicture* decoded = decodeOf(picture);
    std::optional<double> reach = decoded ? decoded->knownReach() : std::nullopt;
    if (!reach)
        return std::nullopt;
    // Pixels of the decode to the picture's points, as it is drawn over its width.
    return (*reach + SPREAD_PX) * picture.width / decoded->image().width();
}

std::optional<Rect> Renderer::shownArea(const Picture& picture) {
    const DecodedPicture* decoded = decodeOf(picture);
    std::optional<QRect> visible = decoded ? decoded->knownVisibleArea() : std::nullopt;
    // A turned picture of equal parts may be drawn from the copy of another part's turn, whose
    // visible box is not this one's turned.
    if (!visible || decoded->knownSymmetry() > 1)
        return std::nullopt;
    if (visible->isEmpty())
        return Rect{};
    const QImage& image = decoded->image();
    QRect spread = visible->adjusted(-SPREAD_PX, -SPREAD_PX, SPREAD_PX, SPREAD_PX) & image.rect();
    double sx = picture.width / image.width(), sy = picture.height / image.height();
    return Rect{spread.x() * sx, spread.y() * sy, spread.width() * sx, spread.height() * sy};
}

bool Renderer::hides(const Picture& picture, const QTransform& t, const QRectF& area) {
    const DecodedPicture* decoded = decodeOf(picture);
    if (!decoded || area.isEmpty())
        return false;
    const QImage& image = decoded->image();
    const QRect& opaque = decoded->opaqueArea();
    if (image.isNull() || opaque.isEmpty())
        return false;
    QTransform toDevice = pictureToDevice(picture, image, t);
    if (!isAxisAligned(toDevice))
        return false;
    if (isOneToOne(image, toDevice)) {
        // Blitted as it is: its opaque pixels land exactly, up to the edges of the window.
        QPointF corner = toDevice.map(QPointF(0, 0));
        return QRectF(opaque.translated(static_cast<int>(std::lround(corner.x())),
                                        static_cast<int>(std::lround(corner.y()))))
            .contains(area);
    }
    // A pixel in on each side, of the picture and of the device: a scaled copy smooths its
    // edges, and a copy lands on whole device pixels.
    return toDevice.mapRect(QRectF(opaque).adjusted(1, 1, -1, -1))
        .adjusted(1, 1, -1, -1)
        .contains(area);
}

namespace {

// Whether `t` keeps the axes without turning them (scales and mirrors only).
bool isStraight(const QTransform& t) {
    return t.type() <= QTransform::TxScale;
}

// What a node covers in its local points as drawn: texts as laid out, outlines included.
QRectF drawnBox(const DisplayObject& node) {
    Rect b = drawnBounds(node, &Renderer::textBounds, &Renderer::shownArea);
    return QRectF(b.left, b.top, b.width, b.height);
}

// Paints a shape or a text in its local points.
void paintShape(QPainter& p, const DisplayObject& node) {
    switch (node.kind()) {
        case DisplayKind::Rect: {
            const auto& r = static_cast<const RectShape&>(node);
            p.setPen(penOf(r.stroke));
            p.setBrush(brushOf(r.fill, 0, r.height));
            p.drawRect(QRectF(0, 0, r.width, r.height));
            break;
        }
        case DisplayKind::RoundedRect: {
            const auto& r = static_cast<const RoundedRectShape&>(node);
            p.setPen(penOf(r.stroke));
            p.setBrush(brushOf(r.fill, 0, r.height));
            p.drawRoundedRect(QRectF(0, 0, r.width, r.height), r.cornerRadius, r.cornerRadius);
            break;
        }
        case DisplayKind::Circle: {
            const auto& c = static_cast<const CircleShape&>(node);
            p.setPen(penOf(c.stroke));
            p.setBrush(brushOf(c.fill, -c.radius, c.radius));
            p.drawEllipse(QPointF(0, 0), c.radius, c.radius);
            break;
        }
        case DisplayKind::Line: {
            const auto& l = static_cast<const LineShape&>(node);
            const std::vector<Point>& points = l.points;
            if (points.size() < 2 || l.stroke->width <= 0)
                break;
            QPolygonF poly;
            for (const Point& pt : points)
                poly << QPointF(pt.x, pt.y);
            p.setPen(penOf(l.stroke));
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(poly);
            break;
        }
        case DisplayKind::Text: {
            const auto& text = static_cast<const TextShape&>(node);
            p.setFont(fontOf(text));
            p.setPen(toQColor(text.color));
            QString s = QString::fromStdString(text.text);
            if (text.width <= 0)
                p.drawText(QRectF(0, 0, 1e5, 1e5), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip,
                           s);
            else
                p.drawText(QRectF(0, 0, text.width, 1e5),
                           int(alignmentOf(text) | Qt::AlignTop) | Qt::TextWordWrap, s);
            break;
        }
        case DisplayKind::Group:
        case DisplayKind::Picture:
            break;
    }
}

// A plain rectangle: filled without antialiasing, straight onto the pixels.
bool isPlainRect(const DisplayObject& node) {
    if (node.kind() != DisplayKind::Rect)
        return false;
    const auto& r = static_cast<const RectShape&>(node);
    return r.fill->enabled && !r.fill->gradient && r.stroke->width <= 0;
}

}  // namespace

QTransform toQTransform(const Affine& m) {
    return QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty);
}

Rect Renderer::textBounds(const TextShape& text) {
    QFontMetricsF metrics(fontOf(text));
    QString s = QString::fromStdString(text.text);
    QRectF r =
        text.width <= 0
            ? metrics.boundingRect(QRectF(0, 0, 1e5, 1e5),
                                   Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, s)
            : metrics.boundingRect(QRectF(0, 0, text.width, 1e5),
                                   int(alignmentOf(text) | Qt::AlignTop) | Qt::TextWordWrap, s);
    // Glyphs drawn at the device scale are hinted there and may spread a little wider.
    double grow = 0.05 * r.width() + 2;
    return {r.left() - grow, r.top() - 2, r.width() + 2 * grow, r.height() + 4};
}

Affine Renderer::placement(const Picture& picture, const Affine& transform) const {
    QTransform toDevice = toQTransform(transform) * QTransform::fromScale(scale_, scale_);
    if (isAxisAligned(toDevice))
        return transform;
    // Within a turned group it is drawn into the group's picture, exactly.
    for (const Group* g = picture.parent(); g; g = g->parent()) {
        if (g->numChildren() > 1 && !isAxisAligned(toQTransform(g->contentTransform()) *
                                                   QTransform::fromScale(scale_, scale_)))
            return transform;
    }
    const DecodedPicture* decoded = decodeOf(picture);
    std::optional<double> turn = TurnCache::copiedTurn(
        toDevice, picture.width * picture.height * std::abs(toDevice.determinant()),
        decoded ? decoded->knownSymmetry() : 1);
    if (!turn)
        return transform;
    double sx = std::hypot(transform.a, transform.b), sy = std::hypot(transform.c, transform.d);
    double ySign = transform.determinant() < 0 ? -1 : 1;
    Affine turned = Affine::rotation(*turn) * Affine::scaling(sx, ySign * sy);
    Point half{picture.width / 2, picture.height / 2};
    Point centre = transform.map(half);
    return Affine::translation(centre.x, centre.y) * turned * Affine::translation(-half.x, -half.y);
}

void Renderer::setDeviceScale(double scale) {
    if (scale != scale_) {
        scale_ = scale;
        ++generation_;
        shapes_.clear();
        if (scaleListener_)
            scaleListener_(scale);
    }
}

bool Renderer::Target::touches(const QRectF& box) const {
    if (areas.empty())
        return true;
    QRectF grown = box.adjusted(-CULL_MARGIN, -CULL_MARGIN, CULL_MARGIN, CULL_MARGIN);
    return std::any_of(areas.begin(), areas.end(),
                       [&grown](const QRectF& a) { return a.intersects(grown); });
}

void Renderer::Target::clearUnless(bool covering) {
    if (!clear)
        return;
    if (!covering) {
        painter.save();
        painter.setOpacity(1);
        painter.setTransform(toPainter);
        painter.fillRect(bounds, *clear);
        painter.restore();
    }
    clear.reset();
}

void Renderer::render(QPainter& painter, const DisplayObject& root,
                      const QTransform& contentToDevice, const std::vector<QRectF>& areas,
                      const std::optional<QColor>& clear) {
    ++frame_;
    double ratio = painter.device() ? painter.device()->devicePixelRatio() : 1;
    QTransform toPainter = QTransform::fromScale(1 / ratio, 1 / ratio);
    auto pass = [&](const std::vector<QRectF>& within, const QRectF& bounds) {
        // An area of its own is cleared as it is drawn (all at once: the whole frame).
        Target to{painter, toPainter, within, bounds, true, within.empty() ? std::nullopt : clear};
        if (!within.empty()) {
            // What lies under a picture that hides the whole area is not drawn, nor cleared.
            to.probing = true;
            draw(to, root, contentToDevice, 1.0);
            to.probing = false;
            to.step = 0;
            if (to.cover)
                to.clear.reset();
        }
        if (within.empty() && clear)
            painter.fillRect(painter.viewport(), *clear);
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.setRenderHint(QPainter::SmoothPixmapTransform, false);
        painter.setRenderHint(QPainter::TextAntialiasing);
        draw(to, root, contentToDevice, 1.0);
        to.clearUnless(false);  // nothing drawn there
    };
    if (areas.size() <= 1) {
        painter.save();
        pass(areas, areas.empty() ? QRectF() : areas.front());
        painter.restore();
    } else {
        // Clipped to a region of several rectangles, the raster engine blends pictures span by
        // span on its thread pool, many times slower than it blits them within one rectangle:
        // each area is drawn on its own.
        for (const QRectF& area : areas) {
            painter.save();
            painter.setClipRect(toPainter.mapRect(area), Qt::IntersectClip);
            pass({area}, area);
            painter.restore();
        }
    }
    if (frame_ % 64 == 0) {
        shapes_.dropUnused(frame_);
        turns_.dropUnused(frame_);
    }
}

void Renderer::draw(Target& to, const DisplayObject& node, const QTransform& parent,
                    double opacity) {
    if (!node.isVisible || node.alpha <= 0)
        return;
    double alpha = opacity * std::min(node.alpha.get(), 1.0);
    QTransform t = toQTransform(node.localTransform()) * parent;
    if (t.determinant() == 0)
        return;
    if (node.kind() == DisplayKind::Group) {
        const auto& group = static_cast<const Group&>(node);
        // Sheared groups are drawn layer by layer, never through one turned picture.
        if (to.upright && group.numChildren() > 1 && !isAxisAligned(t) && !isSheared(t) &&
            to.touches(t.mapRect(drawnBox(group)))) {
            // Drawn as one picture: one step, which hides nothing whole.
            if (++to.step < to.cover || to.probing)
                return;
            to.clearUnless(false);
            drawTurnedGroup(to, group, t, alpha);
            return;
        }
        for (const DisplayPtr& child : group.children())
            draw(to, *child, t, alpha);
        return;
    }
    QRectF deviceBox = t.mapRect(drawnBox(node));
    if (!to.touches(deviceBox))
        return;
    // Asked only while it matters: the first walk, or the area still to clear.
    bool hiding = (to.probing || to.clear) && node.kind() == DisplayKind::Picture && alpha >= 1 &&
                  hides(static_cast<const Picture&>(node), t, to.bounds);
    ++to.step;
    if (to.probing) {
        if (hiding)
            to.cover = to.step;
        return;
    }
    if (to.step < to.cover)
        return;  // under the picture that hides the whole area
    to.clearUnless(hiding);
    to.painter.setOpacity(alpha);
    if (node.kind() == DisplayKind::Picture) {
        drawPicture(to, static_cast<const Picture&>(node), t);
    } else if (isPlainRect(node) && isStraight(t)) {
        const auto& r = static_cast<const RectShape&>(node);
        to.painter.setTransform(to.toPainter);
        // On whole pixels: the raster engine fills those straight, on this thread.
        QRectF box = t.mapRect(QRectF(0, 0, r.width, r.height));
        QRect pixels(QPoint(int(std::lround(box.left())), int(std::lround(box.top()))),
                     QPoint(int(std::lround(box.right())) - 1, int(std::lround(box.bottom())) - 1));
        to.painter.fillRect(pixels, toQColor(r.fill->color));
    } else if (node.kind() != DisplayKind::Line && isStraight(t)) {
        drawCached(to, node, t);
    } else {
        drawDirect(to, node, t);
    }
}

void Renderer::drawTurnedGroup(Target& to, const Group& group, const QTransform& t,
                               double opacity) {
    // t turns and scales; split it into the scales (drawn upright) and the turn (done once).
    double sx = std::hypot(t.m11(), t.m12()), sy = std::hypot(t.m21(), t.m22());
    QRectF bounds = drawnBox(group);
    if (bounds.isEmpty())
        return;
    QTransform upright = QTransform::fromScale(sx, sy);
    QRectF box = upright.mapRect(bounds);
    QPoint offset(static_cast<int>(std::floor(box.left())) - TURN_PADDING,
                  static_cast<int>(std::floor(box.top())) - TURN_PADDING);
    QSize size(static_cast<int>(std::ceil(box.right())) + TURN_PADDING - offset.x(),
               static_cast<int>(std::ceil(box.bottom())) + TURN_PADDING - offset.y());
    QTransform place = QTransform::fromTranslate(offset.x(), offset.y()) *
                       QTransform::fromScale(1 / sx, 1 / sy) * t;
    QRectF area(QPointF(0, 0), QSizeF(size));
    if (!to.touches(place.mapRect(area)))
        return;
    if (turned_.width() < size.width() || turned_.height() < size.height())
        turned_ =
            QImage(std::max(turned_.width(), size.width()),
                   std::max(turned_.height(), size.height()), QImage::Format_ARGB32_Premultiplied);
    {
        QPainter p(&turned_);
        p.setCompositionMode(QPainter::CompositionMode_Source);
        p.fillRect(area, Qt::transparent);
        p.setCompositionMode(QPainter::CompositionMode_SourceOver);
        // The layers carry the group's opacity in: laid over clear pixels and then over the
        // screen, they blend as if laid over the screen one by one.
        Target inside{p, QTransform(), {}, {}, false, std::nullopt};
        QTransform toPicture = upright * QTransform::fromTranslate(-offset.x(), -offset.y());
        for (const DisplayPtr& child : group.children())
            draw(inside, *child, toPicture, opacity);
    }
    to.painter.setOpacity(1);
    drawTransformed(to.painter, turned_, area, place, to.toPainter, to.bounds);
}

void Renderer::drawPicture(Target& to, const Picture& picture, const QTransform& t) {
    auto decoded = std::static_pointer_cast<const DecodedPicture>(picture.handle());
    if (!decoded || decoded->image().isNull())
        return;
    const QImage& image = decoded->image();
    QTransform toDevice = pictureToDevice(picture, image, t);
    if (!isAxisAligned(toDevice))
        toDevice = TurnCache::roundedToAxes(toDevice, image.size(),
                                            TurnCache::symmetryFor(*decoded, toDevice))
                       .value_or(toDevice);
    if (isAxisAligned(toDevice)) {
        if (const QImage* copy = decoded->variant(toDevice, generation_, frame_)) {
            QRectF box = toDevice.mapRect(QRectF(0, 0, image.width(), image.height()));
            to.painter.setTransform(to.toPainter);
            to.painter.drawImage(QPoint(static_cast<int>(std::lround(box.left())),
                                        static_cast<int>(std::lround(box.top()))),
                                 *copy);
            return;
        }
    }
    if (auto turned = turns_.get(decoded, toDevice, generation_, frame_)) {
        to.painter.setTransform(to.toPainter);
        to.painter.drawImage(turned->at, *turned->image, QRect(QPoint(0, 0), turned->size));
        return;
    }
    drawTransformed(to.painter, image, QRectF(image.rect()), toDevice, to.toPainter, to.bounds);
}

void Renderer::drawCached(Target& to, const DisplayObject& node, const QTransform& t) {
    QTransform scale(t.m11(), 0, 0, t.m22(), 0, 0);
    const ShapeCache::Raster& raster = shapes_.get(node, scale, drawnBox(node), frame_,
                                                   [&node](QPainter& p) { paintShape(p, node); });
    to.painter.setTransform(to.toPainter);
    to.painter.drawImage(QPoint(static_cast<int>(std::lround(t.dx())) + raster.offset.x(),
                                static_cast<int>(std::lround(t.dy())) + raster.offset.y()),
                         raster.image);
}

void Renderer::drawDirect(Target& to, const DisplayObject& node, const QTransform& t) {
    to.painter.setTransform(t * to.toPainter);
    to.painter.setRenderHint(QPainter::Antialiasing, true);
    paintShape(to.painter, node);
    to.painter.setRenderHint(QPainter::Antialiasing, false);
}

}  // namespace dz::qt
