#include "platform/qt/renderer.h"

#include <QLinearGradient>
#include <QPainterPath>
#include <QPolygonF>

#include "platform/qt/decoded_picture.h"

namespace dz::qt {

namespace {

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

}  // namespace

QTransform toQTransform(const Affine& m) {
    return QTransform(m.a, m.b, m.c, m.d, m.tx, m.ty);
}

void Renderer::setDeviceScale(double scale) {
    if (scale != scale_) {
        scale_ = scale;
        ++generation_;
        if (scaleListener_)
            scaleListener_(scale);
    }
}

void Renderer::render(QPainter& painter, const DisplayObject& root,
                      const QTransform& contentToDevice) {
    ++frame_;
    painter.save();
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    draw(painter, root, contentToDevice, 1.0);
    painter.restore();
}

void Renderer::draw(QPainter& p, const DisplayObject& node, const QTransform& parent,
                    double opacity) {
    if (!node.isVisible || node.alpha <= 0)
        return;
    double alpha = opacity * std::min(node.alpha, 1.0);
    QTransform t = toQTransform(node.localTransform()) * parent;
    if (t.determinant() == 0)
        return;
    if (node.kind() == DisplayKind::Group) {
        for (const DisplayPtr& child : static_cast<const Group&>(node).children())
            draw(p, *child, t, alpha);
        return;
    }
    p.setOpacity(alpha);
    p.setTransform(t);
    switch (node.kind()) {
        case DisplayKind::Picture:
            drawPicture(p, static_cast<const Picture&>(node), t);
            break;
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
            if (l.points.size() < 2 || l.stroke.width <= 0)
                break;
            QPolygonF poly;
            for (const Point& pt : l.points)
                poly << QPointF(pt.x, pt.y);
            p.setPen(penOf(l.stroke));
            p.setBrush(Qt::NoBrush);
            p.drawPolyline(poly);
            break;
        }
        case DisplayKind::Text:
            drawText(p, static_cast<const TextShape&>(node));
            break;
        case DisplayKind::Group:
            break;
    }
}

void Renderer::drawPicture(QPainter& p, const Picture& picture, const QTransform& t) {
    auto decoded = std::static_pointer_cast<const DecodedPicture>(picture.handle());
    if (!decoded || decoded->image().isNull())
        return;
    const QImage& image = decoded->image();
    // The node's box may differ from the file's size (a tweened width).
    QTransform toDevice =
        QTransform::fromScale(picture.width / image.width(), picture.height / image.height()) * t;
    if (isAxisAligned(toDevice)) {
        if (const QImage* copy = decoded->variant(toDevice, generation_, frame_)) {
            QRectF box = toDevice.mapRect(QRectF(0, 0, image.width(), image.height()));
            p.resetTransform();
            p.drawImage(QPoint(static_cast<int>(std::lround(box.left())),
                               static_cast<int>(std::lround(box.top()))),
                        *copy);
            return;
        }
    }
    p.setTransform(toDevice);
    p.drawImage(0, 0, image);
}

void Renderer::drawText(QPainter& p, const TextShape& text) {
    QFont font;
    if (!text.font.empty())
        font.setFamily(QString::fromStdString(text.font));
    font.setPixelSize(std::max(1, static_cast<int>(std::lround(text.fontSize))));
    font.setBold(text.bold);
    p.setFont(font);
    p.setPen(toQColor(text.color));
    QString s = QString::fromStdString(text.text);
    if (text.width <= 0) {
        p.drawText(QRectF(0, 0, 1e5, 1e5), Qt::AlignLeft | Qt::AlignTop | Qt::TextDontClip, s);
        return;
    }
    Qt::Alignment h = text.align == TextAlign::Center  ? Qt::AlignHCenter
                      : text.align == TextAlign::Right ? Qt::AlignRight
                                                       : Qt::AlignLeft;
    p.drawText(QRectF(0, 0, text.width, 1e5), int(h | Qt::AlignTop) | Qt::TextWordWrap, s);
}

}  // namespace dz::qt
