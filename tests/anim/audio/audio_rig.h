#pragma once

#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "../../support/temp_dir.h"
#include "anim/audioctrl.h"
#include "base/configuration.h"
#include "platform/headless/headless_platform.h"

namespace dz::test {

// An asset folder holding a few effect files and the music, removed afterwards.
class SoundAssets {
  public:
    SoundAssets() {
        for (const char* name : {"click", "knock_screen", "glass_squeak", "rain", "rain_thunder",
                                 "tarzan", "walk_step", "punch"})
            dir_.write(std::string(name) + ".wav", "RIFF");
        dir_.write("soundtrack.mp3", "ID3");
    }
    const std::string& path() const { return dir_.path(); }

  private:
    TempDir dir_;
};

// A small headless mixer that can hold back end reports, as a real mixer delivers them later.
class TestMixer : public headless::HeadlessMixer {
  public:
    explicit TestMixer(int channels) : HeadlessMixer(channels) {}
    bool play(SoundId sound, int channel, int loops, EndCallback onEnd) override {
        if (!deferEnds || !onEnd)
            return HeadlessMixer::play(sound, channel, loops, std::move(onEnd));
        return HeadlessMixer::play(sound, channel, loops, [this, onEnd](int c, bool completed) {
            pending.push_back([onEnd, c, completed] { onEnd(c, completed); });
        });
    }
    void deliverEnds() {
        auto due = std::move(pending);
        pending.clear();
        for (auto& report : due)
            report();
    }
    bool deferEnds = false;
    std::vector<std::function<void()>> pending;
};

// The controller on a 5-channel mixer: music on 1, effects rotate over 2, 3, 4, and 5 is the
// clock's.
struct AudioRig {
    static constexpr int CHANNELS = 5;

    SoundAssets assets;
    headless::HeadlessPlatform machine{assets.path(), assets.path()};
    TestMixer mixer{CHANNELS};
    Platform platform{machine.engine,    machine.pictures,    mixer,           machine.webView,
                      machine.alert,     machine.capture,     machine.http,    machine.links,
                      machine.device,    machine.files,       machine.clock,   machine.random,
                      machine.analytics, machine.exitHandler, machine.console, machine.trace,
                      machine.network};
    Configuration conf{machine.files, machine.console};
    AudioController audio{conf, platform};

    // The effect or music file name on `channel` while it plays, else "".
    std::string playingOn(int channel) const {
        if (!mixer.isChannelActive(channel))
            return "";
        for (auto it = mixer.plays.rbegin(); it != mixer.plays.rend(); ++it)
            if (it->channel == channel)
                return std::filesystem::path(it->path).stem().string();
        return "";
    }
    const std::vector<std::string>& logLines() const { return machine.console.lines; }
    const std::vector<std::string>& traceLines() const { return machine.trace.lines; }
};

// A test on the rig, with its controller and mixer at hand.
class AudioTest : public ::testing::Test {
  protected:
    AudioRig rig;
    AudioController& audio = rig.audio;
    TestMixer& mixer = rig.mixer;
};

}  // namespace dz::test
