// Animation data files from anywhere: read them, and play, turn, hit-test and destroy what they
// build. A fatal line must end in the recorded exit, never in a crash.

#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>

#include "anim/anim_layer.h"
#include "anim/anim_timeline.h"
#include "anim/animdata.h"
#include "base/configuration.h"
#include "platform/headless/headless_platform.h"

namespace {

// Sets up a headless platform on a fresh temporary folder, which serves as both of its
// directories, and a configuration on top. One static instance serves the whole process, so each
// input overwrites the same file and whatever the platform recorded must be reset between runs.
struct Machine {
    Machine() {
        char pattern[] = "/tmp/dz_anim_fuzz_XXXXXX";
        // mkdtemp writes the unique name over the six X's, so the pattern has to be a writable
        // array, not a literal.
        dir = mkdtemp(pattern);
        hp = std::make_unique<dz::headless::HeadlessPlatform>(dir, dir);
        conf = std::make_unique<dz::Configuration>(hp->files, hp->console);
        file = dir + "/input.data";
    }
    std::string dir;
    std::string file;
    std::unique_ptr<dz::headless::HeadlessPlatform> hp;
    // Declared after hp, so it is destroyed before the platform whose files and console it was
    // built on.
    std::unique_ptr<dz::Configuration> conf;
};

void exercise(Machine& m, dz::Timeline& t) {
    t.setConfiguration(m.conf.get());
    t.play(1);
    m.hp->wait(120);
    for (const auto& layer : t.layers)
        t.containsPointAt(t.x + 5, t.y + 5, layer.get(), 3);
    t.rotateAt(90, 160, 160);
    t.containsPoint(160, 160);
    t.layerWithPointAtUsingComparator(160, 160, [](const std::string&) { return true; });
    t.play(0, {}, {}, true);
    m.hp->wait(120);
    t.destroy();
}

void exercise(Machine& m, dz::Layer& layer) {
    layer.group = dz::newGroup();
    layer.setConfiguration(m.conf.get());
    // Passes false, false, then true on the third and last call.
    for (int i = 0; i < 3; ++i)
        layer.nextFrame(i == 2);
    layer.getPosition();
    layer.getDimension();
    layer.freeResources();
    layer.destroy();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    static Machine m;
    {
        // The inner block closes the stream, so the bytes are flushed before the reader opens the
        // file.
        std::ofstream out(m.file, std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(data), static_cast<std::streamsize>(size));
    }
    m.hp->console.lines.clear();
    // Otherwise an exit code left by an earlier input would send this one down the fatal path.
    m.hp->exitHandler.exitCode.reset();

    dz::AnimData result = dz::readAnimDataFile(m.hp->platform(), m.file);
    if (m.hp->exitHandler.exitCode) {
        // The fatal path: its line is the last one, and nothing is returned.
        if (*m.hp->exitHandler.exitCode != -1 || result.timeline || result.layer ||
            m.hp->console.lines.empty() || m.hp->console.lines.back().rfind("FATAL: ", 0) != 0)
            std::abort();
        return 0;
    }
    // A file that yields neither object and records no exit also passes.
    if (result.timeline)
        exercise(m, *result.timeline);
    if (result.layer)
        exercise(m, *result.layer);
    return 0;
}
