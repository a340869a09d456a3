#include "character/character_trace.h"

#include <cstdio>

#include "anim/anim_timeline.h"
#include "platform/services.h"

namespace dz {

std::string traceNumber(double value) {
    if (value == 0)
        value = 0;  // no "-0"
    char text[32];
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

void traceAnimation(Trace& trace, const std::string& id, const Timeline& timeline) {
    trace.event("anim", id + " x=" + traceNumber(timeline.x) + " y=" + traceNumber(timeline.y) +
                            " mirror=" + traceNumber(timeline.group->xScale) +
                            " rot=" + traceNumber(timeline.getRotation()));
}

void traceHappiness(Trace& trace, double happiness) {
    trace.event("happiness", traceNumber(happiness));
}

}  // namespace dz
