/*
 * Builds the language-to-folder table once, on first call, and shares it afterwards.
 */
#include "base/globals.h"

namespace dz {

const std::map<std::string, std::string>& LOCALIZATION_DIRS() {
    static const std::map<std::string, std::string> dirs = {
        {"en", "en"}, {"it", "it"}, {"jp", "jp"}, {"zh", "zh"}};
    return dirs;
}

}  // namespace dz
