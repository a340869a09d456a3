#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

#include "discovery/discovery.h"
#include "platform/platform.h"

namespace dz {

namespace {

constexpr const char* PROGRESS_FILE = "save.dat";
// Far above any real progress file (a run time and 26 names); a longer one is not ours.
constexpr std::size_t MAX_PROGRESS_FILE_SIZE = 64 * 1024;

// The first line of the progress file: a finite number, nothing else on the line.
bool readRunTime(const std::string& line, double& runTime) {
    const char* begin = line.c_str();
    char* end = nullptr;
    double value = std::strtod(begin, &end);
    if (end == begin || !std::isfinite(value))
        return false;
    while (*end == ' ' || *end == '\t' || *end == '\r')
        ++end;
    if (*end != '\0')
        return false;
    runTime = value;
    return true;
}

}  // namespace

void AnimDiscoveryAccountant::saveState(double runTime) {
    char number[40];
    std::snprintf(number, sizeof number, "%.14g", runTime);
    std::string content = std::string(number) + "\n";
    for (const std::string& name : registrationOrder) {
        if (discovered[name])
            content += name + "\n";
    }
    // Crash-safe: a half-written file would lose the whole progress.
    platform_.files.writeDocument(PROGRESS_FILE, content);
}

double AnimDiscoveryAccountant::loadState() {
    double runTime = 0;
    auto content = FileSystem::readFileStart(platform_.files.documentPath(PROGRESS_FILE),
                                             MAX_PROGRESS_FILE_SIZE);
    if (!content)
        return runTime;
    if (!content->complete) {
        // The last line may be cut at the cap: it belongs to the part not read.
        content->text.erase(content->text.rfind('\n') + 1);
        log(std::string("error while loading ") + PROGRESS_FILE + ": file longer than " +
            std::to_string(MAX_PROGRESS_FILE_SIZE) + " bytes, the rest is not read");
    }
    std::istringstream lines(content->text);
    std::string line;
    if (std::getline(lines, line))
        readRunTime(line, runTime);
    while (std::getline(lines, line)) {
        if (discoverable.count(line))
            playAnimation(line, true);
    }
    return runTime;
}

void AnimDiscoveryAccountant::purgeState() {
    platform_.files.writeDocument(PROGRESS_FILE, "");
}

}  // namespace dz
