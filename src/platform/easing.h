#pragma once

#include <string_view>

namespace dz {

enum class Easing { Linear, InExpo, OutExpo, InOutExpo };

// Maps progress 0..1 to eased progress; 0 and 1 map to themselves exactly.
double ease(Easing curve, double progress);

}  // namespace dz
