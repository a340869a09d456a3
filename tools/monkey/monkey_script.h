#pragma once

#include <cstdint>
#include <ostream>
#include <vector>

namespace dz::monkey {

// What the checker needs to know of a script: for each of its dumps, in order, whether it ends
// a minute of quiet (no finger down, nothing since the dump before but the phone at rest
// upright).
struct ScriptPlan {
    std::vector<bool> quietEnds;
    double playedMs = 0;  // the virtual time the waits and holds of the script add up to
};

// Writes a runner script of `events` random inputs, the same for the same seed: touches of up
// to ten fingers inside and outside the content (now and then one the platform would never send),
// taps, swipes, accelerometer samples and holds with extreme values among them, suspends and
// resumes, low-memory warnings and waits, with a dump every so often and a minute of quiet now
// and then. It starts the game first (through the intro on a first start).
ScriptPlan writeMonkeyScript(std::ostream& out, std::uint32_t seed, long long events);

}  // namespace dz::monkey
