#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "platform/display.h"

namespace dz {

// What changed on the screen of one display tree since it was last drawn: a revision that every
// change of a shown property, every insertion, removal and reordering counts, and the content
// areas to draw again, the old and the new bounds of each node that moved, appeared or vanished.
// A backend draws only those, and nothing while the revision stands still.
//
// Old bounds are taken when a node first changes after a draw (its parent's, if they change
// too, cover the drawn place of its children); new bounds when the damage is taken.
using TextMeasure = std::function<Rect(const TextShape&)>;

// What a node covers in its local points: a group, its shown children; a text as `measure` lays
// it out (its estimated box without one).
Rect drawnBounds(const DisplayObject& node, const TextMeasure& measure);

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
    // The area a node covers on the screen in content points (empty when it does not show).
    Rect shownBounds(const DisplayObject& node) const;

    // For the display tree: a node is about to change, was inserted, or is about to leave.
    void noteChange(DisplayObject& node);
    void noteInserted(DisplayObject& node);
    void noteRemoving(DisplayObject& node);

  private:
    void add(const Rect& r);
    void sweep(DisplayObject& node);

    Group& root_;
    std::uint64_t revision_ = 0;
    std::uint64_t epoch_;
    std::vector<Rect> damage_;
    std::vector<std::weak_ptr<DisplayObject>> changed_;
    TextMeasure measure_;
};

// Whether a rectangle covers no area.
inline bool isEmpty(const Rect& r) {
    return !(r.width > 0 && r.height > 0);
}
Rect unite(const Rect& a, const Rect& b);
bool intersects(const Rect& a, const Rect& b);

}  // namespace dz
