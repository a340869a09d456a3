#pragma once

#include <functional>

namespace dz::qt {

// How a backend part runs game code that the event loop brings it (a dialog's answer, a page's
// navigation): handed to the window, which runs it as its own input. Empty: run at once.
using Delivery = std::function<void(const std::function<void()>& call)>;

inline void deliverWith(const Delivery& delivery, const std::function<void()>& call) {
    if (delivery)
        delivery(call);
    else
        call();
}

}  // namespace dz::qt
