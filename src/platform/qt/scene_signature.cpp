/*
 * Walks a display tree depth first and folds the values it meets into one 64-bit number. Each
 * value changes the state that the next one is mixed into, so order counts as well as content: two
 * children that swap places normally give another number. A new property that affects drawing has
 * to be added to the walk, or a change to it alone goes unnoticed.
 */
#include "platform/qt/scene_signature.h"

#include <cstring>
#include <string>

namespace dz::qt {

namespace {

// FNV-1a over the bytes of each value.
class Hasher {
  public:
    // Takes the value's raw bytes, so 0.0 and -0.0 count as different. A struct with padding would
    // bring in bytes that are no part of its value; the overloads below add their fields one by
    // one.
    template <typename T>
    void add(const T& value) {
        unsigned char bytes[sizeof(T)];
        std::memcpy(bytes, &value, sizeof(T));
        addBytes(bytes, sizeof(T));
    }
    // The length goes first, so that "ab" then "c" differs from "a" then "bc".
    void add(const std::string& s) {
        add(s.size());
        addBytes(reinterpret_cast<const unsigned char*>(s.data()), s.size());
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
    std::uint64_t value() const { return h_; }

  private:
    void addBytes(const unsigned char* p, std::size_t n) {
        for (std::size_t i = 0; i < n; ++i) {
            h_ ^= p[i];
            h_ *= 1099511628211ull;
        }
    }
    std::uint64_t h_ = 14695981039346656037ull;
};

void addNode(Hasher& h, const DisplayObject& node) {
    h.add(static_cast<int>(node.kind()));
    h.add(node.isVisible);
    h.add(node.alpha);
    // Visibility and alpha are already in the hash, so hiding or showing a node changes it, while
    // moving a hidden node or changing its children does not.
    if (!node.isVisible || node.alpha <= 0)
        return;  // nothing of it shows
    for (double v :
         {node.x, node.y, node.pivotX, node.pivotY, node.rotation, node.xScale, node.yScale})
        h.add(v);
    switch (node.kind()) {
        case DisplayKind::Group: {
            const auto& g = static_cast<const Group&>(node);
            // The count marks where the group ends, which tells a child of this group from a
            // sibling that follows it.
            h.add(g.numChildren());
            for (const DisplayPtr& child : g.children())
                addNode(h, *child);
            break;
        }
        case DisplayKind::Picture: {
            const auto& p = static_cast<const Picture&>(node);
            h.add(p.width);
            h.add(p.height);
            // Only the address is hashed, so signatures are comparable within one run of the
            // program, not between runs.
            h.add(p.handle().get());
            break;
        }
        case DisplayKind::Rect: {
            const auto& r = static_cast<const RectShape&>(node);
            h.add(r.width);
            h.add(r.height);
            h.add(r.fill);
            h.add(r.stroke);
            break;
        }
        case DisplayKind::RoundedRect: {
            const auto& r = static_cast<const RoundedRectShape&>(node);
            h.add(r.width);
            h.add(r.height);
            h.add(r.cornerRadius);
            h.add(r.fill);
            h.add(r.stroke);
            break;
        }
        case DisplayKind::Circle: {
            const auto& c = static_cast<const CircleShape&>(node);
            h.add(c.radius);
            h.add(c.fill);
            h.add(c.stroke);
            break;
        }
        case DisplayKind::Line: {
            const auto& l = static_cast<const LineShape&>(node);
            h.add(l.points.size());
            for (const Point& p : l.points) {
                h.add(p.x);
                h.add(p.y);
            }
            h.add(l.stroke);
            break;
        }
        case DisplayKind::Text: {
            const auto& t = static_cast<const TextShape&>(node);
            h.add(t.text);
            h.add(t.fontSize);
            h.add(t.font);
            h.add(t.bold);
            h.add(t.color);
            h.add(static_cast<int>(t.align));
            h.add(t.width);
            break;
        }
    }
}

}  // namespace

std::uint64_t sceneSignature(const DisplayObject& root) {
    Hasher h;
    addNode(h, root);
    return h.value();
}

}  // namespace dz::qt
