/*
 * Switches the background once when a season begins, using a table of date windows and one stored
 * flag per season.
 */
#include "shell/seasons.h"

#include <array>

namespace dz {

namespace {

// Year 0 means every year, and both days are included. In February 2013 two windows overlap: on
// the 14th seasonAt gives the earlier entry, valentinesday, while keepsSeasonalBackground accepts
// either background.
constexpr std::array<Season, 3> SEASONS = {{
    {0, 12, 20, 31, "anim_background_christmas_01", &Configuration::christmas_season_special_shown},
    {0, 2, 13, 15, "anim_background_valentinesday", &Configuration::valentine_season_special_shown},
    {2013, 2, 10, 20, "anim_background_newyear", &Configuration::cny_season_special_shown},
}};

bool inWindow(const Season& s, const LocalTime& date) {
    return (s.year == 0 || s.year == date.year) && s.month == date.month &&
           date.day >= s.firstDay && date.day <= s.lastDay;
}

}  // namespace

std::optional<Season> seasonAt(const LocalTime& date) {
    for (const auto& season : SEASONS) {
        if (inWindow(season, date)) {
            return season;
        }
    }
    return std::nullopt;
}

bool keepsSeasonalBackground(const LocalTime& date, const std::string& background) {
    for (const auto& season : SEASONS) {
        if (inWindow(season, date) && background == season.background) {
            return true;
        }
    }
    return false;
}

void applySeasonalBackground(Configuration& configuration, const LocalTime& today) {
    auto season = seasonAt(today);
    if (season && configuration.*season->flag) {
        return;  // applied already: the player may have chosen another background since
    }
    // Clearing every flag, also on days outside all seasons, lets a season apply again next year.
    // The background itself stays as it is when no season is on.
    for (const auto& s : SEASONS) {
        configuration.*s.flag = false;
    }
    if (season) {
        configuration.background = season->background;
        configuration.*season->flag = true;
    }
    configuration.saveConfiguration();
}

}  // namespace dz
