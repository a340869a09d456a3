// What the game's mixer really sends to the speaker: the audio controller starts and stops a
// looping effect on the SDL mixer, and SDL's disk driver writes the mixed output to a file, which
// is compared with the sound file. A click is a step in the output bigger than the sound's own.
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "../../support/temp_dir.h"
#include "anim/audioctrl.h"
#include "base/configuration.h"
#include "platform/audio/sdl_mixer.h"
#include "platform/headless/headless_platform.h"
#include "wav_reader.h"

namespace dz::soundtest {
namespace {

using Clock = std::chrono::steady_clock;

// The left channel of the disk driver's 16-bit stereo output, as fractions of full scale.
std::vector<double> readRendered(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    const std::vector<char> bytes((std::istreambuf_iterator<char>(in)),
                                  std::istreambuf_iterator<char>());
    std::vector<double> left;
    for (std::size_t i = 0; i + 4 <= bytes.size(); i += 4) {
        const auto lo = static_cast<std::uint8_t>(bytes[i]);
        const auto hi = static_cast<std::uint8_t>(bytes[i + 1]);
        left.push_back(static_cast<std::int16_t>(lo | (hi << 8)) / 32768.0);
    }
    return left;
}

// The step from one sample to the next that only one in a thousand steps of the loop, taken
// round its circle, exceeds.
double usualLargestStep(const std::vector<double>& loop) {
    std::vector<double> steps;
    for (std::size_t i = 0; i < loop.size(); ++i)
        steps.push_back(std::abs(loop[(i + 1) % loop.size()] - loop[i]));
    std::nth_element(steps.begin(), steps.begin() + steps.size() * 999 / 1000, steps.end());
    return steps[steps.size() * 999 / 1000];
}

// The stretches of the output that are not silent: each a start and an end (one past).
std::vector<std::pair<std::size_t, std::size_t>> soundingStretches(const std::vector<double>& out,
                                                                   std::size_t quietGap) {
    std::vector<std::pair<std::size_t, std::size_t>> stretches;
    std::size_t lastLoud = 0;
    for (std::size_t i = 0; i < out.size(); ++i) {
        if (out[i] == 0)
            continue;
        if (stretches.empty() || i - lastLoud > quietGap)
            stretches.push_back({i, i + 1});
        stretches.back().second = i + 1;
        lastLoud = i;
    }
    return stretches;
}

// The game's mixer on SDL's disk driver, writing what it mixes to `output` in real time.
std::unique_ptr<SdlMixer> openMixer(const std::string& output) {
    setenv("SDL_AUDIODRIVER", "disk", 1);
    setenv("SDL_DISKAUDIOFILE", output.c_str(), 1);
    return std::make_unique<SdlMixer>(8);
}

class LoopPlayback : public ::testing::Test {
  protected:
    void SetUp() override { ASSERT_TRUE(mixer_->isOpen()) << mixer_->openError(); }

    // Lets the audio thread mix for `ms` of real time, handing over the ends it reports.
    void run(int ms) {
        const auto until = Clock::now() + std::chrono::milliseconds(ms);
        while (Clock::now() < until) {
            mixer_->deliverEnds();
            std::this_thread::sleep_for(std::chrono::milliseconds(2));
        }
    }

    // Closes the device, so that everything mixed is in the file, and reads it.
    std::vector<double> rendered() {
        controller_.reset();
        mixer_.reset();
        return readRendered(output_);
    }

    test::TempDir temp_;
    const std::string output_ = temp_.path() + "/mixed.raw";
    headless::HeadlessPlatform machine_{DZ_ASSET_DIR, temp_.path()};
    std::unique_ptr<SdlMixer> mixer_ = openMixer(output_);
    Platform platform_{machine_.engine,    machine_.pictures,    *mixer_,          machine_.webView,
                       machine_.alert,     machine_.capture,     machine_.http,    machine_.links,
                       machine_.device,    machine_.files,       machine_.clock,   machine_.random,
                       machine_.analytics, machine_.exitHandler, machine_.console, machine_.trace,
                       machine_.network};
    Configuration configuration_{machine_.files, machine_.console};
    std::unique_ptr<AudioController> controller_ =
        std::make_unique<AudioController>(configuration_, platform_);
};

// The circling whirr, started and stopped as the character's chain does it: once for more than
// a turn of its loop, then three short times, each stopped at another point of its wave. Every
// sounding stretch must be the file, looped sample for sample (no gap, padding or second copy at
// the loop point), and its steps out of silence and back into it no larger than the sound's
// usual steps.
TEST_F(LoopPlayback, CircleLoopStartsLoopsAndStopsWithoutAClick) {
    std::string error;
    const auto wav = readWav(readBytes(std::string(DZ_ASSET_DIR) + "/circle_loop.wav"), error);
    ASSERT_TRUE(wav) << error;
    std::vector<double> loop;
    for (std::int16_t s : wav->samples)
        loop.push_back(s / 32768.0);
    ASSERT_FALSE(loop.empty());
    // Samples that are exactly zero at the loop's start do not show where a play begins.
    const std::size_t silentStart =
        std::find_if(loop.begin(), loop.end(), [](double s) { return s != 0; }) - loop.begin();

    for (int ms : {1400, 230, 310, 170}) {
        controller_->playLoop("circle_loop", "circle");
        run(ms);
        controller_->stopLoop("circle_loop");
        run(200);
    }
    const std::vector<double> out = rendered();

    const double usual = usualLargestStep(loop);
    double largest = 0;
    for (std::size_t i = 0; i < loop.size(); ++i)
        largest = std::max(largest, std::abs(loop[(i + 1) % loop.size()] - loop[i]));
    const auto stretches = soundingStretches(out, 2205);
    ASSERT_EQ(stretches.size(), 4u) << "the four plays, each apart from the next";
    for (auto [from, to] : stretches) {
        const std::size_t firstSounding = from;
        from -= std::min(from, silentStart);
        SCOPED_TRACE("the play from output sample " + std::to_string(from));
        // Until the fade-out, the output is the file going round.
        const std::size_t fadeFrames = 22050 / 100;
        ASSERT_GT(to - from, fadeFrames);
        for (std::size_t i = from; i + fadeFrames < to; ++i)
            ASSERT_NEAR(out[i], loop[(i - from) % loop.size()], 2.0 / 32768) << "at " << i - from;
        // Out of silence and back into it no step is larger than the sound's usual ones, and in
        // the fade none is larger than the sound's largest.
        EXPECT_LE(std::abs(out[firstSounding]), usual) << "starting";
        EXPECT_LE(std::abs(out[to - 1]), usual) << "stopping";
        for (std::size_t i = to - fadeFrames; i < to; ++i)
            EXPECT_LE(std::abs(out[i] - out[i - 1]), largest) << "fading, at " << i - from;
    }
    // The long play went round the loop point at least once.
    EXPECT_GT(stretches.front().second - stretches.front().first, loop.size());
}

}  // namespace
}  // namespace dz::soundtest
