#pragma once

#include <utility>

namespace dz {

class DisplayObject;

// Tells the tree of `node` that it is about to change (defined with the display tree).
void noteDisplayChange(DisplayObject& node);

// A property of a display node that shows on the screen. It reads as its value; assigning a
// different value first tells the node's tree, so a backend repaints only what changed.
template <typename T>
class Tracked {
  public:
    Tracked(DisplayObject& owner, T value) : owner_(&owner), value_(std::move(value)) {}
    Tracked(const Tracked&) = delete;

    operator const T&() const { return value_; }
    const T& get() const { return value_; }
    const T* operator->() const { return &value_; }

    Tracked& operator=(const T& v) {
        if (!(value_ == v)) {
            noteDisplayChange(*owner_);
            value_ = v;
        }
        return *this;
    }
    Tracked& operator=(const Tracked& other) { return *this = other.value_; }
    Tracked& operator+=(const T& d) { return *this = value_ + d; }
    Tracked& operator-=(const T& d) { return *this = value_ - d; }
    Tracked& operator*=(const T& d) { return *this = value_ * d; }

    // The value to change a part of in place (a fill's colour, a point of a line), at once: the
    // change is noted before it is made.
    T& change() {
        noteDisplayChange(*owner_);
        return value_;
    }

  private:
    DisplayObject* owner_;
    T value_;
};

}  // namespace dz
