/*
 * Draws random inputs and prints them as runner commands, keeping a plan of the dumps and the
 * played time beside them. One Monkey writes a whole script: it starts the game, draws the events
 * one by one with dumps and quiet minutes between them, then lifts the fingers and quits. All
 * draws come from one generator, so adding, dropping or reordering a draw changes the rest of the
 * script for the same seed. A command that takes game time also adds it to the plan, and the two
 * must stay in step.
 */
#include "monkey_script.h"

#include <cmath>
#include <cstdio>
#include <map>
#include <random>
#include <string>

namespace dz::monkey {

namespace {

constexpr int MAX_FINGERS = 10;
constexpr int EVENTS_PER_DUMP = 50;
constexpr int EVENTS_PER_QUIET = 500;
constexpr double QUIET_MS = 60000;

// Six significant digits keep huge values short: 123.456789 becomes "123.457", and 1e300 becomes
// "1e+300" instead of 301 digits.
std::string number(double v) {
    char text[40];
    std::snprintf(text, sizeof text, "%.6g", v);
    return text;
}

class Monkey {
  public:
    Monkey(std::ostream& out, std::uint32_t seed) : out_(out), random_(seed) {}

    ScriptPlan run(long long events) {
        begin();
        for (long long n = 1; n <= events; ++n) {
            event();
            // Every 500 is also a multiple of 50, so the quiet test comes first and replaces the
            // plain dump. 1000 events give 24 dumps: one from begin, 18 plain ones, two for each
            // of the two quiet minutes, and one at the end.
            if (n % EVENTS_PER_QUIET == 0) {
                quiet();
            } else if (n % EVENTS_PER_DUMP == 0) {
                dump(false);
            }
        }
        liftAll();
        dump(false);
        out_ << "quit\n";
        return plan_;
    }

  private:
    // From 0 to n - 1, so n must be at least 1.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(random_); }
    double between(double lo, double hi) {
        return std::uniform_real_distribution<double>(lo, hi)(random_);
    }
    bool oneIn(int n) { return below(n) == 0; }

    // Mostly on the content, sometimes beside it, now and then very far away.
    double coordinate(double size) {
        // Of 20 draws, one is far away, from 1e3 to 1e300 on either side, two may fall up to 120
        // outside the content, and 17 stay on it.
        int kind = below(20);
        if (kind == 0)
            return (oneIn(2) ? -1 : 1) * std::pow(10.0, between(3, 300));
        if (kind <= 2)
            return between(-120, size + 120);
        return between(0, size);
    }
    // In g: a phone's values mostly, wild ones sometimes.
    double acceleration() {
        if (oneIn(15))
            return (oneIn(2) ? -1 : 1) * std::pow(10.0, between(0, 300));
        return between(-1.5, 1.5);
    }
    void wait(double ms) {
        out_ << "wait " << number(ms) << '\n';
        plan_.playedMs += ms;
    }
    // The command and its entry are added together, so the n-th dump the runner prints belongs to
    // the n-th entry of quietEnds.
    void dump(bool endsQuiet) {
        out_ << "dump\n";
        plan_.quietEnds.push_back(endsQuiet);
    }

    void begin() {
        static const char* const LANGUAGES[] = {"en", "it", "ja", "zh-Hans", "fr", ""};
        out_ << "# monkey script\n";
        out_ << "platform " << (oneIn(2) ? "ios" : "android") << '\n';
        out_ << "lang " << LANGUAGES[below(6)] << '\n';
        char clock[80];
        // The day stops at 28 so that the date exists in every month.
        std::snprintf(clock, sizeof clock, "clock %04d-%02d-%02d %02d:%02d", 2012 + below(6),
                      1 + below(12), 1 + below(28), below(24), below(60));
        out_ << clock << "\nstart\n";
        // New, which on a first start leads through the three intro pages into the game.
        out_ << "tap 250 445\n";
        wait(2500);
        for (int page = 0; page < 3; ++page) {
            out_ << "tap 285 445\n";
            wait(400);
        }
        wait(1500);
        dump(false);
    }

