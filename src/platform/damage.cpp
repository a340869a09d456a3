#include "platform/damage.h"

#include <algorithm>
#include <cmath>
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

Rect intersection(const Rect& a, const Rect& b) {
    double l = std::max(a.left, b.left), t = std::max(a.top, b.top);
    double r = std::min(a.left + a.width, b.left + b.width);
    double btm = std::min(a.top + a.height, b.top + b.height);
    return r > l && btm > t ? Rect{l, t, r - l, btm - t} : Rect{};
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

Rect drawnBounds(const DisplayObject& node, const TextMeasure& measure, const PictureArea& area) {
    switch (node.kind()) {
        case DisplayKind::Picture:
            if (area) {
                if (std::optional<Rect> shows = area(static_cast<const Picture&>(node)))
                    return *shows;
            }
            return node.localBounds();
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
            all =
                unite(all, mapBounds(child->localTransform(), drawnBounds(*child, measure, area)));
    }
    return all;
}

Affine DamageTracker::placement(const DisplayObject& node) const {
    Affine transform = node.contentTransform();
    if (node.kind() == DisplayKind::Picture && placement_)
        return placement_(static_cast<const Picture&>(node), transform);
    return transform;
}

Rect DamageTracker::shownBounds(const DisplayObject& node) const {
    if (!node.isShownIn(root_))
        return {};
    Affine placed = placement(node);
    Rect box = mapBounds(placed, drawnBounds(node, measure_, area_));
    if (node.kind() != DisplayKind::Picture || !reach_ || (placed.b == 0 && placed.c == 0))
        return box;
    const auto& picture = static_cast<const Picture&>(node);
    std::optional<double> reach = reach_(picture);
    if (!reach)
        return box;
    Point centre = placed.map({picture.width.get() / 2, picture.height.get() / 2});
    double r = *reach * std::max(std::hypot(placed.a, placed.b), std::hypot(placed.c, placed.d));
    return intersection(box, {centre.x - r, centre.y - r, 2 * r, 2 * r});
}

namespace {

bool showsItself(const DisplayObject& node) {
    return node.isVisible && node.alpha > 0;
}

std::vector<const DisplayObject*> shownChildren(const Group& group, const DisplayObject* leaving) {
    std::vector<const DisplayObject*> shown;
    for (const DisplayPtr& child : group.children()) {
        if (child.get() != leaving && showsItself(*child))
            shown.push_back(child.get());
    }
    return shown;
}

std::size_t rankIn(const std::vector<const DisplayObject*>& order, const DisplayObject& node) {
    return static_cast<std::size_t>(std::find(order.begin(), order.end(), &node) - order.begin());
}

// Within a millionth of a point: the same pixels.
bool samePlace(const Affine& p, const Affine& q) {
    const double a[] = {p.a, p.b, p.c, p.d, p.tx, p.ty};
    const double b[] = {q.a, q.b, q.c, q.d, q.tx, q.ty};
    for (int i = 0; i < 6; ++i) {
        if (std::abs(a[i] - b[i]) > 1e-6)
            return false;
    }
    return true;
}

}  // namespace

bool DamageTracker::showsTheSame(const Look& was, const Look& now) {
    if (!was.shown || !now.shown)
        return was.shown == now.shown;  // still not shown: nothing to draw
    return now.parent == was.parent && now.rank == was.rank && now.width == was.width &&
           now.height == was.height && now.alpha == was.alpha && samePlace(now.placed, was.placed);
}

void DamageTracker::noteOrder(const DisplayObject& node, const DisplayObject* leaving) {
    Group* parent = node.parent_;
    if (!parent || parent->orderEpoch_ == epoch_)
        return;
    parent->orderEpoch_ = epoch_;
    orders_.push_back({parent, shownChildren(*parent, leaving), {}, false});
}

DamageTracker::Order* DamageTracker::orderOf(const Group* group) {
    // The newest first: a group made where a freed one was noted has its own order.
    for (auto it = orders_.rbegin(); it != orders_.rend(); ++it) {
        if (it->group == group)
            return &*it;
    }
    return nullptr;
}

std::optional<DamageTracker::Look> DamageTracker::lookOf(const DisplayObject& node, bool drawn) {
    // Shapes and texts change in ways a look does not hold (a fill, a text): they always count.
    if (node.kind() != DisplayKind::Picture && node.kind() != DisplayKind::Group)
        return std::nullopt;
    double width = 0, height = 0;
    if (node.kind() == DisplayKind::Picture) {
        const auto& picture = static_cast<const Picture&>(node);
        width = picture.width;
        height = picture.height;
    }
    const Group* parent = node.parent_;
    std::size_t rank = 0;
    if (parent) {
        Order* order = orderOf(parent);
        if (!order)
            return std::nullopt;
        if (!drawn && !order->nowFound) {
            order->now = shownChildren(*parent, nullptr);
            order->nowFound = true;
        }
        rank = rankIn(drawn ? order->drawn : order->now, node);
    }
    return Look{node.isShownIn(root_), placement(node), width, height, node.alpha, parent, rank};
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
    noteOrder(node);
    changed_.push_back({node.weak_from_this(), shownBounds(node), lookOf(node, true)});
}

void DamageTracker::noteInserted(DisplayObject& node) {
    ++revision_;
    noteOrder(node, &node);
    node.damageEpoch_ = epoch_;  // it was not drawn here: it has no old place
    changed_.push_back({node.weak_from_this(), {}, std::nullopt});
}

void DamageTracker::noteRemoving(DisplayObject& node) {
    ++revision_;
    noteOrder(node);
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

void DamageTracker::addUnlessHidden(const DisplayObject& node, const Rect& area, bool drawnBefore) {
    if (!isEmpty(area) && !(cover_ && hiddenOver(node, area, drawnBefore)))
        add(area);
}

bool DamageTracker::hiddenOver(const DisplayObject& node, const Rect& area, bool drawnBefore) {
    std::vector<const DisplayObject*> branches;  // the node, then each of its groups up to the root
    for (const DisplayObject* n = &node; n; n = n->parent_)
        branches.push_back(n);
    if (branches.back() != &root_)
        return false;
    // From the root down, as long as no group on the way changed or fades what it holds: a
    // picture in a changed group may have been drawn elsewhere.
    std::size_t steady = branches.size();
    while (steady > 1) {
        const DisplayObject& group = *branches[steady - 1];
        if (group.damageEpoch_ == epoch_ || !group.isVisible || group.alpha < 1)
            break;
        --steady;
    }
    // Through the siblings drawn after each branch, from the innermost steady group up.
    for (std::size_t i = steady - 1; i + 1 < branches.size(); ++i) {
        const DisplayObject* branch = branches[i];
        const Group& parent = static_cast<const Group&>(*branches[i + 1]);
        const std::vector<DisplayPtr>& children = parent.children();
        auto it = std::find_if(children.begin(), children.end(),
                               [branch](const DisplayPtr& c) { return c.get() == branch; });
        // Where the siblings were drawn changed since the last draw: only those drawn after the
        // branch then as well count for where it was drawn.
        const Order* order = parent.orderEpoch_ == epoch_ ? orderOf(&parent) : nullptr;
        if (drawnBefore && parent.orderEpoch_ == epoch_ && !order)
            return false;
        auto drawnAt = [order](const DisplayObject* n) {
            return std::find(order->drawn.begin(), order->drawn.end(), n) - order->drawn.begin();
        };
        for (it = it == children.end() ? it : std::next(it); it != children.end(); ++it) {
            if (drawnBefore && order && !(drawnAt(branch) < drawnAt(it->get())))
                continue;
            if (coversUnchanged(**it, area))
                return true;
        }
    }
    return false;
}

bool DamageTracker::coversUnchanged(const DisplayObject& subtree, const Rect& area) const {
    // Changed, or not wholly opaque: neither it nor what it holds drew the same pixels before.
    if (subtree.damageEpoch_ == epoch_ || !subtree.isVisible || subtree.alpha < 1)
        return false;
    if (subtree.kind() == DisplayKind::Group) {
        for (const DisplayPtr& child : static_cast<const Group&>(subtree).children()) {
            if (coversUnchanged(*child, area))
                return true;
        }
        return false;
    }
    if (subtree.kind() != DisplayKind::Picture || !subtree.isShownIn(root_))
        return false;
    // Only a picture whose box holds the area may hide it; the backend then looks at its pixels.
    Affine transform = subtree.contentTransform();
    Rect box = mapBounds(transform, subtree.localBounds());
    if (!(box.left <= area.left && box.top <= area.top &&
          area.left + area.width <= box.left + box.width &&
          area.top + area.height <= box.top + box.height))
        return false;
    return cover_(static_cast<const Picture&>(subtree), transform, area);
}

std::vector<Rect> DamageTracker::takeDamage() {
    sweep();
    for (const Noted& noted : changed_) {
        auto node = noted.node.lock();
        if (node && noted.look) {
            std::optional<Look> now = lookOf(*node, false);
            if (now && showsTheSame(*noted.look, *now))
                continue;
        }
        if (!node) {
            add(noted.drawn);
            continue;
        }
        addUnlessHidden(*node, noted.drawn, true);
        addUnlessHidden(*node, shownBounds(*node), false);
    }
    changed_.clear();
    orders_.clear();
    epoch_ = nextEpoch();
    return std::exchange(damage_, {});
}

}  // namespace dz
