#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace dz {

class Configuration;

// What the settings page may send, checked before anything is applied.

// The music volume: the whole text a finite decimal number, clamped to [0, 1]; absent for
// anything else (an empty text, "nan", "inf", trailing characters).
std::optional<double> parseMusicVolume(std::string_view text);

// The backgrounds the page offers: the first always, the second and third once unlocked. The
// configured background is accepted too, so that a page reloaded with the current settings
// re-applies a seasonal one.
bool isOfferedBackground(const std::string& name, const Configuration& configuration);

// A page URL that names a settings page ("configuration", an optional "_", up to two lower-case
// letters, any one character and "html"): the page reloaded with settings in its query.
bool isSettingsPageUrl(std::string_view url);

}  // namespace dz
