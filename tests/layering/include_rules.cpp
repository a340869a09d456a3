/*
 * Checks the includes of a source tree against a table of which folder may include which. The
 * parser turns the table's text into a map from folder to allowed targets; the checker then walks
 * the tree, finds the entry for each source file and looks up the target of its includes in that
 * entry. Files and quoted headers are resolved to folders in the same way, so a subfolder without
 * an entry falls under its nearest listed parent. A malformed table throws, while forbidden
 * includes are collected and returned.
 */
#include "include_rules.h"

#include <algorithm>
#include <fstream>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <utility>

namespace dz::layering {

namespace {

std::string trim(std::string_view s) {
    // Carriage returns count as blanks, so a table with Windows line endings gives the same names.
    auto begin = s.find_first_not_of(" \t\r");
    if (begin == std::string_view::npos)
        return {};
    auto end = s.find_last_not_of(" \t\r");
    return std::string(s.substr(begin, end - begin + 1));
}

// The longest folder of the table that holds `path` (a folder path relative to src/).
std::string folderOf(const std::string& path, const IncludeRules& rules) {
    std::string best;
    for (const auto& [folder, _] : rules.allowed) {
        // The added slash keeps similar names apart: an entry "platform" holds "platform/qt" but
        // not "platformer".
        bool holds = path == folder || path.starts_with(folder + "/");
        // With entries for platform and platform/qt, the folder platform/qt/x gets the longer one,
        // so a subfolder's entry replaces its parent's and does not add to it.
        if (holds && folder.size() > best.size())
            best = folder;
    }
    return best;
}

// The group of a system header that only some folders may see; empty for the standard library
// and everything else.
std::string externalGroup(const std::string& header) {
    // Plain prefix tests: SDL2/SDL.h matches "SDL", and each header that starts with a capital Q
    // counts as Qt.
    if (header.starts_with("Q") || header.starts_with("qt"))
        return "<qt>";
    if (header.starts_with("SDL"))
        return "<sdl>";
    if (header.starts_with("curl/"))
        return "<curl>";
    return {};
}

// The quote kind ('<' or '"') and the header of an include line; nothing for other lines.
std::optional<std::pair<char, std::string>> parseInclude(std::string_view line) {
    auto skipBlanks = [&line] {
        while (!line.empty() && (line.front() == ' ' || line.front() == '\t'))
            line.remove_prefix(1);
    };
    skipBlanks();
    if (!line.starts_with('#'))
        return std::nullopt;
    line.remove_prefix(1);
    skipBlanks();
    if (!line.starts_with("include"))
        return std::nullopt;
    // 7 is the length of "include". A directive such as include_next leaves "_next" here and drops
    // out at the quote check.
    line.remove_prefix(7);
    skipBlanks();
    if (line.empty() || (line.front() != '<' && line.front() != '"'))
        return std::nullopt;
    char open = line.front();
    // The search starts at 1 because the opening and closing characters of a quoted header are the
    // same. For "a/b.h" close is 6, and five characters from index 1 give a/b.h.
    auto close = line.find(open == '<' ? '>' : '"', 1);
    if (close == std::string_view::npos)
        return std::nullopt;
    return std::pair{open, std::string(line.substr(1, close - 1))};
}

std::string join(const std::set<std::string>& names) {
    std::string out;
    for (const std::string& n : names)
        out += (out.empty() ? "" : " ") + n;
    return out.empty() ? "nothing else" : out;
}

}  // namespace

IncludeRules parseIncludeRules(std::string_view text) {
    IncludeRules rules;
    std::istringstream in{std::string(text)};
    std::string raw;
    int number = 0;
    while (std::getline(in, raw)) {
        ++number;
        // Without a # find returns npos, and substr then keeps the whole line.
        std::string line = trim(raw.substr(0, raw.find('#')));
        if (line.empty())
            continue;
        auto colon = line.find(':');
        if (colon == std::string::npos || trim(line.substr(0, colon)).empty())
            throw std::invalid_argument("include rules line " + std::to_string(number) +
                                        ": expected 'folder: allowed...'");
        std::string folder = trim(line.substr(0, colon));
        if (rules.allowed.count(folder))
            throw std::invalid_argument("include rules line " + std::to_string(number) + ": " +
                                        folder + " is listed twice");
        // The entry is created even when no names follow, so "platform:" lists a folder that may
        // include no other target.
        std::set<std::string>& allowed = rules.allowed[folder];
        std::istringstream names(line.substr(colon + 1));
        for (std::string name; names >> name;)
            allowed.insert(name);
    }
    return rules;
}

std::vector<Violation> checkIncludes(const std::filesystem::path& root, const IncludeRules& rules) {
    std::vector<Violation> found;
    std::vector<std::filesystem::path> files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(root)) {
        auto ext = entry.path().extension();
        if (entry.is_regular_file() && (ext == ".h" || ext == ".cpp" || ext == ".in"))
            files.push_back(entry.path());
    }
    // Directory iteration has no fixed order, so sorting is what makes the report repeatable.
    std::sort(files.begin(), files.end());
    for (const auto& path : files) {
        std::string file = path.lexically_relative(root).generic_string();
        // A file directly in the root gets the folder ".", which is reported unless the table
        // lists it.
        std::string dir = path.parent_path().lexically_relative(root).generic_string();
        std::string folder = folderOf(dir, rules);
        if (folder.empty()) {
            found.push_back({file, 0, "the folder " + dir + " is not in the include rules"});
            continue;
        }
        const std::set<std::string>& allowed = rules.allowed.at(folder);
        std::ifstream in(path);
        std::string text;
        int number = 0;
        while (std::getline(in, text)) {
            ++number;
            auto parsed = parseInclude(text);
            if (!parsed)
                continue;
            const auto& [open, header] = *parsed;
            std::string target;
            if (open == '<') {
                target = externalGroup(header);
                if (target.empty())
                    continue;
            } else if (header.find('/') == std::string::npos) {
                target = "generated";
            } else {
                target = folderOf(header.substr(0, header.rfind('/')), rules);
                if (target.empty()) {
                    found.push_back({file, number, header + " is in no folder of the rules"});
                    continue;
                }
            }
            // A folder may include itself without listing it, but a parent with its own entry is a
            // different target: platform/qt has to list platform.
            if (target != folder && !allowed.count(target))
                found.push_back({file, number,
                                 folder + " may not include " + target + " (" + header +
                                     "); it may include " + join(allowed)});
        }
    }
    return found;
}

}  // namespace dz::layering
