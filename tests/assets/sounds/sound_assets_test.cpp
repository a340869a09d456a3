#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <variant>
#include <vector>

#include "anim/animsounddef.h"
#include "effect_table.h"
#include "loudness.h"
#include "mp3_decoder.h"
#include "mp3_frames.h"
#include "music_score.h"
#include "synth.h"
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
        // Every sound starts at silence, as the mixer starts it out of silence, and a one-shot
        // ends there too, so that nothing clicks on or off (a stopped loop is faded out).
        EXPECT_LE(std::abs(sound.front()), 0.01f) << file;
        if (!spec.loops) {
            EXPECT_LE(std::abs(sound.back()), 0.01f) << file;
        }
    }
}

// One generated sound as the game plays it.
struct Sound {
    std::string file;
    Buffer samples;
    int rate = 0;
    bool loops = false;
};

Sound readEffect(const EffectSpec& spec) {
    Sound sound{std::string(spec.name) + ".wav", {}, 0, spec.loops};
    std::string error;
    const auto wav = readWav(readBytes(assetPath(sound.file)), error);
    EXPECT_TRUE(wav) << sound.file << ": " << error;
    if (wav) {
        sound.samples = toBuffer(wav->samples);
        sound.rate = wav->rate;
    }
    return sound;
}

Sound readSoundtrack() {
    Sound sound{"soundtrack.mp3", {}, 0, true};
    std::string error;
    const auto mp3 = decodeMp3(assetPath(sound.file), error);
    EXPECT_TRUE(mp3) << error;
    if (mp3) {
        sound.samples = mp3->samples;
        sound.rate = mp3->rate;
    }
    return sound;
}

// Every effect and the music.
std::vector<Sound> everySound() {
    std::vector<Sound> all;
    for (const EffectSpec& spec : effectTable()) {
        all.push_back(readEffect(spec));
    }
    all.push_back(readSoundtrack());
    return all;
}

double mean(const Buffer& b, std::size_t from, std::size_t count) {
    double sum = 0.0;
    for (std::size_t i = from; i < from + count; ++i) {
        sum += b[i];
    }
    return sum / static_cast<double>(count);
}

// The share of the energy below 20 Hz: what a fourth-order Butterworth low-pass there lets
// through. A loop is measured as the circle it is (once round to settle the filter).
double subsonicShare(const Sound& s) {
    soundgen::Biquad first = soundgen::Biquad::lowpass(s.rate, 20.0, 0.54119610);
    soundgen::Biquad second = soundgen::Biquad::lowpass(s.rate, 20.0, 1.30656296);
    double low = 0.0, all = 0.0;
    for (int pass = s.loops ? 0 : 1; pass < 2; ++pass) {
        for (float x : s.samples) {
            const double y = second.process(first.process(x));
            if (pass == 1) {
                low += y * y;
                all += static_cast<double>(x) * x;
            }
        }
    }
    return all > 0.0 ? low / all : 0.0;
}

// A speaker pushed off its rest by an offset, or by rumble no one hears, loses headroom and
// thumps where the sound starts and stops. Long sounds are checked in stretches as well, so an
// offset that changes sign cannot hide in the whole.
TEST(SoundAssets, NoSoundCarriesAnOffsetOrRumbleBelowHearing) {
    for (const Sound& s : everySound()) {
        if (s.samples.empty()) {
            continue;
        }
        EXPECT_LE(std::abs(mean(s.samples, 0, s.samples.size())), 0.002) << s.file;
        const std::size_t stretch = static_cast<std::size_t>(s.rate) * 5;
        for (std::size_t from = 0; from + stretch <= s.samples.size(); from += stretch) {
            EXPECT_LE(std::abs(mean(s.samples, from, stretch)), 0.002)
                << s.file << " from " << from / s.rate << " s";
        }
        EXPECT_LE(subsonicShare(s), 0.01) << s.file;
    }
}

TEST(SoundAssets, LoopsRunOnFromTheirEndIntoTheirStart) {
    for (const Sound& s : everySound()) {
        if (!s.loops || s.samples.empty()) {
            continue;
        }
        const std::string& file = s.file;
        const Buffer& sound = s.samples;
        const std::size_t n = sound.size();
        // The step across the seam is no bigger than steps inside the sound...
        float largestStep = 0.0f;
        for (std::size_t i = 1; i < n; ++i) {
            largestStep = std::max(largestStep, std::abs(sound[i] - sound[i - 1]));
        }
        EXPECT_LE(std::abs(sound.front() - sound.back()), largestStep) << file;
        // ...nor does the wave bend there more sharply than almost anywhere inside: the change of
        // slope at the two samples around the seam is within the sound's 99.9th percentile.
        const auto bend = [&](std::size_t i) {  // i - 1, i, i + 1 taken round the circle
            const double before = sound[(i + n - 1) % n], at = sound[i % n],
                         after = sound[(i + 1) % n];
            return std::abs(after - 2.0 * at + before);
        };
        std::vector<double> bends;
        for (std::size_t i = 1; i + 1 < n; ++i) {
            bends.push_back(bend(i));
        }
        std::nth_element(bends.begin(), bends.begin() + bends.size() * 999 / 1000, bends.end());
        const double usual = bends[bends.size() * 999 / 1000];
        EXPECT_LE(bend(n - 1), usual) << file;
        EXPECT_LE(bend(n), usual) << file;
        // ...and the level changes across the seam no more than across any cut inside it: 50 ms
        // before against 50 ms after, with the sound taken as the circle it is.
        const std::size_t window = static_cast<std::size_t>(s.rate / 20);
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

// The music does not fade out into its loop point: its last 40 ms are as loud as the 40 ms
// before them, so the loop does not dip each time it starts over.
TEST(SoundAssets, SoundtrackKeepsItsLevelIntoTheLoopPoint) {
    const Sound s = readSoundtrack();
    ASSERT_FALSE(s.samples.empty());
    const std::size_t window = static_cast<std::size_t>(s.rate / 25);
    const std::size_t n = s.samples.size();
    EXPECT_GE(rmsDb(s.samples, n - window, window), rmsDb(s.samples, n - 2 * window, window) - 2.0);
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
    // Decoded without the encoder's delay and padding it is the loop as mixed, to the sample.
    const Sound decoded = readSoundtrack();
    EXPECT_EQ(static_cast<long long>(decoded.samples.size()),
              soundgen::samplesFor(soundgen::soundtrackScore().eighths * 30.0 / soundgen::kMusicBpm,
                                   decoded.rate));
}

}  // namespace
}  // namespace dz::soundtest
