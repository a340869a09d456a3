#pragma once

#include <filesystem>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace dz::layering {

// The table of which folder may include which (see include_rules.txt).
struct IncludeRules {
    std::map<std::string, std::set<std::string>> allowed;  // folder -> folders and <groups>
};

// Throws std::invalid_argument naming the line of a malformed entry.
IncludeRules parseIncludeRules(std::string_view text);

struct Violation {
    std::string file;  // relative to the checked root
    int line = 0;
    std::string message;
};

// Every include under `root` (a src/ tree) that the rules forbid, in file and line order.
std::vector<Violation> checkIncludes(const std::filesystem::path& root, const IncludeRules& rules);

}  // namespace dz::layering
