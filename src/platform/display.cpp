/*
 * Builds the display tree's geometry and edits its child lists. Insertion and removal both go
 * through Group, which keeps a child's parent_ and its place in children_ in step. Edits are
 * reported to the damage tracker found at the tree's root: before the change for a removal or
 * reorder, after linking for an insertion. Bounds are gathered upward from children to group,
 * while a hit test carries a content point down into local coordinates through the inverse
 * transform.
 */
#include "platform/display.h"

#include <algorithm>
#include <cstddef>

#include "platform/damage.h"

namespace dz {

void noteDisplayChange(DisplayObject& node) {
    if (DamageTracker* tracker = node.damageTracker())
        tracker->noteChange(node);
}

// Climbs to the root on each call, so the answer stays right when a node moves between trees. Only
// groups have tracker_, so the kind is checked before the cast; a detached shape is its own root
// and gives null.
DamageTracker* DisplayObject::damageTracker() const {
    const DisplayObject* top = this;
    while (top->parent_)
        top = top->parent_;
    return top->kind_ == DisplayKind::Group ? static_cast<const Group*>(top)->tracker_ : nullptr;
}

void DisplayObject::removeSelf() {
    if (parent_)
        parent_->remove(*this);
}

void DisplayObject::toFront() {
    if (parent_)
        parent_->moveToFront(*this);
}

void DisplayObject::toBack() {
    if (parent_)
        parent_->moveToBack(*this);
}

Affine DisplayObject::localTransform() const {
    // The rightmost factor applies first. With pivot (10, 0), position (100, 50), xScale 2 and no
    // rotation, local (15, 0) becomes (5, 0), then (10, 0), then (110, 50).
    return Affine::translation(x, y) * Affine::rotation(rotation) *
           Affine::scaling(xScale, yScale) * Affine::translation(-pivotX, -pivotY);
}

Affine DisplayObject::contentTransform() const {
    Affine m = localTransform();
    // Ancestors multiply on the left, so the outer transforms apply last. The root's own transform
    // is included.
    for (const Group* p = parent_; p; p = p->parent_)
        m = p->localTransform() * m;
    return m;
}

bool DisplayObject::isShownIn(const Group& root) const {
    const DisplayObject* node = this;
    while (node) {
        if (!node->isVisible || node->alpha <= 0)
            return false;
        // Compared after the visibility test, so a hidden root hides its whole tree.
        if (node == &root)
            return true;
        node = node->parent_;
    }
    return false;
}

bool DisplayObject::hitTest(Point content) const {
    bool ok = false;
    Affine inv = contentTransform().inverted(&ok);
    return ok && localBounds().contains(inv.map(content));
}

Group::~Group() {
    // Children held elsewhere outlive the group, and their raw parent_ would dangle.
    for (auto& c : children_)
        c->parent_ = nullptr;
}

void Group::insert(const DisplayPtr& child) {
    insert(children_.size(), child);
}

void Group::insert(std::size_t index, const DisplayPtr& child) {
    if (!child || child.get() == this)
        return;
    DisplayPtr keep = child;  // the old parent may hold the last reference
    // `child` may refer to a slot in the old parent's children_, which this erases, so only `keep`
    // is used below.
    if (child->parent_)
        child->parent_->remove(*child);
    // Clamped after the removal, which may have shortened this same list: with three children,
    // moving one of them to index 3 puts it at 2.
    index = std::min(index, children_.size());
    children_.insert(children_.begin() + static_cast<std::ptrdiff_t>(index), keep);
    keep->parent_ = this;
    if (DamageTracker* tracker = damageTracker())
        tracker->noteInserted(*keep);
}

void Group::remove(DisplayObject& child) {
    std::size_t i = indexOf(child);
    if (i == children_.size())
        return;
    DisplayPtr keep = children_[i];  // freed after the tree is consistent again
    // Told before the unlink, while the parent chain still leads to the place the child occupied.
    if (DamageTracker* tracker = damageTracker())
        tracker->noteRemoving(*keep);
    children_.erase(children_.begin() + static_cast<std::ptrdiff_t>(i));
    keep->parent_ = nullptr;
}

std::size_t Group::indexOf(const DisplayObject& child) const {
    for (std::size_t i = 0; i < children_.size(); ++i)
        if (children_[i].get() == &child)
            return i;
    return children_.size();
}

void Group::moveToFront(DisplayObject& child) {
    std::size_t i = indexOf(child);
    if (i == children_.size() || i + 1 == children_.size())
        return;
    noteDisplayChange(child);
    // Last is topmost. The others keep their order: moving B in A, B, C, D gives A, C, D, B.
    std::rotate(children_.begin() + static_cast<std::ptrdiff_t>(i),
                children_.begin() + static_cast<std::ptrdiff_t>(i) + 1, children_.end());
}

void Group::moveToBack(DisplayObject& child) {
    std::size_t i = indexOf(child);
    if (i == children_.size() || i == 0)
        return;
    noteDisplayChange(child);
    // Only the part up to the child turns: moving C in A, B, C, D gives C, A, B, D.
    std::rotate(children_.begin(), children_.begin() + static_cast<std::ptrdiff_t>(i),
                children_.begin() + static_cast<std::ptrdiff_t>(i) + 1);
}

Rect Group::localBounds() const {
    bool any = false;
    double l = 0, t = 0, r = 0, b = 0;
    for (const auto& c : children_) {
        if (!c->isVisible)
            continue;
        Rect cb = c->localBounds();
        Affine m = c->localTransform();
        // Rotation can make any corner the outermost, so all four are mapped. A 10 by 20 child
        // turned 90 degrees about its origin spans x -20 to 0 and y 0 to 10.
        Point corners[4] = {m.map({cb.left, cb.top}), m.map({cb.left + cb.width, cb.top}),
                            m.map({cb.left, cb.top + cb.height}),
                            m.map({cb.left + cb.width, cb.top + cb.height})};
        for (const Point& p : corners) {
            // The first corner sets the extents; starting from 0 would pull the group's origin
            // into the box.
            if (!any) {
                l = r = p.x;
                t = b = p.y;
                any = true;
            }
            l = std::min(l, p.x);
            r = std::max(r, p.x);
            t = std::min(t, p.y);
            b = std::max(b, p.y);
        }
    }
    return {l, t, r - l, b - t};
}

// The content point is passed on unchanged, because each shape inverts its whole chain of
// transforms itself.
bool Group::hitTest(Point content) const {
    for (const auto& c : children_)
        if (c->isVisible && c->alpha > 0 && c->hitTest(content))
            return true;
    return false;
}

bool CircleShape::hitTest(Point content) const {
    bool ok = false;
    Point p = contentTransform().inverted(&ok).map(content);
    return ok && p.x * p.x + p.y * p.y <= radius * radius;
}

Rect LineShape::localBounds() const {
    const std::vector<Point>& pts = points;
    if (pts.empty())
        return {};
    double l = pts[0].x, r = l, t = pts[0].y, b = t;
    for (const Point& p : pts) {
        l = std::min(l, p.x);
        r = std::max(r, p.x);
        t = std::min(t, p.y);
        b = std::max(b, p.y);
    }
    // Half the stroke lies on each side of the path: (0, 0) to (10, 0) at width 4 gives a box at
    // (-2, -2), 14 by 4.
    double h = stroke->width / 2;
    return {l - h, t - h, r - l + 2 * h, b - t + 2 * h};
}

Rect TextShape::localBounds() const {
    // Average glyph advance of the game's faces is a little over half the size.
    double w = width > 0 ? width : 0.55 * fontSize * static_cast<double>(text->size());
    return {0, 0, w, fontSize * 1.25};
}

std::shared_ptr<Group> newGroup() {
    return std::make_shared<Group>();
}

std::shared_ptr<Group> newGroup(Group& parent) {
    auto g = newGroup();
    parent.insert(g);
    return g;
}

std::shared_ptr<RectShape> newRect(Group& parent, double left, double top, double w, double h) {
    auto r = std::make_shared<RectShape>(w, h);
    // Set while the node is detached, so the tracker first meets it at its final place.
    r->setPosition(left, top);
    parent.insert(r);
    return r;
}

std::shared_ptr<RoundedRectShape> newRoundedRect(Group& parent, double left, double top, double w,
                                                 double h, double radius) {
    auto r = std::make_shared<RoundedRectShape>(w, h, radius);
    r->setPosition(left, top);
    parent.insert(r);
    return r;
}

std::shared_ptr<CircleShape> newCircle(Group& parent, double cx, double cy, double r) {
    auto c = std::make_shared<CircleShape>(r);
    c->setPosition(cx, cy);
    parent.insert(c);
    return c;
}

std::shared_ptr<LineShape> newLine(Group& parent, std::vector<Point> points, Stroke stroke) {
    auto l = std::make_shared<LineShape>(std::move(points));
    l->stroke = stroke;
    parent.insert(l);
    return l;
}

std::shared_ptr<TextShape> newText(Group& parent, const std::string& text, double left, double top,
                                   double fontSize) {
    auto t = std::make_shared<TextShape>(text, fontSize);
    t->setPosition(left, top);
    parent.insert(t);
    return t;
}

}  // namespace dz
