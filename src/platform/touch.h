#pragma once

#include <string_view>

namespace dz {

enum class TouchPhase { Began, Moved, Ended, Cancelled };

struct TouchEvent {
    int id = 0;           // finger id, stable from began to ended
    double x = 0, y = 0;  // content points
    TouchPhase phase = TouchPhase::Began;
    double xStart = 0, yStart = 0;  // where this finger went down
    double time = 0;                // ms since start
};

std::string_view touchPhaseName(TouchPhase phase);
bool parseTouchPhase(std::string_view text, TouchPhase& out);

}  // namespace dz
