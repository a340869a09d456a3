/*
 * Checks the sound generator with signals whose right answer can be worked out beforehand, such as
 * sines of known level, a lone impulse and a tone with an offset. The loudness meter is tested on
 * its own and then serves as the yardstick for the normaliser. The loop and filter tests look at
 * single samples around the seam and the start. The score tests feed short strings to the parsers,
 * then walk the whole soundtrack for gaps.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <vector>

#include "loudness.h"
#include "music_score.h"
#include "synth.h"

namespace dz::soundgen {
namespace {

// The sine starts at phase zero, so the first sample is 0 and the peak is close to the given
// amplitude.
Buffer sineOf(double freq, double amplitude, double seconds, int rate = kEffectRate) {
    Buffer out(static_cast<std::size_t>(samplesFor(seconds, rate)));
    for (std::size_t i = 0; i < out.size(); ++i) {
        out[i] = static_cast<float>(amplitude * std::sin(2.0 * kPi * freq * i / rate));
    }
    return out;
}

// A tenth of the amplitude is 20 dB less, so 0.7 dB at full scale becomes -19.3 dB at 0.1. The
// 0.01 s case expects the same figure as the full second: a short sound must not be thinned out by
// its length.
TEST(Loudness, FollowsLevelAndWeighsDownTheLowestBass) {
    struct Case {
        double freq, amplitude, seconds, expectedDb, tolerance;
    };
    // The weighting lifts the presence range a little and cuts below 40 Hz.
    const Case cases[] = {
        {1000.0, 1.0, 1.0, 0.7, 0.5},    {1000.0, 0.1, 1.0, -19.3, 0.5},
        {1000.0, 0.1, 0.01, -19.3, 1.0}, {4000.0, 0.1, 1.0, -16.6, 1.0},
        {100.0, 0.1, 1.0, -21.0, 1.0},   {20.0, 0.1, 1.0, -31.0, 3.0},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(loudnessDb(sineOf(c.freq, c.amplitude, c.seconds), kEffectRate), c.expectedDb,
                    c.tolerance)
            << c.freq << " Hz at " << c.amplitude << " for " << c.seconds << " s";
    }
}

TEST(Loudness, IsTheLoudestWindowNotTheAverage) {
    // The tone fills 0.3 s of 3 s, so an average over the whole buffer would come out 10 dB too
    // low.
    Buffer burst = sineOf(1000.0, 0.1, 0.3);
    burst.resize(static_cast<std::size_t>(samplesFor(3.0)), 0.0f);
    EXPECT_NEAR(loudnessDb(burst, kEffectRate), loudnessDb(sineOf(1000.0, 0.1, 0.3), kEffectRate),
                0.3);
    // Silence must give a very low number; a NaN from the logarithm of zero would fail this
    // comparison.
    EXPECT_LT(loudnessDb(Buffer(1000, 0.0f), kEffectRate), -150.0);
}

TEST(Normalise, ReachesTheTargetAndLimitsPeaksInsteadOfClipping) {
    struct Case {
        const char* name;
        Buffer sound;
        bool reachesTarget;
    };
    Buffer click(2000, 0.0f);
    click[100] = 0.5f;  // one sample: would need far more gain than the limiter may give
    Buffer spiky = sineOf(500.0, 0.05, 0.5);
    spiky[3000] = 0.3f;  // needs the limiter once the tone is brought up
    const Case cases[] = {
        {"quiet tone", sineOf(440.0, 0.01, 0.5), true},
        {"loud tone", sineOf(440.0, 0.99, 0.5), true},
        {"tone with one spike", spiky, true},
        {"lone impulse", click, false},
    };
    for (const Case& c : cases) {
        // Normalising changes the buffer in place, so each case works on a copy.
        Buffer sound = c.sound;
        normalise(sound, kEffectRate, kEffectLoudnessDb);
        // The ceiling holds in all four cases, while the loudness target gives way when the two
        // conflict, as with the lone impulse.
        EXPECT_LE(peakOf(sound), kPeakCeiling) << c.name;
        if (c.reachesTarget) {
            EXPECT_NEAR(loudnessDb(sound, kEffectRate), kEffectLoudnessDb, 0.5) << c.name;
        } else {
            EXPECT_LT(loudnessDb(sound, kEffectRate), kEffectLoudnessDb) << c.name;
        }
    }
}

// From 1.25 s rendered with an overlap of 0.25 s, a loop of 1 s remains.
TEST(CloseLoop, JoinsTheTailOntoTheHeadWithoutAStep) {
    // A drifting tone whose end does not meet its start: the raw cut would click.
    Buffer rendered(static_cast<std::size_t>(samplesFor(1.25)));
    for (std::size_t i = 0; i < rendered.size(); ++i) {
        rendered[i] = static_cast<float>(0.5 * std::sin(2.0 * kPi * 337.3 * i / kEffectRate));
    }
    const Buffer loop = closeLoop(rendered, 0.25);
    ASSERT_EQ(loop.size(), static_cast<std::size_t>(samplesFor(1.0)));
    // The steepest step of a sine is its amplitude times the phase advance per sample, here about
    // 0.048 at 22050 samples a second. A seam within that is no rougher than the tone itself.
    const double largestStep = 2.0 * kPi * 337.3 / kEffectRate * 0.5;
    EXPECT_LE(std::abs(loop.front() - loop.back()), largestStep * 1.01);
    // Compared exactly on purpose: the last sample must be a plain copy, so any blending has to
    // happen at the head.
    EXPECT_EQ(loop[loop.size() - 1], rendered[loop.size() - 1]);  // the body is untouched
}

// An offset under a tone of 210 Hz (105 samples a period): the offset goes and the tone stays.
// Filtered as a loop, the sound is already settled at its start, one period like the next, so
// its end still runs into it; filtered as a one-shot, it settles only after the start.
TEST(RemoveSubsonic, TakesTheOffsetAndKeepsTheToneAndTheSeam) {
    Buffer sound = sineOf(210.0, 0.5, 1.0);
    for (float& s : sound) {
        s -= 0.2f;
    }
    for (const bool loops : {false, true}) {
        Buffer filtered = sound;
        removeSubsonic(filtered, loops);
        const std::size_t n = filtered.size();
        double sum = 0.0;
        // Averaging the second half alone leaves the one-shot filter time to settle. It holds a
        // whole number of periods, near enough for the tone to cancel out and leave just the
        // offset.
        for (std::size_t i = n / 2; i < n; ++i) {
            sum += filtered[i];
        }
        EXPECT_NEAR(sum / static_cast<double>(n - n / 2), 0.0, 1e-3) << loops;
        EXPECT_NEAR(peakOf(Buffer(filtered.begin() + n / 2, filtered.end())), 0.5, 0.01) << loops;
        double unsettled = 0.0;
        for (std::size_t i = 0; i < 105; ++i) {
            // Sets the first period against the second. A settled filter makes them equal, while
            // the one-shot still has to show the offset dying away.
            unsettled = std::max(unsettled, std::abs(double(filtered[i]) - filtered[i + 105]));
        }
        if (loops) {
            EXPECT_LT(unsettled, 1e-3);
        } else {
            EXPECT_GT(unsettled, 0.01);
        }
    }
}

TEST(MusicScore, ReadsNotesWithLengthsAndSharps) {
    // Positions count in eighths from the given start of 8: C4 takes 8 and 9, F#5 takes 10, the
    // rest 11 and B3 12 to 15, which fills the bar. A rest is a note with midi 0.
    const auto notes = parseLine("C4:2 F#5:1 r:1 B3:4 |", 8);
    const std::vector<std::array<int, 3>> expected = {
        {60, 8, 2}, {78, 10, 1}, {0, 11, 1}, {59, 12, 4}};
    ASSERT_EQ(notes.size(), expected.size());
    for (std::size_t i = 0; i < notes.size(); ++i) {
        EXPECT_EQ(notes[i].midi, expected[i][0]) << i;
        EXPECT_EQ(notes[i].start, expected[i][1]) << i;
        EXPECT_EQ(notes[i].length, expected[i][2]) << i;
    }
}

TEST(MusicScore, ReadsWholeAndHalfBarChords) {
    // A whole bar lasts 8 eighths, and the slash splits one into two halves of 4, so G7 starts at
    // 12.
    const auto chords = parseChords("Am Dm/G7", 0);
    ASSERT_EQ(chords.size(), 3u);
    EXPECT_EQ(chords[0].root, 57);
    EXPECT_EQ(chords[0].intervals, (std::vector<int>{0, 3, 7}));
    EXPECT_EQ(chords[0].length, 8);
    EXPECT_EQ(chords[1].root, 50);
    EXPECT_EQ(chords[1].start, 8);
    EXPECT_EQ(chords[1].length, 4);
    EXPECT_EQ(chords[2].root, 55);
    EXPECT_EQ(chords[2].intervals, (std::vector<int>{0, 4, 7, 10}));
    EXPECT_EQ(chords[2].start, 12);
}

TEST(MusicScoreDeathTest, StopsOnAMistakeInTheScore) {
    // In turn: a bar closed after three eighths, an unknown note name, a missing length, a length
    // of zero and a note in octave 9. The parser ends the process, so each line runs in a child of
    // its own.
    const char* lines[] = {"C4:3 |", "H4:2", "C4", "C4:0", "C9:8"};
    for (const char* line : lines) {
        EXPECT_EXIT(parseLine(line, 0), testing::ExitedWithCode(1), "FATAL") << line;
    }
}

TEST(MusicScore, SoundtrackFillsItsBarsAndStaysInTheLeadRange) {
    const Score score = soundtrackScore();
    EXPECT_EQ(score.eighths, 32 * kEighthsPerBar);
    EXPECT_EQ(score.bars.size(), 32u);
    // An eighth lasts half a beat, or 30 / kMusicBpm seconds.
    const double seconds = score.eighths * 30.0 / kMusicBpm;
    EXPECT_GE(seconds, 60.0);
    EXPECT_LE(seconds, 90.0);
    int covered = 0;
    for (const ScoreNote& note : score.melody) {
        // Each note must start where the one before ended, rests included, so a gap or an overlap
        // fails here.
        EXPECT_EQ(note.start, covered);
        covered += note.length;
        if (note.midi != 0) {
            EXPECT_GE(note.midi, 59);  // B3
            EXPECT_LE(note.midi, 89);  // F6
        }
    }
    EXPECT_EQ(covered, score.eighths);
}

}  // namespace
}  // namespace dz::soundgen
