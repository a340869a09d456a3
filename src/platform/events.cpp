/*
 * Turns touch phases and system events into fixed text names, and reads a touch phase back from
 * its name. Parsing compares against the naming function's own output, so a spelling lives in one
 * place.
 */
#include "platform/system_event.h"
#include "platform/touch.h"

namespace dz {

std::string_view touchPhaseName(TouchPhase phase) {
    switch (phase) {
        case TouchPhase::Began:
            return "began";
        case TouchPhase::Moved:
            return "moved";
        case TouchPhase::Ended:
            return "ended";
        case TouchPhase::Cancelled:
            return "cancelled";
    }
    // Reached only by a value outside the named phases.
    return "began";
}

// The match is exact, including case; on false, `out` keeps its earlier value.
bool parseTouchPhase(std::string_view text, TouchPhase& out) {
    for (TouchPhase p :
         {TouchPhase::Began, TouchPhase::Moved, TouchPhase::Ended, TouchPhase::Cancelled}) {
        if (touchPhaseName(p) == text) {
            out = p;
            return true;
        }
    }
    return false;
}

std::string_view systemEventName(SystemEvent e) {
    switch (e) {
        case SystemEvent::ApplicationStart:
            return "applicationStart";
        case SystemEvent::ApplicationSuspend:
            return "applicationSuspend";
        case SystemEvent::ApplicationResume:
            return "applicationResume";
        case SystemEvent::ApplicationExit:
            return "applicationExit";
    }
    return "applicationStart";
}

}  // namespace dz
