/*
 * Writes the character's animation switches and world turns to the trace. Switches are queued
 * first and written by a zero-delay timer, so the caller can still move, mirror and turn the new
 * animation before its values are read. Turns and happiness values are written at once, so a
 * caller that needs the right order, such as the world rotation, has to flush the queue first.
 */
#include "character/character_trace.h"

#include <cmath>
#include <cstdio>
#include <utility>

#include "anim/anim_timeline.h"
#include "platform/platform.h"

namespace dz {

namespace {

// Degrees from 0 up to 360.
double normalAngle(double degrees) {
    // The remainder keeps the sign of the input, so -450 gives -90 and then 270, while 360 gives
    // 0.
    double a = std::fmod(degrees, 360);
    return a < 0 ? a + 360 : a;
}

}  // namespace

std::string traceNumber(double value) {
    if (value == 0)
        value = 0;  // no "-0"
    char text[32];
    // Ten significant digits hide rounding noise: 0.30000000000000004 is printed as 0.3.
    std::snprintf(text, sizeof text, "%.10g", value);
    return text;
}

CharacterTrace::CharacterTrace(Platform& platform)
    : engine_(platform.engine), trace_(platform.trace) {}

void CharacterTrace::switched(const std::string& id, const Timeline& timeline) {
    pending_.push_back({id, &timeline});
    // A timer due now runs when the event being handled is over, before the next frame.
    if (!flushTimer_.active())
        flushTimer_ = engine_.after(0, [this] { flush(); });
}

void CharacterTrace::flush() {
    flushTimer_.cancel();
    std::vector<Switch> switches = std::exchange(pending_, {});
    for (const Switch& s : switches) {
        const Timeline& t = *s.timeline;
        trace_.event("anim", s.id + " x=" + traceNumber(t.x) + " y=" + traceNumber(t.y) +
                                 " mirror=" + traceNumber(t.group->xScale) +
                                 " rot=" + traceNumber(normalAngle(t.group->rotation)));
    }
}

void CharacterTrace::worldTurned(const Timeline& shown) {
    trace_.event("turn", "world=" + traceNumber(shown.getRotation()) +
                             " rot=" + traceNumber(normalAngle(shown.group->rotation)));
}

void traceHappiness(Trace& trace, double happiness) {
    trace.event("happiness", traceNumber(happiness));
}

}  // namespace dz
