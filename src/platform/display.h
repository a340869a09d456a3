#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/color.h"
#include "platform/geometry.h"
#include "platform/listener_list.h"
#include "platform/touch.h"
#include "platform/tracked.h"

namespace dz {

class DamageTracker;
class Group;

enum class DisplayKind { Group, Picture, Rect, RoundedRect, Circle, Line, Text };

// A node of the display tree. Nodes are shared: a group holds its children, and the objects of
// the game keep the nodes they made (a timeline its group, a layer its pictures); a tween or a
// touch focus only watches a node weakly. Removing a node from its group ends its display; it is
// freed when its last holder lets it go.
//
// Placement: the local point (pivotX, pivotY) of the node sits at (x, y) in its parent, and the
// node is scaled by (xScale, yScale) and turned by `rotation` degrees (clockwise) about it.
//
// Every property that shows is `Tracked`: changing it tells the tree's damage tracker, if its
// root has one, which part of the screen to draw again.
class DisplayObject : public std::enable_shared_from_this<DisplayObject> {
  public:
    explicit DisplayObject(DisplayKind kind) : kind_(kind) {}
    virtual ~DisplayObject() = default;
    DisplayObject(const DisplayObject&) = delete;
    DisplayObject& operator=(const DisplayObject&) = delete;

    DisplayKind kind() const { return kind_; }

    Tracked<double> x{*this, 0}, y{*this, 0};
    Tracked<double> pivotX{*this, 0}, pivotY{*this, 0};
    Tracked<double> rotation{*this, 0};
    Tracked<double> xScale{*this, 1}, yScale{*this, 1};
    Tracked<double> alpha{*this, 1};  // 0 to 1
    Tracked<bool> isVisible{*this, true};

    Group* parent() const { return parent_; }
    void removeSelf();
    void toFront();
    void toBack();

    void setPosition(double px, double py) {
        x = px;
        y = py;
    }

    Affine localTransform() const;
    Affine contentTransform() const;  // local to content coordinates
    // Shown: visible with non-zero opacity here and in every ancestor, and attached to `root`.
    bool isShownIn(const Group& root) const;

    // Untransformed extent in local coordinates (a group: the union of its shown children).
    virtual Rect localBounds() const = 0;
    // Whether a content point falls on this node (a group: on any of its shown children).
    virtual bool hitTest(Point content) const;

    // Per-object touch listeners; the engine routes a touch to the topmost node under it that has
    // listeners, or to the node that holds the finger's focus. A listener returns true when it
    // handled the event.
    Subscription addTouchListener(std::function<bool(const TouchEvent&)> listener) {
        return touchListeners_.add(std::move(listener));
    }
    bool hasTouchListeners() const { return !touchListeners_.empty(); }
    bool dispatchTouch(const TouchEvent& e) { return touchListeners_.dispatch(e); }

    // The damage tracker of the tree this node is in, if its root has one.
    DamageTracker* damageTracker() const;

  protected:
    // For the tracker, over the structured properties (fills, outlines, texts, points), which may
    // be changed in place: whether any was since last seen; exchanging them with the values last
    // seen; taking them as seen.
    virtual bool changedInPlace() const { return false; }
    virtual void swapSeen() {}
    virtual void settle() {}
    template <typename... P>
    static bool anyChanged(const P&... p) {
        return (p.changedInPlace() || ...);
    }

  private:
    friend class Group;
    friend class DamageTracker;
    DisplayKind kind_;
    Group* parent_ = nullptr;
    std::uint64_t damageEpoch_ = 0;  // the tracker's epoch in which its old bounds were noted
    ListenerList<bool(const TouchEvent&)> touchListeners_;
};

using DisplayPtr = std::shared_ptr<DisplayObject>;

class Group : public DisplayObject {
  public:
    Group() : DisplayObject(DisplayKind::Group) {}
    ~Group() override;

    // Appends on top (or at `index` from the bottom); a node that had another parent leaves it.
    void insert(const DisplayPtr& child);
    void insert(std::size_t index, const DisplayPtr& child);
    void remove(DisplayObject& child);

    std::size_t numChildren() const { return children_.size(); }
    DisplayObject& child(std::size_t i) const { return *children_[i]; }
    const std::vector<DisplayPtr>& children() const { return children_; }
    std::size_t indexOf(const DisplayObject& child) const;

    void moveToFront(DisplayObject& child);
    void moveToBack(DisplayObject& child);

    Rect localBounds() const override;
    bool hitTest(Point content) const override;

