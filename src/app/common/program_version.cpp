/*
 * Joins the program's name and APP_VERSION with one space.
 */
#include "app/common/program_version.h"

#include "base/globals.h"

namespace dz::app {

std::string versionLine(std::string_view program) {
    return std::string(program) + " " + APP_VERSION;
}

}  // namespace dz::app
