#pragma once

#include <string_view>
#include <vector>

namespace dz::soundgen {

inline constexpr double kMusicBpm = 110.0;
inline constexpr int kEighthsPerBar = 8;

// A note of a line, in eighths from the start of the piece; midi 0 is a rest.
struct ScoreNote {
    int midi;
    int start;
    int length;
};

// A chord held from `start` for `length` eighths: its root and its tones above the root.
struct ScoreChord {
    int root;
    std::vector<int> intervals;
    int start;
    int length;
};

// Which voices play in a bar, so the sections build up and fall back.
struct BarVoicing {
    bool arpeggio;
    bool fullDrums;
    bool echo;
    bool fill;  // a snare run in the second half of the bar, into the next section
};

struct Score {
    std::vector<ScoreNote> melody;
    std::vector<ScoreChord> chords;
    std::vector<BarVoicing> bars;
    int eighths;  // length of the whole loop
};

// Reads a line written as "E5:2 G5:1 r:1 |": note name (with # for sharp), octave, and length
// in eighths; bar lines are checked to fall on whole bars.
std::vector<ScoreNote> parseLine(std::string_view text, int startEighth);
// Reads chords written one per half bar or bar: "C Am F G" are whole bars, "Dm/G" is half and
// half; "7" adds a minor seventh, "m" makes it minor.
std::vector<ScoreChord> parseChords(std::string_view text, int startEighth);

// The game's tune: sections A B A' B', 32 bars at 110 beats per minute.
Score soundtrackScore();

}  // namespace dz::soundgen
