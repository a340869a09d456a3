#pragma once

#include <functional>
#include <optional>

#include "platform/easing.h"

namespace dz {

// A property tween of one display node. Unset targets are left alone. `onStart` runs on the
// first step after the delay, `onComplete` once the end values are set.
struct TweenSpec {
    double time = 500;  // ms
    double delay = 0;   // ms
    Easing easing = Easing::Linear;
    std::optional<double> alpha{}, x{}, y{}, xScale{}, yScale{}, width{};
    std::function<void()> onStart{};
    std::function<void()> onComplete{};
};

}  // namespace dz
