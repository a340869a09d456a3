#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/configuration.h"
#include "platform/headless/headless_platform.h"
#include "temp_dir.h"

namespace dz::test {

// A headless machine on an asset tree, with a scratch documents folder and a fresh configuration
// that is never loaded.
class MachineTest : public ::testing::Test {
  protected:
    explicit MachineTest(const std::string& assets)
        : hp(assets, documents_.path()), platform(hp.platform()), conf(hp.files, hp.console) {}

    const std::string& documentsPath() const { return documents_.path(); }
    const std::vector<std::string>& lines() const { return hp.console.lines; }

  private:
    TempDir documents_;  // made before and removed after the machine that writes into it

  protected:
    headless::HeadlessPlatform hp;
    Platform& platform;
    Configuration conf;
};

}  // namespace dz::test
