#include "music.h"

#include <algorithm>
#include <cmath>

#include "loudness.h"
#include "music_score.h"

namespace dz::soundgen {

namespace {

constexpr double kEighth = 60.0 / kMusicBpm / 2.0;

double noteHz(int midi) {
    return 440.0 * std::pow(2.0, (midi - 69) / 12.0);
}

// The loop being mixed: writes past the end wrap round to the start.
class LoopMix {
  public:
    explicit LoopMix(double seconds)
        : samples_(static_cast<std::size_t>(samplesFor(seconds, kMusicRate)), 0.0f) {}
    void add(std::size_t index, double value) {
        samples_[index % samples_.size()] += static_cast<float>(value);
    }
    std::size_t indexOf(double seconds) const {
        return static_cast<std::size_t>(samplesFor(seconds, kMusicRate));
    }
    Buffer& samples() { return samples_; }

  private:
    Buffer samples_;
};

// Renders `seconds` of f(t) into the mix from `at` seconds on.
template <class F>
void play(LoopMix& mix, double at, double seconds, double gain, F&& f) {
    const std::size_t start = mix.indexOf(at);
    const std::size_t count = static_cast<std::size_t>(samplesFor(seconds, kMusicRate));
    for (std::size_t i = 0; i < count; ++i) {
        mix.add(start + i, gain * f(static_cast<double>(i) / kMusicRate));
    }
}

// The lead: a pulse with a little vibrato that comes in as the note is held.
void leadNote(LoopMix& mix, double at, double held, double duty, double gain, int midi) {
    Phase phase(kMusicRate);
    const double base = noteHz(midi);
    play(mix, at, held + 0.08, gain, [&](double t) {
        const double depth = 0.005 * std::clamp((t - 0.15) / 0.2, 0.0, 1.0);
        const double freq = base * (1.0 + depth * std::sin(2.0 * kPi * 5.5 * t));
        const double env = (0.7 + 0.3 * expDecay(t, 0.08)) * gate(t, 0.005, held - 0.005, 0.06);
        return pulse(phase.step(freq), phase.increment(freq), duty) * env;
    });
}

void bassNote(LoopMix& mix, double at, double held, int midi) {
    Phase phase(kMusicRate);
    const double freq = noteHz(midi);
    play(mix, at, held + 0.03, 0.35,
         [&](double t) { return triangle(phase.step(freq)) * gate(t, 0.003, held, 0.025); });
}

void arpNote(LoopMix& mix, double at, int midi) {
    Phase phase(kMusicRate);
    const double freq = noteHz(midi);
    play(mix, at, 0.12, 0.07, [&](double t) {
        return pulse(phase.step(freq), phase.increment(freq), 0.5) * attackDecay(t, 0.002, 0.035);
    });
}

void kick(LoopMix& mix, double at) {
    Phase phase(kMusicRate);
    play(mix, at, 0.18, 0.45, [&](double t) {
        return sine(phase.step(expGlide(t, 0.05, 150.0, 50.0))) * attackDecay(t, 0.001, 0.06);
    });
}

void snare(LoopMix& mix, Rng& rng, double at) {
    Biquad body = Biquad::bandpass(kMusicRate, 1800.0, 0.8);
    Phase tone(kMusicRate);
    play(mix, at, 0.16, 0.22, [&](double t) {
        return body.process(rng.bipolar()) * 2.0 * attackDecay(t, 0.001, 0.045) +
               0.4 * sine(tone.step(190.0)) * attackDecay(t, 0.001, 0.03);
    });
}

void hat(LoopMix& mix, Rng& rng, double at, double tau) {
    Biquad air = Biquad::highpass(kMusicRate, 7000.0, 0.7);
    play(mix, at, tau * 5.0, 0.08,
         [&](double t) { return air.process(rng.bipolar()) * attackDecay(t, 0.0005, tau); });
}

}  // namespace

Buffer renderMusic() {
    const Score score = soundtrackScore();
    LoopMix mix(score.eighths * kEighth);
    Rng rng(0x5EED0F7005ull);
    const auto voicingAt = [&](int eighth) {
        return score.bars[static_cast<std::size_t>(eighth / kEighthsPerBar)];
    };

    for (const ScoreNote& note : score.melody) {
        if (note.midi == 0) {
            continue;
        }
        const BarVoicing voicing = voicingAt(note.start);
        const double at = note.start * kEighth;
        // Notes part a little before the next one, except into the loop point: there the last
        // note runs on into the first, so the level does not dip as the loop starts over.
        const bool last = note.start + note.length == score.eighths;
        const double held = note.length * kEighth - (last ? 0.0 : 0.04);
        leadNote(mix, at, held, voicing.echo ? 0.125 : 0.25, 0.2, note.midi);
        if (voicing.echo) {  // a dotted-quarter echo, an octave-free chiptune "delay"
            leadNote(mix, at + 3 * kEighth, held, 0.125, 0.06, note.midi);
        }
    }
    for (const ScoreChord& chord : score.chords) {
        for (int e = 0; e < chord.length; ++e) {
            const int eighth = chord.start + e;
            // The octave bounce of chiptune basses: root low, root high.
            const bool last = eighth + 1 == score.eighths;
            bassNote(mix, eighth * kEighth, kEighth * (last ? 1.0 : 0.8),
                     chord.root - 12 + (e % 2 ? 12 : 0));
            if (voicingAt(eighth).arpeggio) {
                for (int half = 0; half < 2; ++half) {
                    const int step = 2 * e + half;
                    const std::size_t tone =
                        static_cast<std::size_t>(step) % chord.intervals.size();
                    arpNote(mix, (eighth + 0.5 * half) * kEighth,
                            chord.root + 24 + chord.intervals[tone]);
                }
            }
        }
    }
    for (int eighth = 0; eighth < score.eighths; ++eighth) {
        const BarVoicing voicing = voicingAt(eighth);
        const int inBar = eighth % kEighthsPerBar;
        const double at = eighth * kEighth;
        if (inBar == 0 || inBar == 4 || (voicing.fullDrums && inBar == 7)) {
            kick(mix, at);
        }
        if (voicing.fill && inBar >= 4) {
            snare(mix, rng, at);
            if (inBar >= 6) {
                snare(mix, rng, at + kEighth / 2);
            }
        } else if (voicing.fullDrums && (inBar == 2 || inBar == 6)) {
            snare(mix, rng, at);
        }
        hat(mix, rng, at, inBar % 2 ? 0.04 : 0.015);
    }

    Buffer music = std::move(mix.samples());
    // The loop is seamless as mixed, so its ends are not faded: a fade would dip at every repeat.
    removeSubsonic(music, true, kMusicRate);
    normalise(music, kMusicRate, kMusicLoudnessDb);
    return music;
}

}  // namespace dz::soundgen