    void event() {
        // The limits add up, so each share is the distance from the limit before: 35 in 100 are
        // touches, 13 taps, 7 swipes, 12 samples, 3 holds, 2 suspends, 1 a memory warning and 27
        // pauses.
        int kind = below(100);
        if (kind < 35)
            touch();
        else if (kind < 48)
            tap();
        else if (kind < 55)
            swipe();
        else if (kind < 67)
            accel();
        else if (kind < 70)
            hold();
        else if (kind < 72)
            suspendAndResume();
        else if (kind < 73)
            out_ << "memory-warning\n";
        else
            pause();
    }

    void touch() {
        int id = 1 + below(MAX_FINGERS);
        bool isDown = down_.count(id) > 0;
        const char* phase;
        if (oneIn(30)) {
            // What the platform never sends: a second down, or a finger that is not down.
            static const char* const PHASES[] = {"began", "moved", "ended", "cancelled"};
            phase = PHASES[below(4)];
        } else if (!isDown) {
            phase = "began";
        } else {
            // A finger that is down moves in 7 of 10 draws, is lifted in 2 and cancelled in 1.
            int p = below(10);
            phase = p < 7 ? "moved" : p < 9 ? "ended" : "cancelled";
        }
        double x = coordinate(320), y = coordinate(480);
        // Four in five moves start from the finger's last place; the fifth keeps the fresh
        // coordinates and jumps.
        if (std::string(phase) == "moved" && isDown && !oneIn(5)) {
            // A finger mostly moves a little from where it was.
            x = down_[id].first + between(-25, 25);
            y = down_[id].second + between(-25, 25);
        }
        out_ << "touch " << id << ' ' << number(x) << ' ' << number(y) << ' ' << phase << '\n';
        // A move of a finger that was not down also enters it as down, so later draws can move it
        // and liftAll ends it.
        std::string p = phase;
        if (p == "began" || p == "moved")
            down_[id] = {x, y};
        else
            down_.erase(id);
    }

    void tap() {
        double ms = oneIn(4) ? between(0, 400) : 50;
        out_ << "tap " << number(coordinate(320)) << ' ' << number(coordinate(480)) << ' '
             << number(ms) << '\n';
        plan_.playedMs += ms;
    }

    void swipe() {
        double ms = between(30, 1500);
        out_ << "swipe " << number(coordinate(320)) << ' ' << number(coordinate(480)) << ' '
             << number(coordinate(320)) << ' ' << number(coordinate(480)) << ' ' << number(ms)
             << '\n';
        plan_.playedMs += ms;
    }

    void accel() {
        out_ << "accel";
        // One sample in three has only the first three values; the others have six.
        int values = oneIn(3) ? 3 : 6;
        for (int i = 0; i < values; ++i)
            out_ << ' ' << number(acceleration());
        out_ << '\n';
    }

    void hold() {
        double ms = between(100, 3000);
        out_ << "hold";
        for (int i = 0; i < 6; ++i)
            out_ << ' ' << number(acceleration());
        out_ << ' ' << number(ms) << '\n';
        plan_.playedMs += ms;
    }

    void suspendAndResume() {
        out_ << "system suspend\n";
        wait(between(0, 5000));
        out_ << "system resume\n";
    }

    void pause() {
        int kind = below(20);
        // One pause in 20 lasts 2 to 30 s, five last 0.1 to 2 s, and the other 14 at most 0.1 s.
        wait(kind == 0 ? between(2000, 30000) : kind < 6 ? between(100, 2000) : between(0, 100));
    }

    void liftAll() {
        for (const auto& [id, at] : down_)
            out_ << "touch " << id << ' ' << number(at.first) << ' ' << number(at.second)
                 << " ended\n";
        down_.clear();
    }

    // The fingers leave and the phone rests upright for a minute. A phone at rest still sends
    // its samples: they are what gets him up from the glass or ends a sway.
    void quiet() {
        // The dump after lifting closes the stretch of random events. The one after the hold then
        // covers nothing but the quiet minute, which is what its true entry promises.
        liftAll();
        dump(false);
        out_ << "hold 0 -1 0 0 0 0 " << number(QUIET_MS) << '\n';
        plan_.playedMs += QUIET_MS;
        dump(true);
    }

    std::ostream& out_;
    std::mt19937 random_;
    // The fingers now down, by id, each with the place it was last sent to.
    std::map<int, std::pair<double, double>> down_;
    ScriptPlan plan_;
};

}  // namespace

ScriptPlan writeMonkeyScript(std::ostream& out, std::uint32_t seed, long long events) {
    return Monkey(out, seed).run(events);
}

}  // namespace dz::monkey
