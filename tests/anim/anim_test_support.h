#pragma once

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "anim/anim_layer.h"
#include "anim/anim_timeline.h"
#include "anim/animdata.h"
#include "platform/headless/headless_platform.h"
#include "shell/configuration.h"

namespace dz::testing {

inline const std::string ANIM_ASSETS = DZ_TEST_DATA_DIR "/anim";

// A headless machine whose assets are the animation fixtures, and a scratch folder for data
// files written by a test.
class AnimTest : public ::testing::Test {
  protected:
    AnimTest()
        : scratch_(std::filesystem::temp_directory_path() /
                   ("dz_anim_" + std::to_string(::getpid()) + "_" + std::to_string(serial()++))),
          hp(ANIM_ASSETS, makeDir(scratch_)),
          platform(hp.platform()),
          conf(hp.files, hp.console) {}
    ~AnimTest() override { std::filesystem::remove_all(scratch_); }

    // Writes `text` to a scratch file and returns its full path.
    std::string writeData(const std::string& name, const std::string& text) {
        std::string path = (scratch_ / name).string();
        std::ofstream(path, std::ios::binary) << text;
        return path;
    }
    AnimData readText(const std::string& text, const std::string& name = "test.data") {
        return readAnimDataFile(platform, writeData(name, text));
    }
    std::unique_ptr<Timeline> readAsset(const std::string& name) {
        return readAnimDataFile(platform, hp.files.assetPath(name)).timeline;
    }
    const std::vector<std::string>& lines() const { return hp.console.lines; }

  private:
    static int& serial() {
        static int n = 0;
        return n;
    }
    static std::string makeDir(const std::filesystem::path& p) {
        std::filesystem::create_directories(p);
        return p.string();
    }
    std::filesystem::path scratch_;

  protected:
    headless::HeadlessPlatform hp;
    Platform& platform;
    Configuration conf;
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
