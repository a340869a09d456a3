#pragma once

#include <type_traits>
#include <utility>

namespace dz {

class DisplayObject;

// Tells the tree of `node` that it is about to change (defined with the display tree).
void noteDisplayChange(DisplayObject& node);

// A property of a display node that shows on the screen. It reads and is written as its value
// (`node.x = 3`, `node.alpha -= 0.1`, `double a = node.alpha`, `node.isVisible = false`);
// assigning a different value first tells the node's tree, so a backend repaints only what
// changed. A copy (`auto v = node.x`) is a plain value that tells no one.
template <typename T, bool = std::is_class_v<T>, bool = std::is_floating_point_v<T>>
class Tracked {
  public:
    Tracked(DisplayObject& owner, T value) : owner_(&owner), value_(std::move(value)) {}
    Tracked(const Tracked& other) : owner_(nullptr), value_(other.value_) {}

    operator const T&() const { return value_; }
    const T& get() const { return value_; }

    Tracked& operator=(const T& v) {
        if (!(value_ == v)) {
            if (owner_)
                noteDisplayChange(*owner_);
            value_ = v;
        }
        return *this;
    }
    Tracked& operator=(const Tracked& other) { return *this = other.value_; }

  private:
    DisplayObject* owner_;
    T value_;
};

template <typename U>
concept TrackedNumber = std::is_arithmetic_v<U>;

#define DZ_TRACKED_OPERATOR(op)                                   \
    template <TrackedNumber U>                                    \
    friend auto operator op(const Tracked& a, const U& b) {       \
        return a.value_ op b;                                     \
    }                                                             \
    template <TrackedNumber U>                                    \
    friend auto operator op(const U& a, const Tracked& b) {       \
        return a op b.value_;                                     \
    }                                                             \
    friend auto operator op(const Tracked& a, const Tracked& b) { \
        return a.value_ op b.value_;                              \
    }

// A number (a place, a scale, an opacity). It converts by itself only to its own type, so that
// in `shown ? node.alpha : 0` the literal becomes a number of that type, as it would with a plain
// field; other conversions are spelled (`static_cast<int>(node.x)`).
template <typename T>
class Tracked<T, false, true> {
  public:
    Tracked(DisplayObject& owner, T value) : owner_(&owner), value_(value) {}
    Tracked(const Tracked& other) : owner_(nullptr), value_(other.value_) {}
    template <TrackedNumber U>
    requires(!std::is_same_v<U, T>) Tracked(U value)
        : owner_(nullptr), value_(static_cast<T>(value)) {}

    template <typename U>
    requires std::is_same_v<U, T>
    operator U() const { return value_; }
    template <typename U>
    requires((std::is_arithmetic_v<U> || std::is_enum_v<U>)&&!std::is_same_v<U, T>) explicit
    operator U() const {
        return static_cast<U>(value_);
    }
    T get() const { return value_; }

    Tracked& operator=(const T& v) {
        if (value_ != v) {
            if (owner_)
                noteDisplayChange(*owner_);
            value_ = v;
        }
        return *this;
    }
    Tracked& operator=(const Tracked& other) { return *this = other.value_; }
    template <TrackedNumber U>
    Tracked& operator+=(const U& d) {
        return *this = static_cast<T>(value_ + d);
    }
    template <TrackedNumber U>
    Tracked& operator-=(const U& d) {
        return *this = static_cast<T>(value_ - d);
    }
    template <TrackedNumber U>
    Tracked& operator*=(const U& d) {
        return *this = static_cast<T>(value_ * d);
    }
    template <TrackedNumber U>
    Tracked& operator/=(const U& d) {
        return *this = static_cast<T>(value_ / d);
    }
    Tracked& operator++() { return *this += 1; }
    Tracked& operator--() { return *this -= 1; }
    T operator++(int) {
        T old = value_;
        *this += 1;
        return old;
    }
    T operator--(int) {
        T old = value_;
        *this -= 1;
        return old;
    }

    DZ_TRACKED_OPERATOR(+)
    DZ_TRACKED_OPERATOR(-)
    DZ_TRACKED_OPERATOR(*)
    DZ_TRACKED_OPERATOR(/)
    DZ_TRACKED_OPERATOR(<)
    DZ_TRACKED_OPERATOR(>)
    DZ_TRACKED_OPERATOR(<=)
    DZ_TRACKED_OPERATOR(>=)
    DZ_TRACKED_OPERATOR(==)
    DZ_TRACKED_OPERATOR(!=)
    friend T operator-(const Tracked& a) { return -a.value_; }
    friend T operator+(const Tracked& a) { return a.value_; }
    bool operator!() const { return !value_; }

  private:
    DisplayObject* owner_;
    T value_;
};

#undef DZ_TRACKED_OPERATOR

// A property that is a structure, a string or a list: it is one, so its parts are read and
// written in place as usual (`rect.fill.color.r = 7`, `line.points[1].y = 2`). Assigning a whole
// value tells the tree at once; a change made in place is found by the tree's tracker when it
// next compares the property with the value it last saw (`sweep`).
template <typename T>
class Tracked<T, true, false> : public T {
  public:
    Tracked(DisplayObject& owner, T value) : T(value), owner_(&owner), seen_(std::move(value)) {}
    Tracked(const Tracked& other) : T(other.get()), owner_(nullptr), seen_(other.get()) {}

    const T& get() const { return *this; }
    const T* operator->() const { return this; }

    Tracked& operator=(const T& v) {
        if (!(get() == v)) {
            if (owner_)
                noteDisplayChange(*owner_);
            T::operator=(v);
        }
        seen_ = v;
        return *this;
    }
    Tracked& operator=(const Tracked& other) { return *this = other.get(); }
    // Anything the value itself takes (a text from a literal).
    template <typename U>
    requires(!std::is_same_v<std::remove_cvref_t<U>, T> &&
             !std::is_same_v<std::remove_cvref_t<U>, Tracked> &&
             std::is_assignable_v<T&, U&&>) Tracked&
    operator=(U&& u) {
        T v = get();
        v = std::forward<U>(u);
        return *this = v;
    }

    // The value to change a part of in place, with the change noted before it is made.
    T& change() {
        if (owner_)
            noteDisplayChange(*owner_);
        return *this;
    }

    // For the tracker: whether the value differs from the one last seen; `swapSeen` exchanges
    // them (to measure the node as it was drawn), `settle` takes the value as seen.
    bool changedInPlace() const { return !(get() == seen_); }
    void swapSeen() { std::swap(static_cast<T&>(*this), seen_); }
    void settle() { seen_ = get(); }

  private:
    DisplayObject* owner_;
    T seen_;
};

}  // namespace dz
