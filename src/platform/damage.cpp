#include "platform/damage.h"

#include <algorithm>
#include <utility>

namespace dz {

namespace {

// Separate areas are kept apart up to this many (a clock hand and the character), then merged.
constexpr std::size_t MAX_AREAS = 8;

// Epochs are unique across trackers, so a node that moves to another tree is not mistaken for
// one already noted there.
std::uint64_t nextEpoch() {
    static std::uint64_t last = 0;
    return ++last;
}

Rect mapBounds(const Affine& m, const Rect& r) {
    if (isEmpty(r))
        return {};
    Point corners[4] = {m.map({r.left, r.top}), m.map({r.left + r.width, r.top}),
                        m.map({r.left, r.top + r.height}),
                        m.map({r.left + r.width, r.top + r.height})};
    double l = corners[0].x, t = corners[0].y, rt = l, b = t;
    for (const Point& p : corners) {
        l = std::min(l, p.x);
        rt = std::max(rt, p.x);
        t = std::min(t, p.y);
        b = std::max(b, p.y);
    }
    return {l, t, rt - l, b - t};
}

// An outline is centred on the edge: half of it lies outside the box.
Rect grown(const Rect& r, double strokeWidth) {
    double h = std::max(0.0, strokeWidth) / 2;
    return {r.left - h, r.top - h, r.width + 2 * h, r.height + 2 * h};
}

}  // namespace

Rect unite(const Rect& a, const Rect& b) {
    if (isEmpty(a))
        return b;
    if (isEmpty(b))
        return a;
    double l = std::min(a.left, b.left), t = std::min(a.top, b.top);
    double r = std::max(a.left + a.width, b.left + b.width);
    double bt = std::max(a.top + a.height, b.top + b.height);
    return {l, t, r - l, bt - t};
}

bool intersects(const Rect& a, const Rect& b) {
    return !isEmpty(a) && !isEmpty(b) && a.left < b.left + b.width && b.left < a.left + a.width &&
           a.top < b.top + b.height && b.top < a.top + a.height;
}

DamageTracker::DamageTracker(Group& root) : root_(root), epoch_(nextEpoch()) {
    root_.tracker_ = this;
}

DamageTracker::~DamageTracker() {
    root_.tracker_ = nullptr;
}

Rect drawnBounds(const DisplayObject& node, const TextMeasure& measure) {
    switch (node.kind()) {
        case DisplayKind::Text:
            return measure ? measure(static_cast<const TextShape&>(node)) : node.localBounds();
        case DisplayKind::Rect:
            return grown(node.localBounds(), static_cast<const RectShape&>(node).stroke->width);
        case DisplayKind::RoundedRect:
            return grown(node.localBounds(),
                         static_cast<const RoundedRectShape&>(node).stroke->width);
        case DisplayKind::Circle:
            return grown(node.localBounds(), static_cast<const CircleShape&>(node).stroke->width);
        case DisplayKind::Group:
            break;
        default:
            return node.localBounds();
    }
    Rect all;
    for (const DisplayPtr& child : static_cast<const Group&>(node).children()) {
        if (child->isVisible && child->alpha > 0)
            all = unite(all, mapBounds(child->localTransform(), drawnBounds(*child, measure)));
    }
    return all;
}

Rect DamageTracker::shownBounds(const DisplayObject& node) const {
    if (!node.isShownIn(root_))
        return {};
    return mapBounds(node.contentTransform(), drawnBounds(node, measure_));
}

void DamageTracker::add(const Rect& r) {
    if (isEmpty(r))
        return;
    Rect merged = r;
    // An area that overlaps others swallows them, and may then overlap more.
    for (bool again = true; again;) {
        again = false;
        for (auto it = damage_.begin(); it != damage_.end(); ++it) {
            if (intersects(*it, merged)) {
                merged = unite(*it, merged);
                damage_.erase(it);
                again = true;
                break;
            }
        }
    }
    damage_.push_back(merged);
    if (damage_.size() > MAX_AREAS) {
        Rect all;
        for (const Rect& d : damage_)
            all = unite(all, d);
        damage_.assign(1, all);
    }
}

void DamageTracker::noteChange(DisplayObject& node) {
    ++revision_;
    if (node.damageEpoch_ == epoch_)
        return;  // its drawn place is noted already
    node.damageEpoch_ = epoch_;
    add(shownBounds(node));
    changed_.push_back(node.weak_from_this());
}

void DamageTracker::noteInserted(DisplayObject& node) {
    ++revision_;
    node.damageEpoch_ = epoch_;  // it was not drawn here: it has no old place
    changed_.push_back(node.weak_from_this());
}

void DamageTracker::noteRemoving(DisplayObject& node) {
    ++revision_;
    if (node.damageEpoch_ != epoch_)
        add(shownBounds(node));
    node.damageEpoch_ = epoch_;
}

void DamageTracker::sweep() {
    sweep(root_);
}

void DamageTracker::sweep(DisplayObject& node) {
    // What does not show costs nothing to sweep: showing it again draws its place anew.
    if (!node.isVisible || node.alpha <= 0)
        return;
    if (node.kind() == DisplayKind::Group) {
        for (const DisplayPtr& child : static_cast<Group&>(node).children())
            sweep(*child);
        return;
    }
    if (!node.changedInPlace())
        return;
    // Measured with the values last seen, the node covers where it was drawn.
    node.swapSeen();
    if (node.damageEpoch_ == epoch_) {
        ++revision_;
        add(shownBounds(node));
    } else {
        noteChange(node);
    }
    node.swapSeen();
    node.settle();
}

std::vector<Rect> DamageTracker::takeDamage() {
    sweep();
    for (const auto& weak : changed_) {
        if (auto node = weak.lock())
            add(shownBounds(*node));
    }
    changed_.clear();
    epoch_ = nextEpoch();
    return std::exchange(damage_, {});
}

}  // namespace dz
