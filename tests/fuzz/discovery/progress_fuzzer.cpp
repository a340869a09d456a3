// Arbitrary bytes as "save.dat": loading restores at most the 26 interactions and a finite run
// time, and what it took in survives a save and a second load unchanged.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <memory>
#include <string>

#include "../support/scratch_folder.h"
#include "base/configuration.h"
#include "discovery/discovery.h"
#include "platform/headless/headless_platform.h"

namespace {

struct Loaded {
    double runTime;
    int count;
    std::map<std::string, bool> discovered;
};

// A fresh machine and accountant each time, so that nothing of the input before is kept.
Loaded load(const dz::fuzz::ScratchFolder& documents) {
    dz::headless::HeadlessPlatform machine("", documents.path);
    dz::Configuration configuration(machine.files, machine.console);
    auto panel = dz::newGroup(machine.engine.stage());
    auto accountant =
        dz::newAnimDiscoveryAccountant(machine.platform(), *panel, configuration, "en");
    Loaded out{accountant->loadState(), accountant->getDiscoveredCount(), accountant->discovered};
    int flagged = 0;
    for (const auto& [name, on] : out.discovered)
        flagged += on;
    if (!std::isfinite(out.runTime) || out.count != flagged || out.count < 0 ||
        out.count > accountant->maxDiscoverable)
        std::abort();
    accountant->saveState(out.runTime);
    accountant->destroy();
    return out;
}

std::string read(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static const dz::fuzz::ScratchFolder documents("dz-progress-fuzz");
    documents.clear();
    {
        std::ofstream out(documents.file("save.dat"), std::ios::binary);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    Loaded first = load(documents);
    const std::string saved = read(documents.file("save.dat"));
    Loaded second = load(documents);
    // The saved run time has 14 digits, so only the second file must equal the first.
    if (second.count != first.count || second.discovered != first.discovered ||
        read(documents.file("save.dat")) != saved)
        std::abort();
    return 0;
}
