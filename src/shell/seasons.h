#pragma once

#include <optional>
#include <string>

#include "base/configuration.h"
#include "platform/services.h"

namespace dz {

// A window of local dates with its own background, applied once per window.
struct Season {
    int year;  // 0: every year
    int month;
    int firstDay, lastDay;  // inclusive
    const char* background;
    bool Configuration::*flag;
};

// The season whose window holds `date`, testing Christmas, Valentine's day, then Chinese new year.
std::optional<Season> seasonAt(const LocalTime& date);

// Whether `date` lies in the window of a season whose background is `background` (the windows
// are tested as alternatives, so overlapping windows each count).
bool keepsSeasonalBackground(const LocalTime& date, const std::string& background);

// Puts the season's background in place the first time a start falls in its window, and clears
// every season's flag outside the windows. Saves whenever it changes the flags or background.
void applySeasonalBackground(Configuration& configuration, const LocalTime& today);

}  // namespace dz
