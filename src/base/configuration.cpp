/*
 * Reads the settings file into the fields of a shared object and writes them back as text. One
 * table ties each key to a member, and loading, saving and lookup by name all go through it. A
 * load scans line by line and hands each pair to apply(), which puts unknown keys into two extra
 * maps so that a save can write them again. A load that stops early sets keepUnread_, and the next
 * save then puts the old file aside before it replaces it.
 */
#include "base/configuration.h"

#include <fstream>
#include <string_view>
#include <variant>

#include "base/config_line.h"
#include "platform/files.h"
#include "platform/services.h"

namespace dz {

namespace {

constexpr const char* CONF_FILE_NAME = "vellomi.conf";
constexpr const char* UNREAD_FILE_NAME = "vellomi.conf.unread";
// Written by a save only: the reader does not check it, since the key scan stops at its dot.
constexpr std::string_view LINE_PREFIX = "configuration.";

using Member = std::variant<std::string Configuration::*, bool Configuration::*,
                            double Configuration::*, std::optional<std::string> Configuration::*>;

// The member pointer's type decides how a value is parsed and printed, so a new setting needs a
// member and a row in the table. The name of a bool row must also satisfy isBooleanConfigKey(), or
// apply() would file its value under extraText and leave the field unchanged.
struct NamedField {
    std::string_view name;
    Member member;
};

// The named fields, in the order a save writes them.
const NamedField NAMED_FIELDS[] = {
    {"head", &Configuration::head},
    {"tshirt", &Configuration::tshirt},
    {"trousers", &Configuration::trousers},
    {"arm_l", &Configuration::arm_l},
    {"arm_r", &Configuration::arm_r},
    {"leg_l", &Configuration::leg_l},
    {"leg_r", &Configuration::leg_r},
    {"sleeves", &Configuration::sleeves},
    {"sleeve_l", &Configuration::sleeve_l},
    {"sleeve_r", &Configuration::sleeve_r},
    {"background", &Configuration::background},
    {"soundfx", &Configuration::soundfx},
    {"soundbg", &Configuration::soundbg},
    {"soundbgvol", &Configuration::soundbgvol},
    {"highlight_screenshot_button", &Configuration::highlight_screenshot_button},
    {"background_2_unlocked", &Configuration::background_2_unlocked},
    {"background_3_unlocked", &Configuration::background_3_unlocked},
    {"intro_shown", &Configuration::intro_shown},
    {"christmas_season_special_shown", &Configuration::christmas_season_special_shown},
    {"cny_season_special_shown", &Configuration::cny_season_special_shown},
    {"valentine_season_special_shown", &Configuration::valentine_season_special_shown},
    {"punch_banner_ad_last_show_date", &Configuration::punch_banner_ad_last_show_date},
    {"uuid", &Configuration::uuid},
};

const NamedField* findNamedField(std::string_view name) {
    for (const auto& field : NAMED_FIELDS) {
        if (field.name == name) {
            return &field;
        }
    }
    return nullptr;
}

const char* formatBool(bool value) {
    return value ? "true" : "false";
}

// The field's value in the file's form; nothing for a field without a value.
std::optional<std::string> formatField(const Configuration& conf, const Member& member) {
    struct Visitor {
        const Configuration& conf;
        std::optional<std::string> operator()(std::string Configuration::*m) const {
            return conf.*m;
        }
        std::optional<std::string> operator()(bool Configuration::*m) const {
            return formatBool(conf.*m);
        }
        std::optional<std::string> operator()(double Configuration::*m) const {
            return formatConfigNumber(conf.*m);
        }
        // An optional without a value passes through as nothing, so fields() leaves out its line.
        std::optional<std::string> operator()(std::optional<std::string> Configuration::*m) const {
            return conf.*m;
        }
    };
    return std::visit(Visitor{conf}, member);
}

}  // namespace

// confFilePath is declared before files_ and so is initialised first; it has to use the parameter,
// as the reference member is not bound yet.
Configuration::Configuration(FileSystem& files, Console& console)
    : confFilePath(files.documentPath(CONF_FILE_NAME)), files_(files), console_(console) {}

// The key alone decides whether a value is a boolean, before the table's type is looked at. A key
// that comes twice in the file ends up with its later value, except where that value is no number
// for a numeric field.
void Configuration::apply(std::string_view key, std::string_view value) {
    const NamedField* named = findNamedField(key);
    if (isBooleanConfigKey(key)) {
        // Just the exact word "true" sets a flag; "1" or "yes" clears it.
        bool flag = value == "true";
        if (named && std::holds_alternative<bool Configuration::*>(named->member)) {
            this->*std::get<bool Configuration::*>(named->member) = flag;
        } else {
            // A flag without a field of its own, such as "background_4_unlocked", is kept here for
            // the next save.
            extraBool[std::string(key)] = flag;
        }
        return;
    }
    if (named && std::holds_alternative<double Configuration::*>(named->member)) {
        // A value that is no number (0.4.5) keeps the field's previous number.
        if (auto number = parseConfigNumber(value)) {
            this->*std::get<double Configuration::*>(named->member) = *number;
        }
        // Returns even when the number was refused: falling through would store the key in
        // extraText too, and a save would write it twice.
        return;
    }
    if (named && std::holds_alternative<std::string Configuration::*>(named->member)) {
        this->*std::get<std::string Configuration::*>(named->member) = std::string(value);
    } else if (named &&
               std::holds_alternative<std::optional<std::string> Configuration::*>(named->member)) {
        this->*std::get<std::optional<std::string> Configuration::*>(named->member) =
            std::string(value);
    } else {
        extraText[std::string(key)] = std::string(value);
    }
}

// Applies the file on top of the present values without resetting them first, so a key missing
// from the file keeps what the field already held. An empty file counts as read; a blank line
// counts as broken and ends the load.
bool Configuration::loadConfiguration() {
    keepUnread_ = false;  // it concerns the file of this load only
    std::ifstream in(confFilePath, std::ios::binary);
    // A file that cannot be opened leaves keepUnread_ false, so the next save writes without
    // putting anything aside.
    if (!in) {
        console_.line("error while loading configuration");
        return false;
    }
    // In pieces, so that a small file costs little; one byte past the cap tells a file at the
    // cap from a longer one.
    std::string content;
    char piece[16384];
    // The cap is 1048576 bytes, or 64 full pieces. With exactly that much read the loop goes round
    // once more: a file at the cap adds nothing, a longer one pushes the size over it.
    while (content.size() <= MAX_FILE_SIZE && in) {
        in.read(piece, sizeof piece);
        content.append(piece, static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end also sets the stream's fail state, so only bad() marks a real read error.
    // Nothing has been applied at this point.
    if (in.bad()) {
        console_.line("error while loading configuration");
        keepUnread_ = true;
        return false;
    }
    const bool tooLong = content.size() > MAX_FILE_SIZE;
    if (tooLong) {
        content.resize(MAX_FILE_SIZE);
    }

    std::string_view rest = content;
    while (!rest.empty()) {
        std::size_t end = rest.find('\n');
        if (end == std::string_view::npos && tooLong) {
            break;  // the line goes on past the cap: it belongs to the part not read
        }
        std::string_view line = rest.substr(0, end);
        // A last line without a newline is still handled; the empty rest then ends the loop.
        rest = end == std::string_view::npos ? std::string_view{} : rest.substr(end + 1);
        auto entry = scanConfigLine(line);
        if (!entry) {
            console_.line("error in configuration file: " + std::string(line));
            keepUnread_ = true;
            return false;
        }
        apply(entry->key, entry->value);
    }
    if (tooLong) {
        console_.line("error while loading configuration: file longer than " +
                      std::to_string(MAX_FILE_SIZE) + " bytes, the rest is not read");
        keepUnread_ = true;
        return false;
    }
    return true;
}

std::vector<std::pair<std::string, std::string>> Configuration::fields() const {
    std::vector<std::pair<std::string, std::string>> out;
    for (const auto& field : NAMED_FIELDS) {
        if (auto value = formatField(*this, field.member)) {
            out.emplace_back(field.name, std::move(*value));
        }
    }
    // The extra keys never repeat a named one: the reader puts a known key into its field.
    std::map<std::string, std::string> extras = extraText;
    // Flags join the texts in one sorted map, which gives the extra keys a single key order; under
    // an equal key the flag would win.
    for (const auto& [key, flag] : extraBool) {
        extras[key] = formatBool(flag);
    }
    for (auto& [key, value] : extras) {
        out.emplace_back(key, std::move(value));
    }
    return out;
}

void Configuration::saveConfiguration() {
    if (keepUnread_) {
        // Without it the save would drop what the load did not reach. When it cannot be kept,
        // the file stays as it is until a later save manages.
        if (!files_.keepDocumentAs(CONF_FILE_NAME, UNREAD_FILE_NAME)) {
            // Nothing is written and keepUnread_ stays set, so the next save tries again.
            return;
        }
        // Cleared only once the old file is kept, so that later saves do not put their own shorter
        // record in its place.
        keepUnread_ = false;
        console_.line(std::string("configuration file not read to its end kept as ") +
                      UNREAD_FILE_NAME);
    }
    std::string content;
    for (const auto& [key, value] : fields()) {
        content.append(LINE_PREFIX).append(key).append("=").append(value).append("\n");
    }
    // A failed write leaves the old file; the files tell the console.
    files_.writeDocument(CONF_FILE_NAME, content);
}

// Looks in the named fields first, then extraText, then extraBool. With the defaults, "walk" and
// "head" give "walk_head_1.data"; an unset "uuid" or an unknown part falls back to its own name,
// as in "walk_uuid.data".
std::string Configuration::getConfiguration(const std::string& animation,
                                            const std::string& part) const {
    std::optional<std::string> value;
    if (const NamedField* named = findNamedField(part)) {
        value = formatField(*this, named->member);
    } else if (auto it = extraText.find(part); it != extraText.end()) {
        value = it->second;
    } else if (auto flag = extraBool.find(part); flag != extraBool.end()) {
        value = formatBool(flag->second);
    }
    return animation + "_" + value.value_or(part) + ".data";
}

}  // namespace dz
