/*
 * Tests the two halves of the monkey run against each other's contract, the ScriptPlan.
 * MonkeyCheck gets a plan and made-up program output and must report the expected fault or none.
 * writeMonkeyScript must give the same script for the same seed and return a plan that agrees with
 * the dumps it wrote.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "monkey_check.h"
#include "monkey_script.h"

namespace dz::monkey {
namespace {

// Feeds the output line by line, as a run would print it. finish() must come last, since only then
// can the checker know that planned dumps are missing.
std::vector<std::string> check(const ScriptPlan& plan, const std::string& output) {
    MonkeyCheck c(plan);
    std::istringstream in(output);
    for (std::string line; std::getline(in, line);)
        c.line(line);
    c.finish();
    return c.faults();
}

// One faultless dump. Twice in a row it counts as two dumps; once against a plan of two it gives
// "1 dumps printed of 2".
const std::string BREATHING =
    "dump character.current=anim_breath_front\n"
    "dump character.happiness=80\n";

TEST(MonkeyCheck, FindsWhatIsWrongInADump) {
    struct Case {
        const char* name;
        // One flag per planned dump; true means that dump closes a minute of quiet.
        std::vector<bool> quietEnds;
        std::string output;
        std::string fault;  // empty: clean
    };
    // In the quiet cases only the second dump is flagged, and one breathing animation anywhere
    // since the first dump is enough, even if it was already current in that first dump. "nan" has
    // its own case because every ordered comparison with it is false, so a plain test for below 0
    // or above 100 would let it through.
    const Case cases[] = {
        {"two clean dumps", {false, false}, BREATHING + BREATHING, ""},
        {"the start screen has no character", {false}, "dump config.soundfx=true\n", ""},
        {"happiness above 100",
         {false},
         "dump character.current=anim_breath_front\ndump character.happiness=100.5\n",
         "dump 1: happiness out of 0 to 100: 100.5"},
        {"happiness not a number",
         {false},
         "dump character.current=anim_breath_front\ndump character.happiness=nan\n",
         "dump 1: happiness out of 0 to 100: nan"},
        {"no current animation",
         {false},
         "dump character.current=\ndump character.happiness=3\n",
         "dump 1: no current animation: ''"},
        {"a quiet minute without breathing",
         {false, true},
         "dump character.current=anim_sleeping_front\n@10.0 anim anim_knock_front x=1 y=2\n"
         "dump character.current=anim_knock_front\n",
         "dump 2: no idle animation in a minute of quiet; now anim_knock_front"},
        {"a quiet minute that breathed on the way",
         {false, true},
         "dump character.current=anim_sleeping_front\n"
         "@10.0 anim anim_breath_concerned_front x=1 y=2\n"
         "@20.0 anim anim_knock_front x=1 y=2\ndump character.current=anim_knock_front\n",
         ""},
        {"a quiet minute that began breathing",
         {false, true},
         BREATHING +
             "@20.0 anim anim_knock_front x=1 y=2\ndump character.current=anim_knock_front\n",
         ""},
        {"a quiet minute on the glass while the phone is read",
         {false, true},
         "dump character.current=anim_fall_on_screen_loop_front\n"
         "dump character.isFallOnScreen=true\ndump orientation.locked=false\n"
         "dump character.current=anim_fall_on_screen_loop_front\n"
         "dump character.isFallOnScreen=true\ndump orientation.locked=false\n",
         "dump 2: no idle animation in a minute of quiet; now anim_fall_on_screen_loop_front"},
        {"a quiet minute hanging under the start screen",
         {false, true},
         "dump character.current=anim_hang_down_fall_loop_front\n"
         "dump character.isHangFromScreen=true\ndump orientation.locked=true\n"
         "dump character.current=anim_hang_down_fall_loop_front\n"
         "dump character.isHangFromScreen=true\ndump orientation.locked=true\n",
         ""},
        {"a dump missing", {false, false}, BREATHING, "dump 1: 1 dumps printed of 2"},
    };
    for (const Case& c : cases) {
        ScriptPlan plan;
        plan.quietEnds = c.quietEnds;
        auto faults = check(plan, c.output);
        // Compares the whole list, so a second, unexpected fault fails the case as well.
        EXPECT_EQ(faults,
                  c.fault.empty() ? std::vector<std::string>{} : std::vector<std::string>{c.fault})
            << c.name;
    }
}

TEST(MonkeyScript, TheSameSeedWritesTheSameScriptAndItsDumpsArePlanned) {
    std::ostringstream a, b, c;
    ScriptPlan planA = writeMonkeyScript(a, 3, 2000);
    writeMonkeyScript(b, 3, 2000);
    writeMonkeyScript(c, 4, 2000);
    EXPECT_EQ(a.str(), b.str());
    EXPECT_NE(a.str(), c.str());

    std::istringstream lines(a.str());
    std::size_t dumps = 0, touches = 0;
    for (std::string line; std::getline(lines, line);) {
        // The comparison adds 1 or 0. Only a line that is exactly "dump" counts, while rfind at
        // position 0 below tests for a prefix.
        dumps += line == "dump";
        touches += line.rfind("touch ", 0) == 0;
    }
    EXPECT_EQ(dumps, planA.quietEnds.size());
    EXPECT_GT(touches, 500u);
    // A minute of quiet every 500 events, the fingers up and the waits counted.
    EXPECT_EQ(std::count(planA.quietEnds.begin(), planA.quietEnds.end(), true), 4);
    // 2000 events with a quiet minute every 500 give four minutes, or 240000 ms. The other events
    // take time too, so the total must be greater.
    EXPECT_GT(planA.playedMs, 4 * 60000.0);
    EXPECT_EQ(a.str().substr(a.str().size() - 5), "quit\n");
}

}  // namespace
}  // namespace dz::monkey
