/*
 * Paints the look of a shape or text once and hands out the same raster while that look is asked
 * for. The lookup key is made of the node's own values and the scale, so equal nodes share one
 * raster and a changed node gets a new one. Each request stamps the raster with the frame number,
 * and the clean-up goes by that stamp.
 */
#include "platform/qt/shape_cache.h"

#include <QPainter>
#include <cmath>
#include <cstring>

namespace dz::qt {

namespace {

// Frames a raster is kept without being drawn (a few seconds of animation).
constexpr std::uint64_t UNUSED_FRAMES = 240;

// The bytes of everything that decides how a node looks, apart from where it is.
class KeyWriter {
  public:
    template <typename T>
    void add(const T& value) {
        char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        key_.append(bytes, sizeof(T));
    }
    // The length keeps the text's end apart from the values written after it.
    void add(const std::string& s) {
        add(s.size());
        key_ += s;
    }
    void add(const Color& c) { add(std::uint32_t(c.r) << 24 | c.g << 16 | c.b << 8 | c.a); }
    void add(const Fill& f) {
        add(f.enabled);
        add(f.color);
        add(f.gradient);
        add(f.bottom);
    }
    void add(const Stroke& s) {
        add(s.color);
        add(s.width);
    }
    std::string take() { return std::move(key_); }

  private:
    std::string key_;
};

// Position and alpha are left out, so a moved or faded node finds the same raster. Of the
// transform only the two scale factors count: one that also turns or shifts would share a key with
// one that does not.
std::string keyOf(const DisplayObject& node, const QTransform& scale) {
    KeyWriter k;
    k.add(static_cast<int>(node.kind()));
    k.add(scale.m11());
    k.add(scale.m22());
    switch (node.kind()) {
        case DisplayKind::Rect: {
            const auto& r = static_cast<const RectShape&>(node);
            k.add(r.width.get());
            k.add(r.height.get());
            k.add(r.fill.get());
            k.add(r.stroke.get());
            break;
        }
        case DisplayKind::RoundedRect: {
            const auto& r = static_cast<const RoundedRectShape&>(node);
            k.add(r.width.get());
            k.add(r.height.get());
            k.add(r.cornerRadius.get());
            k.add(r.fill.get());
            k.add(r.stroke.get());
            break;
        }
        case DisplayKind::Circle: {
            const auto& c = static_cast<const CircleShape&>(node);
            k.add(c.radius.get());
            k.add(c.fill.get());
            k.add(c.stroke.get());
            break;
        }
        case DisplayKind::Text: {
            const auto& t = static_cast<const TextShape&>(node);
            k.add(t.text.get());
            k.add(t.fontSize.get());
            k.add(t.font.get());
            k.add(t.bold.get());
            k.add(t.color.get());
            k.add(static_cast<int>(t.align.get()));
            k.add(t.width.get());
            break;
        }
        // Other kinds would write no values of their own, and all nodes of such a kind would share
        // one raster per scale.
        default:
            break;
    }
    return k.take();
}

}  // namespace

// `bounds` and `paint` are used only when the raster is first made, so they must depend on nothing
// that the key lacks.
const ShapeCache::Raster& ShapeCache::get(const DisplayObject& node, const QTransform& scale,
                                          const QRectF& bounds, std::uint64_t frame,
                                          const Paint& paint) {
    Raster& r = rasters_[keyOf(node, scale)];
    r.lastUsed = frame;
    if (!r.image.isNull())
        return r;
    // A pixel of room around the box for the antialiased edge.
    QRectF box = scale.mapRect(bounds);
    // A box from 2.3 to 10.6 gives 1 on the left and 12 on the right, so the image is 11 pixels
    // wide.
    QPoint topLeft(static_cast<int>(std::floor(box.left())) - 1,
                   static_cast<int>(std::floor(box.top())) - 1);
    QPoint bottomRight(static_cast<int>(std::ceil(box.right())) + 1,
                       static_cast<int>(std::ceil(box.bottom())) + 1);
    r.offset = topLeft;
    r.image =
        QImage(std::max(1, bottomRight.x() - topLeft.x()),
               std::max(1, bottomRight.y() - topLeft.y()), QImage::Format_ARGB32_Premultiplied);
    // A new QImage holds uninitialised pixels.
    r.image.fill(Qt::transparent);
    QPainter p(&r.image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    // The left transform applies first: points are scaled to pixels, then shifted so that
    // `topLeft` falls on the image's corner.
    p.setTransform(scale * QTransform::fromTranslate(-topLeft.x(), -topLeft.y()));
    paint(p);
    return r;
}

void ShapeCache::dropUnused(std::uint64_t frame) {
    std::erase_if(rasters_, [frame](const auto& entry) {
        // Last used in frame 100, a raster stays through frame 340 and goes at 341. The difference
        // is unsigned, so `frame` must not be behind a stamp.
        return frame - entry.second.lastUsed > UNUSED_FRAMES;
    });
}

}  // namespace dz::qt
