#pragma once

#include <cstddef>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace dz {

class Console;
class FileSystem;

// The persisted settings, shared by reference; fields are read and written directly.
// Stored as "vellomi.conf" in the documents folder, one "configuration.KEY=VALUE" line a field.
class Configuration {
  public:
    // Defaults; `confFilePath` is the file in the documents folder. Does not read the file.
    Configuration(FileSystem& files, Console& console);

    std::string head = "head_1";
    std::string tshirt = "tshirt_1";
    std::string trousers = "trousers_1";
    std::string arm_l = "arm_l_1";
    std::string arm_r = "arm_r_1";
    std::string leg_l = "leg_l_1";
    std::string leg_r = "leg_r_1";
    std::string sleeves = "sleeves_1";
    std::string sleeve_l = "sleeve_l_1";
    std::string sleeve_r = "sleeve_r_1";
    std::string background = "anim_background_01";
    bool soundfx = true;
    bool soundbg = true;
    double soundbgvol = 0.4;
    bool highlight_screenshot_button = true;
    bool background_2_unlocked = false;
    bool background_3_unlocked = false;
    bool intro_shown = false;
    bool christmas_season_special_shown = false;
    bool cny_season_special_shown = false;
    bool valentine_season_special_shown = false;
    double punch_banner_ad_last_show_date = 0;
    std::optional<std::string> uuid;
    std::string confFilePath;

    // Keys the file holds beyond the named fields, written back at every save.
    std::map<std::string, std::string> extraText;
    std::map<std::string, bool> extraBool;

    // Files beyond this size are not read past it: nothing the game writes comes near it.
    static constexpr std::size_t MAX_FILE_SIZE = 1 << 20;

    // True when the whole file was read; false when it cannot be opened, a line is broken (the
    // lines before it stay applied) or the file is longer than MAX_FILE_SIZE.
    bool loadConfiguration();
    // Crash-safe: the file is either the old or the new record, never half of one. After a load
    // that stopped before the end of the file, the file as it was is first kept beside it as
    // "vellomi.conf.unread" (the lines after the stop would be lost otherwise).
    void saveConfiguration();

    // The data file that holds `part` of `animation`: animation + "_" + the field's value +
    // ".data" when a field of that name has a value, else animation + "_" + part + ".data".
    std::string getConfiguration(const std::string& animation, const std::string& part) const;

    // Every field that a save writes, as (key, value in the file's form), named fields first and
    // then the extra keys in key order.
    std::vector<std::pair<std::string, std::string>> fields() const;

  private:
    void apply(std::string_view key, std::string_view value);

    FileSystem& files_;
    Console& console_;
    bool keepUnread_ = false;  // the last load stopped before the end of the file
};

}  // namespace dz
