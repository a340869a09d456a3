/*
 * Shapes a tween's progress, handling both ends before the curves because the exponentials only
 * come near them: InExpo's formula gives 2^-10, not 0, at p = 0.
 */
#include "platform/easing.h"

#include <cmath>

namespace dz {

double ease(Easing curve, double p) {
    if (p <= 0)
        return 0;
    if (p >= 1)
        return 1;
    switch (curve) {
        case Easing::Linear:
            return p;
        case Easing::InExpo:
            return std::pow(2.0, 10 * (p - 1));
        case Easing::OutExpo:
            return 1 - std::pow(2.0, -10 * p);
        case Easing::InOutExpo:
            return p < 0.5 ? 0.5 * std::pow(2.0, 20 * p - 10)
                           : 1 - 0.5 * std::pow(2.0, -20 * p + 10);
    }
    return p;
}

}  // namespace dz
