#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

#include "platform/display.h"

namespace dz {

// What changed on the screen of one display tree since it was last drawn: a revision that every
// change of a shown property, every insertion, removal and reordering counts, and the content
// areas to draw again, the old and the new bounds of each node that moved, appeared or vanished.
// A backend draws only those, and nothing while the revision stands still.
//
// Old bounds are taken when a node first changes after a draw (its parent's, if they change
// too, cover the drawn place of its children); new bounds when the damage is taken. A picture or
// a group that then shows just as it was drawn (an animation's frame hidden and shown again, a
// layer brought to the front of hidden ones) needs no drawing.
using TextMeasure = std::function<Rect(const TextShape&)>;
// Where the backend draws a picture the tree places through `transform` (local to content
// points): a big turned picture may be drawn at a rounded angle, so that the steps within one
// rounding draw the same pixels.
using PicturePlacement = std::function<Affine(const Picture&, const Affine& transform)>;
// How far from its centre, in its own points, what shows of a picture reaches, when the backend
// knows it (a round light's circle): turned, it covers no more than the square about that circle.
using PictureReach = std::function<std::optional<double>(const Picture&)>;
// The part of a picture that shows, in its own points, when the backend knows it (the box of its
// pixels that are not wholly transparent): a title on a wide clear margin damages only its words.
using PictureArea = std::function<std::optional<Rect>(const Picture&)>;
// Whether `picture`, placed through `transform` (local to content points) at full opacity, hides
// all of `area` (content points) as the backend draws and repaints it.
using CoverTest = std::function<bool(const Picture&, const Affine& transform, const Rect& area)>;

// What a node covers in its local points: a group, its shown children; a text as `measure` lays
// it out (its estimated box without one); a picture what `area` says shows of it (its box
// without).
Rect drawnBounds(const DisplayObject& node, const TextMeasure& measure,
                 const PictureArea& area = {});

class DamageTracker {
  public:
    explicit DamageTracker(Group& root);
    ~DamageTracker();
    DamageTracker(const DamageTracker&) = delete;
    DamageTracker& operator=(const DamageTracker&) = delete;

    std::uint64_t revision() const { return revision_; }
    // Finds the fills, outlines, texts and points of shown nodes changed in place since the last
    // sweep and counts them as changes (a backend sweeps before it reads the revision).
    void sweep();
    // The areas in content points that need drawing since the last call (none: nothing shows
    // differently), and a new epoch for the next draw.
    std::vector<Rect> takeDamage();

    // Text is laid out by the backend; without this its estimated box counts.
    void setTextMeasure(TextMeasure measure) { measure_ = std::move(measure); }
    // Pictures are placed by the backend; without this where the tree places them.
    void setPicturePlacement(PicturePlacement placement) { placement_ = std::move(placement); }
    // Without this a turned picture covers the box of its turned rectangle.
    void setPictureReach(PictureReach reach) { reach_ = std::move(reach); }
    // Without this a picture covers its whole box.
    void setPictureArea(PictureArea area) { area_ = std::move(area); }
    // Changes that an unchanged opaque picture drawn over them hides (his breathing under a
    // dialog) need no drawing; without this every change is drawn.
    void setCoverTest(CoverTest test) { cover_ = std::move(test); }
    // The area a node covers on the screen in content points (empty when it does not show).
    Rect shownBounds(const DisplayObject& node) const;

    // For the display tree: a node is about to change, was inserted, or is about to leave.
    void noteChange(DisplayObject& node);
    void noteInserted(DisplayObject& node);
    void noteRemoving(DisplayObject& node);

  private:
    // How a picture or a group shows, compared for the same drawing: where it is placed, its
    // size, its own opacity, and its rank among the shown children of its parent.
    struct Look {
        bool shown;
        Affine placed;
        double width, height, alpha;
        const Group* parent;
        std::size_t rank;
    };
    // A node changed since the last draw: where it was drawn, and how it looked if it has a look.
    struct Noted {
        std::weak_ptr<DisplayObject> node;
        Rect drawn;
        std::optional<Look> look;
    };
    // The shown children of a group, in drawing order, as drawn and (found when the damage is
    // taken) as they are now.
    struct Order {
        const Group* group;
        std::vector<const DisplayObject*> drawn, now;
        bool nowFound = false;
    };

    void add(const Rect& r);
    // Adds the area where `node` is drawn now (`drawnBefore`: where it was drawn), unless an
    // unchanged picture drawn over it, then and now, hides all of it.
    void addUnlessHidden(const DisplayObject& node, const Rect& area, bool drawnBefore);
    bool hiddenOver(const DisplayObject& node, const Rect& area, bool drawnBefore);
    // A picture in `subtree`, shown and unchanged since the last draw, that hides all of `area`.
    bool coversUnchanged(const DisplayObject& subtree, const Rect& area) const;
    void sweep(DisplayObject& node);
    // Notes the drawn order of the children of the parent of `node` on the first change among
    // them since the last draw (`leaving` out: it was inserted just now).
    void noteOrder(const DisplayObject& node, const DisplayObject* leaving = nullptr);
    std::optional<Look> lookOf(const DisplayObject& node, bool drawn);
    static bool showsTheSame(const Look& was, const Look& now);
    Order* orderOf(const Group* group);
    Affine placement(const DisplayObject& node) const;

    Group& root_;
    std::uint64_t revision_ = 0;
    std::uint64_t epoch_;
    std::vector<Rect> damage_;
    std::vector<Noted> changed_;
    std::vector<Order> orders_;
    TextMeasure measure_;
    PicturePlacement placement_;
    PictureReach reach_;
    PictureArea area_;
    CoverTest cover_;
};

// Whether a rectangle covers no area.
inline bool isEmpty(const Rect& r) {
    return !(r.width > 0 && r.height > 0);
}
Rect unite(const Rect& a, const Rect& b);
bool intersects(const Rect& a, const Rect& b);

}  // namespace dz
