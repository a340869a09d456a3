#pragma once

#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "../support/machine_test.h"
#include "anim/anim_layer.h"
#include "anim/anim_timeline.h"
#include "anim/animdata.h"

namespace dz::testing {

inline const std::string ANIM_ASSETS = DZ_TEST_DATA_DIR "/anim";

// A headless machine whose assets are the animation fixtures; its documents folder holds the data
// files written by a test.
class AnimTest : public test::MachineTest {
  protected:
    AnimTest() : MachineTest(ANIM_ASSETS) {}

    // Writes `text` to a scratch file and returns its full path.
    std::string writeData(const std::string& name, const std::string& text) {
        std::string path = documentsPath() + "/" + name;
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    AnimData readText(const std::string& text, const std::string& name = "test.data") {
        return readAnimDataFile(platform, writeData(name, text));
    }
    std::unique_ptr<Timeline> readAsset(const std::string& name) {
        return readAnimDataFile(platform, hp.files.assetPath(name)).timeline;
    }
};

// A record showing picture `o` at (x, y).
inline std::shared_ptr<FrameRecord> record(double x, double y, const std::string& o) {
    auto r = std::make_shared<FrameRecord>();
    r->x = x;
    r->y = y;
    r->o = o;
    return r;
}

}  // namespace dz::testing
