#pragma once

#include <string>

namespace dz {

class Dezevod;
class Timeline;
class Trace;

// Observation points of the character for the headless runner's trace.
void traceAnimation(Trace& trace, const std::string& id, const Timeline& timeline);
void traceHappiness(Trace& trace, double happiness);
// A number as the trace and the dump print it: shortest form, no trailing zeros.
std::string traceNumber(double value);

}  // namespace dz
