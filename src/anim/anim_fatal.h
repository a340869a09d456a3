#pragma once

#include <string>

namespace dz {

struct Platform;

// A broken invariant of the animation data: "FATAL: " + message on the console, then the program
// ends with status -1 through the platform's exit handler. Callers return at once afterwards, so
// an exit handler that only records the call (tests, fuzzing) leaves nothing half-done in use.
void animFatal(Platform& platform, const std::string& message);

}  // namespace dz
