#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>

#include "anim/animsounddef.h"
#include "effect_table.h"
#include "loudness.h"
#include "mp3_frames.h"
#include "wav_reader.h"

namespace dz::soundtest {
namespace {

using soundgen::Buffer;
using soundgen::EffectSpec;
using soundgen::effectTable;
using soundgen::findEffect;

std::string assetPath(const std::string& file) {
    return std::string(DZ_ASSET_DIR) + "/" + file;
}

Buffer toBuffer(const std::vector<std::int16_t>& samples) {
    Buffer out;
    out.reserve(samples.size());
    for (std::int16_t s : samples) {
        out.push_back(static_cast<float>(s / 32768.0));
    }
    return out;
}

// Level of a stretch in dB, with silence counted as -60 dB.
double rmsDb(const Buffer& b, std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i) {
        sum += static_cast<double>(b[i]) * b[i];
    }
    return std::max(-60.0, 10.0 * std::log10(sum / static_cast<double>(count) + 1e-20));
}

TEST(SoundAssets, EveryEffectIsAValidNormalisedWavOfItsLength) {
    for (const EffectSpec& spec : effectTable()) {
        const std::string file = std::string(spec.name) + ".wav";
        std::string error;
        const auto wav = readWav(readBytes(assetPath(file)), error);
        ASSERT_TRUE(wav) << file << ": " << error;
        EXPECT_EQ(wav->format, 1) << file;
        EXPECT_EQ(wav->channels, 1) << file;
        EXPECT_EQ(wav->rate, 22050) << file;
        EXPECT_EQ(wav->bitsPerSample, 16) << file;
        EXPECT_EQ(static_cast<int>(wav->samples.size()), soundgen::samplesFor(spec.seconds))
            << file;
        if (wav->samples.empty()) {
            continue;
        }
        const Buffer sound = toBuffer(wav->samples);
        // Not clipped: the peak stays under the ceiling, well short of full scale.
        EXPECT_LE(soundgen::peakOf(sound), soundgen::kPeakCeiling + 1e-3) << file;
        EXPECT_NEAR(soundgen::loudnessDb(sound, wav->rate), soundgen::kEffectLoudnessDb, 1.0)
            << file;
        if (!spec.loops) {
            // One-shots start and end at silence, so they do not click on and off.
            EXPECT_LE(std::abs(sound.front()), 0.01f) << file;
            EXPECT_LE(std::abs(sound.back()), 0.01f) << file;
        }
    }
}

TEST(SoundAssets, LoopsRunOnFromTheirEndIntoTheirStart) {
    for (const EffectSpec& spec : effectTable()) {
        if (!spec.loops) {
            continue;
        }
        const std::string file = std::string(spec.name) + ".wav";
        std::string error;
        const auto wav = readWav(readBytes(assetPath(file)), error);
        ASSERT_TRUE(wav) << file << ": " << error;
        const Buffer sound = toBuffer(wav->samples);
        const std::size_t n = sound.size();
        // The step across the seam is no bigger than steps inside the sound...
        float largestStep = 0.0f;
        for (std::size_t i = 1; i < n; ++i) {
            largestStep = std::max(largestStep, std::abs(sound[i] - sound[i - 1]));
        }
        EXPECT_LE(std::abs(sound.front() - sound.back()), largestStep) << file;
        // ...and the level changes across the seam no more than across any cut inside it: 50 ms
        // before against 50 ms after, with the sound taken as the circle it is.
        const std::size_t window = static_cast<std::size_t>(wav->rate / 20);
        Buffer twice = sound;
        twice.insert(twice.end(), sound.begin(), sound.end());
        const auto jumpAt = [&](std::size_t cut) {
            return std::abs(rmsDb(twice, cut - window, window) - rmsDb(twice, cut, window));
        };
        double largestJump = 0.0;
        for (std::size_t cut = window; cut + window <= n; cut += window / 5) {
            largestJump = std::max(largestJump, jumpAt(cut));
        }
        EXPECT_LE(jumpAt(n), largestJump + 1.0) << file;
    }
}

TEST(SoundAssets, EveryEffectTheGameNamesIsInTheSet) {
    // Played directly by the game rather than through frame cues; the looping ones must loop.
    const std::vector<std::pair<std::string, bool>> direct = {
        {"click", false},        {"background_unlocked", false},
        {"win_game", false},     {"camera", false},
        {"circle_fall", false},  {"cry_with_hands", false},
        {"cry_no_hands", false}, {"tarzan", false},
        {"rain_thunder", false}, {"clock_tic_tac", false},
        {"clock_cuckoo", false}, {"birds_chirp", true},
        {"circle_loop", true},   {"rain", true},
    };
    for (const auto& [name, loops] : direct) {
        const EffectSpec* spec = findEffect(name);
        ASSERT_NE(spec, nullptr) << name;
        EXPECT_EQ(spec->loops, loops) << name;
    }
    for (const auto& [animation, cues] : ANIM_SOUNDS()) {
        for (const auto& [frame, cue] : cues) {
            std::vector<std::string> names;
            if (const auto* single = std::get_if<std::string>(&cue)) {
                if (*single != VIBRATE_CUE) {
                    names.push_back(*single);
                }
            } else {
                names = std::get<SoundCueList>(cue).names;
            }
            for (const std::string& name : names) {
                EXPECT_NE(findEffect(name), nullptr)
                    << name << " (" << animation << " frame " << frame << ")";
            }
        }
    }
}

TEST(SoundAssets, EffectsRenderTheSameEveryTime) {
    for (const EffectSpec& spec : effectTable()) {
        EXPECT_EQ(soundgen::renderEffect(spec), soundgen::renderEffect(spec)) << spec.name;
    }
}

TEST(SoundAssets, SoundtrackIsAnMp3OfAMinuteToAMinuteAndAHalf) {
    std::string error;
    const auto mp3 = scanMp3(readBytes(assetPath("soundtrack.mp3")), error);
    ASSERT_TRUE(mp3) << error;
    EXPECT_GE(mp3->seconds(), 60.0);
    EXPECT_LE(mp3->seconds(), 91.0);
}

}  // namespace
}  // namespace dz::soundtest
