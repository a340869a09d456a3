#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include "../support/machine_test.h"
#include "anim/audioctrl.h"
#include "base/globals.h"
#include "shell/screen_layers.h"

namespace dz::testing {

inline const std::string GAME_ASSETS = DZ_TEST_DATA_DIR "/game";

// A headless machine on the small game asset tree, with a scratch documents folder and a fresh
// configuration that is never loaded.
class GameAssetsTest : public test::MachineTest {
  protected:
    GameAssetsTest() : MachineTest(GAME_ASSETS) {}

    bool logged(const std::string& line) const {
        return std::find(lines().begin(), lines().end(), line) != lines().end();
    }
    // A finger down and up at one point.
    void tap(double x, double y, int id = 1) {
        hp.engine.dispatchTouch({id, x, y, TouchPhase::Began, x, y, hp.engine.now()});
        hp.wait(50);
        hp.engine.dispatchTouch({id, x, y, TouchPhase::Ended, x, y, hp.engine.now()});
    }
    std::vector<std::string> sounds() const {
        std::vector<std::string> out;
        for (const auto& line : hp.trace.lines) {
            auto at = line.find(" sound ");
            if (at != std::string::npos) {
                out.push_back(line.substr(at + 7, line.find(' ', at + 7) - at - 7));
            }
        }
        return out;
    }
};

// The machine with the screen layers, the globals of an English iPhone and the audio controller
// that start-up would have made.
class WorldTest : public GameAssetsTest {
  protected:
    WorldTest() : audio(conf, platform) {
        globals.userPrefLang = "en";
        globals.QUIBBY_ZIBBO_2_ITUNES_URL = "https://store.example/ios";
        globals.QUIBBY_ZIBBO_2_MARKET_URL = "market://details?id=example";
        globals.layers = createScreenLayers(hp.engine.stage());
    }
    AppGlobals globals;
    AudioController audio;
};

}  // namespace dz::testing