  private:
    friend class DamageTracker;
    friend class DisplayObject;
    std::vector<DisplayPtr> children_;
    DamageTracker* tracker_ = nullptr;  // set on a root by its tracker
    std::uint64_t orderEpoch_ = 0;  // the tracker's epoch in which its children's order was noted
};

// Nodes with a box: rectangles, rounded rectangles and pictures, with their top-left corner at
// the local origin. `width` is tweenable.
class BoxObject : public DisplayObject {
  public:
    BoxObject(DisplayKind kind, double w, double h)
        : DisplayObject(kind), width(*this, w), height(*this, h) {}
    Tracked<double> width, height;
    Rect localBounds() const override { return {0, 0, width, height}; }
};

// A node filled and outlined; both may be changed in place.
template <typename Base>
class Filled : public Base {
  public:
    using Base::Base;
    Tracked<Fill> fill{*this, {}};
    Tracked<Stroke> stroke{*this, {}};

  protected:
    bool changedInPlace() const override { return Base::anyChanged(fill, stroke); }
    void swapSeen() override {
        fill.swapSeen();
        stroke.swapSeen();
    }
    void settle() override {
        fill.settle();
        stroke.settle();
    }
};

class RectShape : public Filled<BoxObject> {
  public:
    RectShape(double w, double h) : Filled(DisplayKind::Rect, w, h) {}
};

class RoundedRectShape : public Filled<BoxObject> {
  public:
    RoundedRectShape(double w, double h, double radius)
        : Filled(DisplayKind::RoundedRect, w, h), cornerRadius(*this, radius) {}
    Tracked<double> cornerRadius;
};

// A decoded picture is the backend's business; the tree only names it and knows its size.
// `handle` is the backend's cached decode (empty in headless runs).
class Picture : public BoxObject {
  public:
    Picture(std::string path, Size natural, std::shared_ptr<const void> handle = {})
        : BoxObject(DisplayKind::Picture, natural.width, natural.height),
          path_(std::move(path)),
          natural_(natural),
          handle_(std::move(handle)) {}
    const std::string& path() const { return path_; }
    Size naturalSize() const { return natural_; }
    const std::shared_ptr<const void>& handle() const { return handle_; }

  private:
    std::string path_;
    Size natural_;
    std::shared_ptr<const void> handle_;
};

// Centred on its local origin.
class CircleShape : public Filled<DisplayObject> {
  public:
    explicit CircleShape(double r) : Filled(DisplayKind::Circle), radius(*this, r) {}
    Tracked<double> radius;
    Rect localBounds() const override { return {-radius, -radius, 2 * radius, 2 * radius}; }
    bool hitTest(Point content) const override;
};

class LineShape : public DisplayObject {
  public:
    explicit LineShape(std::vector<Point> pts)
        : DisplayObject(DisplayKind::Line), points(*this, std::move(pts)) {}
    Tracked<std::vector<Point>> points;
    Tracked<Stroke> stroke{*this, Stroke{{0, 0, 0, 255}, 1}};
    Rect localBounds() const override;

  protected:
    bool changedInPlace() const override { return anyChanged(points, stroke); }
    void swapSeen() override {
        points.swapSeen();
        stroke.swapSeen();
    }
    void settle() override {
        points.settle();
        stroke.settle();
    }
};

enum class TextAlign { Left, Center, Right };

// Anchored at its top-left corner; `width` 0 is one line, otherwise the text wraps at it.
class TextShape : public DisplayObject {
  public:
    TextShape(std::string t, double size)
        : DisplayObject(DisplayKind::Text), text(*this, std::move(t)), fontSize(*this, size) {}
    Tracked<std::string> text;
    Tracked<double> fontSize;
    Tracked<std::string> font{*this, {}};  // empty: the backend's default face
    Tracked<bool> bold{*this, false};
    Tracked<Color> color{*this, Color{0, 0, 0, 255}};
    Tracked<TextAlign> align{*this, TextAlign::Left};
    Tracked<double> width{*this, 0};
    // An estimate for layout and hit tests; backends measure exactly when they draw.
    Rect localBounds() const override;

  protected:
    bool changedInPlace() const override { return anyChanged(text, font, color); }
    void swapSeen() override {
        text.swapSeen();
        font.swapSeen();
        color.swapSeen();
    }
    void settle() override {
        text.settle();
        font.settle();
        color.settle();
    }
};

// Factories: `newX` makes a detached node; `newX(parent, ...)` also inserts it on top of parent.
std::shared_ptr<Group> newGroup();
std::shared_ptr<Group> newGroup(Group& parent);
std::shared_ptr<RectShape> newRect(Group& parent, double left, double top, double w, double h);
std::shared_ptr<RoundedRectShape> newRoundedRect(Group& parent, double left, double top, double w,
                                                 double h, double radius);
std::shared_ptr<CircleShape> newCircle(Group& parent, double cx, double cy, double r);
std::shared_ptr<LineShape> newLine(Group& parent, std::vector<Point> points, Stroke stroke);
std::shared_ptr<TextShape> newText(Group& parent, const std::string& text, double left, double top,
                                   double fontSize);

}  // namespace dz
