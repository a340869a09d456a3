#pragma once

#include <string_view>

namespace dz {

enum class SystemEvent { ApplicationStart, ApplicationSuspend, ApplicationResume, ApplicationExit };

// "applicationStart", "applicationSuspend", "applicationResume", "applicationExit".
std::string_view systemEventName(SystemEvent e);

}  // namespace dz
