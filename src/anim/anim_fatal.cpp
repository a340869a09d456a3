/*
 * Prints the fatal message first, because the exit call may not return.
 */
#include "anim/anim_fatal.h"

#include "platform/platform.h"

namespace dz {

void animFatal(Platform& platform, const std::string& message) {
    platform.console.line("FATAL: " + message);
    platform.exitHandler.exit(-1);
}

}  // namespace dz
