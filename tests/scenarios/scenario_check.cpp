// Runs headless game scripts and checks their output line by line.
//
//   scenario_check RUNNER [--assets DIR] [--set NAME=VALUE]... [--ignore REGEX]... STEP...
//
// The steps run in order against one new documents folder, removed at the end:
//   --file NAME=PATH   copies PATH into the documents folder as NAME;
//   SCRIPT             runs RUNNER [--assets DIR] --documents DIR --script SCRIPT, standard
//                      error merged into the output, and compares the output, followed by
//                      the line "exit status N", with the file beside SCRIPT named *.expected.
//
// In an expected file, a line "re REGEX" matches an output line that REGEX (ECMAScript) matches
// whole, and a line "keep NAME REGEX" does the same and keeps the output line as ${NAME}; every
// other line must equal its output line. "${NAME}" in an expected line is replaced
// by the value given with --set. Output lines in which an --ignore REGEX is found are left out
// of the comparison: they belong to parts of the game that other scenarios check.
#include <sys/wait.h>
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "../support/temp_dir.h"

namespace fs = std::filesystem;

namespace {

std::vector<std::string> splitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) {
        lines.push_back(line);
    }
    return lines;
}

std::string quoted(const std::string& text) {
    std::string out = "'";
    for (char c : text) {
        out += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return out + "'";
}

std::string substitute(std::string line, const std::map<std::string, std::string>& values) {
    for (const auto& [name, value] : values) {
        const std::string token = "${" + name + "}";
        for (auto pos = line.find(token); pos != std::string::npos;
             pos = line.find(token, pos + value.size())) {
            line.replace(pos, token.size(), value);
        }
    }
    return line;
}

// "keep NAME REGEX" matches like "re REGEX" and keeps the output line as ${NAME} for the lines
// and steps after it.
bool matches(const std::string& expected, const std::string& actual,
             std::map<std::string, std::string>& values) {
    if (expected.rfind("re ", 0) == 0) {
        return std::regex_match(actual, std::regex(expected.substr(3)));
    }
    if (expected.rfind("keep ", 0) == 0) {
        auto space = expected.find(' ', 5);
        if (space == std::string::npos ||
            !std::regex_match(actual, std::regex(expected.substr(space + 1)))) {
            return false;
        }
        values[expected.substr(5, space - 5)] = actual;
        return true;
    }
    return expected == actual;
}

// The runner's output with its exit status as a last line; nothing when it cannot be started.
bool runScript(const std::string& runner, const std::string& assets, const std::string& documents,
               const std::string& script, std::string& output) {
    std::string command = quoted(runner) + (assets.empty() ? "" : " --assets " + quoted(assets)) +
                          " --documents " + quoted(documents) + " --script " + quoted(script) +
                          " 2>&1";
    FILE* pipe = ::popen(command.c_str(), "r");
    if (!pipe) {
        return false;
    }
    char buffer[4096];
    for (std::size_t n; (n = std::fread(buffer, 1, sizeof buffer, pipe)) > 0;) {
        output.append(buffer, n);
    }
    int status = ::pclose(pipe);
    if (status == -1 || !WIFEXITED(status)) {
        return false;
    }
    // Statuses arrive as one byte: the game's -1 reads as 255.
    output += "exit status " + std::to_string(WEXITSTATUS(status)) + "\n";
    return true;
}

bool check(const std::string& script, const std::string& output,
           std::map<std::string, std::string>& values, const std::vector<std::regex>& ignored) {
    fs::path expectedPath = fs::path(script).replace_extension(".expected");
    std::ifstream in(expectedPath);
    if (!in) {
        std::cerr << "cannot read " << expectedPath << "\n";
        return false;
    }
    std::stringstream text;
    text << in.rdbuf();
    std::vector<std::string> expected = splitLines(text.str());
    std::vector<std::string> actual;
    for (const auto& line : splitLines(output)) {
        if (std::none_of(ignored.begin(), ignored.end(),
                         [&line](const std::regex& r) { return std::regex_search(line, r); })) {
            actual.push_back(line);
        }
    }
    bool same = expected.size() == actual.size();
    for (std::size_t i = 0; i < std::min(expected.size(), actual.size()); ++i) {
        std::string want = substitute(expected[i], values);
        if (!matches(want, actual[i], values)) {
            std::cerr << script << ": line " << i + 1 << "\n  expected: " << want
                      << "\n  actual:   " << actual[i] << "\n";
            same = false;
        }
    }
    if (expected.size() != actual.size()) {
        std::cerr << script << ": " << actual.size() << " lines, expected " << expected.size()
                  << "\n";
    }
    if (!same) {
        std::cerr << "--- output of " << script << "\n" << output << "---\n";
    }
    return same;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 3) {
        std::cerr << "usage: scenario_check RUNNER [--assets DIR] [--set NAME=VALUE]... "
                     "[--ignore REGEX]... STEP...\n";
        return 2;
    }
    const std::string runner = argv[1];
    std::map<std::string, std::string> values;
    std::string assets;
    std::vector<std::regex> ignored;
    dz::test::TempDir documents;
    if (documents.path().empty()) {
        std::cerr << "cannot create a documents folder\n";
        return 2;
    }
    bool ok = true;
    for (int i = 2; i < argc; ++i) {
        std::string arg = argv[i];
        if (arg == "--assets" && i + 1 < argc) {
            assets = argv[++i];
            continue;
        }
        if (arg == "--ignore" && i + 1 < argc) {
            ignored.emplace_back(argv[++i]);
            continue;
        }
        if (arg == "--set" || arg == "--file") {
            std::string pair = i + 1 < argc ? argv[++i] : "";
            auto eq = pair.find('=');
            if (eq == std::string::npos || eq == 0) {
                std::cerr << arg << " needs NAME=VALUE\n";
                return 2;
            }
            std::string name = pair.substr(0, eq), value = pair.substr(eq + 1);
            std::error_code error;
            if (arg == "--set") {
                values[name] = value;
            } else if (!fs::copy_file(value, fs::path(documents.path()) / name,
                                      fs::copy_options::overwrite_existing, error)) {
                std::cerr << "cannot copy " << value << ": " << error.message() << "\n";
                return 2;
            }
            continue;
        }
        std::string output;
        if (!runScript(runner, assets, documents.path(), arg, output)) {
            std::cerr << "cannot run " << runner << " on " << arg << "\n";
            return 2;
        }
        ok = check(arg, output, values, ignored) && ok;
    }
    return ok ? 0 : 1;
}
