/*
 * Holds the tune as text and turns it into a Score timed in eighths. soundtrackScore joins the
 * section strings and passes them to parseLine and parseChords, which keep a running position and
 * move it on by the length of each entry. It then adds the voicing of each bar and checks that
 * melody and chords end together. Text that fails a check goes to scoreError, which ends the whole
 * process, so callers have no error result to handle.
 */
#include "music_score.h"

#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>

namespace dz::soundgen {

namespace {

// The score is this program's own data: a typo in it is a bug to stop on, not to play.
[[noreturn]] void scoreError(const std::string& what) {
    std::fprintf(stderr, "FATAL: soundtrack score: %s\n", what.c_str());
    std::exit(1);
}

// Semitones above C. Neighbouring letters are 2 apart, except E to F, which is 1. Lower-case
// letters are rejected.
int pitchClass(char letter) {
    switch (letter) {
        case 'C':
            return 0;
        case 'D':
            return 2;
        case 'E':
            return 4;
        case 'F':
            return 5;
        case 'G':
            return 7;
        case 'A':
            return 9;
        case 'B':
            return 11;
        default:
            scoreError(std::string("bad note letter ") + letter);
    }
}

// "C5" -> 72, "F#4" -> 66.
int midiOf(const std::string& name) {
    std::size_t i = 0;
    int pc = pitchClass(name.at(i++));
    if (i < name.size() && name[i] == '#') {
        ++pc;
        ++i;
    }
    // Exactly one character, a digit from 0 to 8, must be left, so "C", "C10" and "Cb4" all stop
    // here.
    if (i + 1 != name.size() || name[i] < '0' || name[i] > '8') {
        scoreError("bad octave in " + name);
    }
    return 12 * (name[i] - '0' + 1) + pc;
}

}  // namespace

// Notes follow each other without gaps: from 0, "G4:1 C5:1 E5:2" gives starts 0, 1 and 2 and
// leaves the position at 4.
std::vector<ScoreNote> parseLine(std::string_view text, int startEighth) {
    std::vector<ScoreNote> notes;
    std::istringstream in{std::string(text)};
    std::string token;
    int at = startEighth;
    while (in >> token) {
        // Tokens are split at white space, so a bar line needs a space on both sides to be seen
        // and checked.
        if (token == "|") {
            if ((at - startEighth) % kEighthsPerBar != 0) {
                scoreError("bar line off the beat before eighth " + std::to_string(at));
            }
            continue;
        }
        const std::size_t colon = token.find(':');
        if (colon == std::string::npos) {
            scoreError("note without length: " + token);
        }
        const std::string name = token.substr(0, colon);
        // atoi gives 0 when no number follows the colon, so the test below catches a missing
        // length as well as a zero or negative one.
        const int length = std::atoi(token.c_str() + colon + 1);
        if (length <= 0) {
            scoreError("bad length: " + token);
        }
        // Rests are stored too, with midi 0: the length check in soundtrackScore reads the end of
        // the last entry, which may be a rest.
        notes.push_back({name == "r" ? 0 : midiOf(name), at, length});
        at += length;
    }
    if ((at - startEighth) % kEighthsPerBar != 0) {
        scoreError("line does not end on a bar line");
    }
    return notes;
}

std::vector<ScoreChord> parseChords(std::string_view text, int startEighth) {
    std::vector<ScoreChord> chords;
    std::istringstream in{std::string(text)};
    std::string bar;
    int at = startEighth;
    while (in >> bar) {
        std::vector<std::string> names;
        std::size_t from = 0;
        for (std::size_t slash; (slash = bar.find('/', from)) != std::string::npos;
             from = slash + 1) {
            names.push_back(bar.substr(from, slash - from));
        }
        names.push_back(bar.substr(from));
        // The names share the bar equally: one gets 8 eighths, two get 4 each. The division is
        // exact for 1, 2, 4 or 8 names.
        const int length = kEighthsPerBar / static_cast<int>(names.size());
        for (const std::string& name : names) {
            std::size_t i = 1;
            int root = 48 + pitchClass(name.at(0));  // the bass's octave
            if (i < name.size() && name[i] == '#') {
                ++root;
                ++i;
            }
            // Starts as a major triad; "m" lowers the third and "7" adds a tone. "Am7" becomes
            // root 57 with 0, 3, 7, 10.
            std::vector<int> intervals = {0, 4, 7};
            for (; i < name.size(); ++i) {
                if (name[i] == 'm') {
                    intervals[1] = 3;
                } else if (name[i] == '7') {
                    intervals.push_back(10);
                } else {
                    scoreError("bad chord " + name);
                }
            }
            chords.push_back({root, intervals, at, length});
            at += length;
        }
    }
    return chords;
}

Score soundtrackScore() {
    // Each chord string covers 8 bars. The melody strings stop earlier, A after 7 bars and B after
    // 6, and the endings joined on below bring each section to 8.
    constexpr std::string_view kChordsA = "C Am F G C Am Dm/G C";
    constexpr std::string_view kChordsB = "F G Em Am F G C G";
    constexpr std::string_view kMelodyA =
        "G4:1 C5:1 E5:2 G5:2 E5:2 | A5:2 G5:1 E5:1 C5:2 E5:2 | F5:2 A5:2 C6:2 A5:2 | "
        "G5:3 F5:1 E5:2 D5:2 | E5:1 G5:1 C6:2 B5:1 A5:1 G5:2 | A5:2 E5:2 C5:2 E5:2 | "
        "F5:2 A5:2 G5:2 B4:2 |";
    constexpr std::string_view kMelodyB =
        "A5:1 A5:1 C6:2 A5:2 F5:2 | G5:1 G5:1 B5:2 D6:2 B5:2 | G5:2 E5:2 B4:2 E5:2 | "
        "C6:3 B5:1 A5:4 | F5:2 A5:1 C6:1 F6:2 E6:2 | D6:2 B5:2 G5:2 F5:2 |";
    // Each section's last bars differ: the first A rests, A' climbs, B hands over to A', and
    // B' leads back down to the opening pick-up so the loop closes.
    const std::string melody = std::string(kMelodyA) + " C5:6 r:2 | " + std::string(kMelodyB) +
                               " E5:2 G5:2 C6:2 E6:2 | D6:4 B5:2 G5:2 | " + std::string(kMelodyA) +
                               " C5:2 E5:1 G5:1 C6:4 | " + std::string(kMelodyB) +
                               " E6:2 D6:1 C6:1 G5:2 E5:2 | F5:2 E5:1 D5:1 B4:2 D5:2 |";
    // The spaces keep the last chord of one section apart from the first of the next: "CF" would
    // be rejected as a bad chord.
    const std::string chords = std::string(kChordsA) + " " + std::string(kChordsB) + " " +
                               std::string(kChordsA) + " " + std::string(kChordsB);
    Score score;
    score.melody = parseLine(melody, 0);
    score.chords = parseChords(chords, 0);
    score.eighths = 32 * kEighthsPerBar;
    for (int bar = 0; bar < 32; ++bar) {
        const int section = bar / 8;  // 0 A, 1 B, 2 A', 3 B'
        // Bar 0 has none of the extras; bar 23 is the last of section 2 and has all four.
        score.bars.push_back({section != 0, section != 0, section >= 2, bar % 8 == 7});
    }
    // Both must end at eighth 256. renderMusic sizes its mix from this length and looks up bars by
    // position, so an entry starting later would read past `bars`.
    const ScoreNote& last = score.melody.back();
    if (last.start + last.length != score.eighths ||
        score.chords.back().start + score.chords.back().length != score.eighths) {
        scoreError("melody and chords differ in length");
    }
    return score;
}

}  // namespace dz::soundgen
