/*
 * Plays the character's lunch and night through whole runs and checks them against the trace of
 * animation switches. Lunch and night each pair a call that starts the animations with a call that
 * sets a flag, and the tests follow both through walking, looping, interruption and the return to
 * breathing. The helpers run frames until a condition holds and read switches out of the trace
 * from a remembered index, so that index has to be taken before the action under test. A last test
 * checks that a random animation starts the hint timer depending on the menu.
 */
#include <gmock/gmock.h>

#include <algorithm>
#include <cstdlib>

#include "base/animation_ids.h"
#include "character/character_constants.h"
#include "character_rig.h"

namespace dz {
namespace {

using ::testing::ElementsAre;

// One switch of the trace: when, and to which animation.
struct Switch {
    // On the same clock as machine.engine.now(), so a start time can be subtracted from it.
    double at;
    std::string id;
};

class RoutineTest : public test::CharacterTest {
  protected:
    // Writing the first switch out here keeps it from turning up behind an index that a test takes
    // later.
    RoutineTest() {
        dezevod->play();
        machine.wait(0);  // the first switch is written to the trace
    }

    // Two separate calls: a sulking character refuses the first but still takes the flag from the
    // second, which a test below relies on.
    void lunch() {
        dezevod->stopAndPlayEat();
        dezevod->setEating();
    }
    void night() {
        dezevod->stopAndPlaySleepNight();
        dezevod->setSleeping();
    }
    // Reads the trace lines from index `from` on and skips those that record no switch. A line has
    // one leading character, the time, the word anim and the id. From "t1200 anim anim_x mirror=1"
    // come 1200 and anim_x.
    std::vector<Switch> switches(std::size_t from) const {
        std::vector<Switch> out;
        for (std::size_t i = from; i < machine.trace.lines.size(); ++i) {
            const std::string& line = machine.trace.lines[i];
            auto at = line.find(" anim ");
            if (at == std::string::npos)
                continue;
            // Six is the length of " anim " with both spaces. If no space follows the id, find
            // returns npos and substr takes the rest of the line.
            auto begin = at + 6;
            out.push_back(
                {std::atof(line.c_str() + 1), line.substr(begin, line.find(' ', begin) - begin)});
        }
        return out;
    }
    // Runs frames until the current animation is `id` on its last frame: the next step follows
    // on one of the coming frames, within the same wall-clock second.
    bool waitForLastFrameOf(const std::string& id) {
        // The number of frames is bounded, so an animation that does not come gives false instead
        // of an endless loop.
        for (int i = 0; i < 10000; ++i) {
            if (current() == id && timeline().currentFrame == timeline().lastFrame)
                return true;
            machine.wait(FRAME_PERIOD_MS);
        }
        return false;
    }
    // Runs frames until `done` holds; false after `limitMs`.
    bool waitUntil(const std::function<bool()>& done, double limitMs) {
        // The condition is tested before the first frame, so nothing runs if it holds already. It
        // is evaluated once more for the result and therefore must not change anything.
        for (double t = 0; t <= limitMs && !done(); t += FRAME_PERIOD_MS)
            machine.wait(FRAME_PERIOD_MS);
        return done();
    }
    bool breathes() const { return current().starts_with("anim_breath"); }
    // The spat bone is left out on purpose of the two ids here; tests that accept it name it
    // themselves.
    bool bites() const { return current() == EAT_LOOP1_FRONT || current() == EAT_LOOP2_FRONT; }
    // Runs frames until the character switches, also to the animation that is current; the
    // animation switched to.
    std::string nextSwitch() {
        // Watches the trace and not current(), which would look unchanged when an animation
        // follows itself. An empty string means that no switch came within the limit.
        std::size_t from = machine.trace.lines.size();
        waitUntil([&] { return !switches(from).empty(); }, 30000);
        std::vector<Switch> next = switches(from);
        return next.empty() ? std::string() : next.front().id;
    }
    // Runs frames until the current animation is no longer `id`.
    void waitPast(const std::string& id) {
        // Gives up silently after the bound, so the callers check the animation they find
        // afterwards.
        for (int i = 0; i < 10000 && current() == id; ++i)
            machine.wait(FRAME_PERIOD_MS);
    }
};

TEST_F(RoutineTest, LunchWalksToTheTableOnlyWhenFarFromIt) {
    struct Case {
        double x;
        bool walks;
    };
    const double table = WORLD_WIDTH / 2 - 50;
    // 59 points to either side of the table he eats where he stands; 100 to one side and 140 to
    // the other he walks.
    for (const Case c : {Case{table + 59, false}, Case{table - 59, false}, Case{table + 140, true},
                         Case{table - 100, true}}) {
        SCOPED_TRACE(c.x);
        dezevod->stopAndPlayBreathing();
        dezevod->moveTo(c.x, timeline().y);
        lunch();
        if (!c.walks) {
            EXPECT_EQ(current(), EAT_PART1_FRONT);
            EXPECT_EQ(timeline().x, c.x);
            continue;
        }
        EXPECT_EQ(current(), WALK_SIDE);
        // Mirroring 1 faces smaller x: at table + 140 the table lies that way, at table - 100 it
        // lies the other way and -1 is expected.
        EXPECT_EQ(timeline().group->xScale, c.x > table ? 1 : -1);  // facing the table
        ASSERT_TRUE(waitFor(EAT_PART1_FRONT, 10000));
        // He moves in whole steps, so he stops within less than one step of the table and not
        // exactly at it.
        EXPECT_LT(std::abs(timeline().x - table), WALK_STEP_SIZE);
    }
}

TEST_F(RoutineTest, LunchLastsUntilTheFirstStepAfterAMinuteAndMakesHimHappier) {
    std::size_t from = machine.trace.lines.size();
    const double start = machine.engine.now();
    lunch();
    EXPECT_DOUBLE_EQ(dezevod->happiness(), DEFAULT_HAPPINESS + HAPPINESS_CHANGE_EAT_LUNCH);
    EXPECT_TRUE(dezevod->isPlayReactionAnim());
    EXPECT_TRUE(dezevod->isEating());
    ASSERT_TRUE(waitFor(EAT_END_FRONT, 70000));
    // The eating flag is gone as soon as the final animation begins, while the reaction is checked
    // to be over once he breathes.
    EXPECT_FALSE(dezevod->isEating());
    ASSERT_TRUE(waitFor(BREATHE_FRONT, 10000));
    EXPECT_FALSE(dezevod->isPlayReactionAnim());

    std::vector<Switch> meal = switches(from);
    // The least possible meal: two opening parts, one bite, the end and the breathing.
    ASSERT_GE(meal.size(), 5u);
    EXPECT_EQ(meal[0].id, EAT_PART1_FRONT);
    EXPECT_EQ(meal[1].id, EAT_PART2_FRONT);
    auto end = std::find_if(meal.begin(), meal.end(),
                            [](const Switch& s) { return s.id == EAT_END_FRONT; });
    ASSERT_NE(end, meal.end());
    // Guarantees at least one bite between the opening parts and the end, so that end - 1 below is
    // a bite.
    ASSERT_GT(end - meal.begin(), 2);
    // The time is looked at between animations, so a bite once begun is played out. With a limit
    // of 60000 ms, one begun at 58000 and finished at 61000 is still allowed, and the end follows
    // at 61000.
    EXPECT_GT(end->at - start, MAX_EAT_TIME_DELTA);
    EXPECT_LE((end - 1)->at - start, MAX_EAT_TIME_DELTA);  // the last bite began within the minute
    for (auto bite = meal.begin() + 2; bite != end; ++bite) {
        EXPECT_TRUE(bite->id == EAT_LOOP1_FRONT || bite->id == EAT_LOOP2_FRONT ||
                    bite->id == EAT_LOOP1_SPIT_BONE_FRONT)
            << bite->id;
        if (bite->id == EAT_LOOP1_SPIT_BONE_FRONT) {
            // Stepping back is valid because the loop starts at the third switch.
            EXPECT_EQ((bite - 1)->id, EAT_LOOP1_FRONT);  // the bone only after the first kind
        }
    }
}

TEST_F(RoutineTest, TheNextBiteFollowsTheDraws) {
    struct Case {
        const char* after;
        std::array<int, 4> bite, bone;  // {lo, hi, want, wantTo} of the two reseeded draws
        const char* expected;
    };
    // The first draw picks the bite: 1 gives the second kind, 2 the first. After the first kind a
    // second draw of 1 overrides it with the bone, so the first case accepts either bite draw. The
    // pairs 1, 2 and 2, 3 mean that both values will do.
    const Case cases[] = {
        {EAT_LOOP1_FRONT, {1, 2, 1, 2}, {1, 3, 1, 1}, EAT_LOOP1_SPIT_BONE_FRONT},
        {EAT_LOOP1_FRONT, {1, 2, 1, 1}, {1, 3, 2, 3}, EAT_LOOP2_FRONT},
        {EAT_LOOP1_FRONT, {1, 2, 2, 2}, {1, 3, 2, 3}, EAT_LOOP1_FRONT},
        // After any other animation the second draw is not made.
        {EAT_PART2_FRONT, {1, 2, 1, 1}, {1, 3, 1, 1}, EAT_LOOP2_FRONT},
        {EAT_LOOP2_FRONT, {1, 2, 2, 2}, {1, 3, 1, 1}, EAT_LOOP1_FRONT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.after) + " then " + c.expected);
        lunch();
        // The draws are arranged on the last frame, directly before the step that uses them.
        ASSERT_TRUE(waitForLastFrameOf(c.after));
        test::seedDraws(machine, {c.bite, c.bone});
        // In the third case the first kind follows itself, which only the trace can show.
        EXPECT_EQ(nextSwitch(), c.expected);
        // Breaks off this meal, so the next case begins its lunch from breathing.
        dezevod->stopAndPlayBreathing();
    }
}

TEST_F(RoutineTest, ADoubleTapBurpsOnlyDuringABite) {
    struct Case {
        const char* during;
        bool burps;
    };
    for (const Case c : {Case{EAT_PART1_FRONT, false}, Case{EAT_PART2_FRONT, false},
                         Case{EAT_LOOP1_FRONT, true}, Case{EAT_LOOP2_FRONT, true}}) {
        SCOPED_TRACE(c.during);
        dezevod->setHappiness(50);
        lunch();
        ASSERT_TRUE(waitFor(c.during, 30000));
        // Taken after lunch has added its own happiness, so the difference is that of the burp
        // alone.
        double before = dezevod->happiness();
        dezevod->stopAndPlayEatBurp();
        EXPECT_EQ(current(), c.burps ? EAT_BURP_FRONT : c.during);
        EXPECT_DOUBLE_EQ(dezevod->happiness(), before + (c.burps ? HAPPINESS_CHANGE_EAT_BURP : 0));
        if (c.burps) {
            // The burp is an interlude: he goes on with a bite of either kind and does not start
            // the meal over.
            waitPast(EAT_BURP_FRONT);
            EXPECT_TRUE(bites()) << current();
        }
        dezevod->stopAndPlayBreathing();
    }
}

TEST_F(RoutineTest, ShakingOnTheWayToTheTableBurpsAndEatsInPlace) {
    dezevod->moveTo(250, timeline().y);
    lunch();
    ASSERT_EQ(current(), WALK_SIDE);
    machine.wait(200);
    double x = timeline().x, before = dezevod->happiness();
    // Unlike the double tap's method, this one burps even while he walks, and it leaves the
    // happiness alone.
    dezevod->playEatBurp();
    EXPECT_EQ(current(), EAT_BURP_FRONT);
    EXPECT_DOUBLE_EQ(dezevod->happiness(), before);  // no change for a shaken burp
    waitPast(EAT_BURP_FRONT);
    EXPECT_TRUE(bites()) << current();
    // The walk is not resumed after the burp; the meal goes on at the spot where it was broken
    // off.
    EXPECT_NEAR(timeline().x, x, 1e-9);
    EXPECT_TRUE(dezevod->isEating());
}

TEST_F(RoutineTest, TheNightGoesToBedSleepsAMinuteAndWakes) {
    std::size_t from = machine.trace.lines.size();
    const double start = machine.engine.now();
    night();
    EXPECT_DOUBLE_EQ(dezevod->happiness(), DEFAULT_HAPPINESS + HAPPINESS_CHANGE_SLEEP_NIGHT);
    EXPECT_TRUE(dezevod->isPlayReactionAnim());
    ASSERT_TRUE(waitFor(SLEEP_NIGHT_WAKE_FRONT, 70000));
    EXPECT_TRUE(dezevod->isSleeping());  // until the breathing
    ASSERT_TRUE(waitFor(BREATHE_FRONT, 10000));
    EXPECT_FALSE(dezevod->isSleeping());

    std::vector<std::string> ids;
    std::vector<Switch> all = switches(from);
    for (const Switch& s : all)
        ids.push_back(s.id);
    // Three parts of going to bed, at least one sleeping breath, and three closing switches. The
    // iterator ranges below need this many.
    ASSERT_GE(ids.size(), 7u);
    EXPECT_THAT(
        std::vector<std::string>(ids.begin(), ids.begin() + 3),
        ElementsAre(SLEEP_NIGHT_PART1_FRONT, SLEEP_NIGHT_PART2_FRONT, SLEEP_NIGHT_PART3_FRONT));
    EXPECT_THAT(std::vector<std::string>(ids.end() - 3, ids.end()),
                ElementsAre(SLEEP_NIGHT_WAKE_FRONT, SLEEP_NIGHT_END_FRONT, BREATHE_FRONT));
    for (auto id = ids.begin() + 3; id != ids.end() - 3; ++id)
        EXPECT_EQ(*id, SLEEP_NIGHT_LOOP_FRONT);
    // The third switch from the end is the waking and the fourth the last sleeping breath. As with
    // lunch, the breath has to begin within the limit and the waking after it.
    EXPECT_GT(all[all.size() - 3].at - start, MAX_SLEEP_NIGHT_TIME_DELTA);
    EXPECT_LE(all[all.size() - 4].at - start, MAX_SLEEP_NIGHT_TIME_DELTA);
}

TEST_F(RoutineTest, TheBedStandsLeftOfTheMiddle) {
    dezevod->moveTo(20, timeline().y);
    night();
    ASSERT_EQ(current(), WALK_SIDE);
    EXPECT_EQ(timeline().group->xScale, -1);  // to the user's right
    ASSERT_TRUE(waitFor(SLEEP_NIGHT_PART1_FRONT, 10000));
    // The bed's place is 34 points to the smaller side of the middle, reached to within one step.
    EXPECT_LT(std::abs(timeline().x - (WORLD_WIDTH / 2 - 34)), WALK_STEP_SIZE);
}

TEST_F(RoutineTest, ASnoreOnlyDuringASleepingBreath) {
    night();
    ASSERT_TRUE(waitFor(SLEEP_NIGHT_PART2_FRONT, 10000));
    // Refused because he is still going to bed; the same call is accepted once the sleeping loop
    // runs.
    dezevod->stopAndPlaySleepNightSnore();
    EXPECT_EQ(current(), SLEEP_NIGHT_PART2_FRONT);
    ASSERT_TRUE(waitFor(SLEEP_NIGHT_LOOP_FRONT, 20000));
    double before = dezevod->happiness();
    dezevod->stopAndPlaySleepNightSnore();
    EXPECT_EQ(current(), SLEEP_NIGHT_SNORE_FRONT);
    EXPECT_DOUBLE_EQ(dezevod->happiness(), before);
    waitPast(SLEEP_NIGHT_SNORE_FRONT);
    EXPECT_EQ(current(), SLEEP_NIGHT_LOOP_FRONT);
    // Shaking snores at once, in any step of the night.
    ASSERT_TRUE(waitFor(SLEEP_NIGHT_LOOP_FRONT, 1000));
    dezevod->playSleepNightSnore();
    EXPECT_EQ(current(), SLEEP_NIGHT_SNORE_FRONT);
}

TEST_F(RoutineTest, WhileHeSulksTheClockChangesNothingButTheFlag) {
    dezevod->setHappiness(5);
    dezevod->startOffended();
    ASSERT_TRUE(dezevod->isOffended());
    // Which animation the sulk shows does not matter here; it is remembered to prove that neither
    // call replaces it.
    const std::string sulking = current();
    double before = dezevod->happiness();
    night();
    lunch();
    EXPECT_EQ(current(), sulking);
    EXPECT_DOUBLE_EQ(dezevod->happiness(), before);
    EXPECT_TRUE(dezevod->isSleeping());
    EXPECT_TRUE(dezevod->isEating());
    // The breathing that ends the sulk clears them.
    ASSERT_TRUE(waitUntil([this] { return breathes(); }, STAY_OFFENDED_MAX_TIME_DELTA + 10000));
    EXPECT_FALSE(dezevod->isSleeping());
    EXPECT_FALSE(dezevod->isEating());
}

TEST_F(RoutineTest, AnInterruptedMealEndsForGoodButKeepsTheFlagUntilTheBreathing) {
    lunch();
    ASSERT_TRUE(waitUntil([this] { return bites(); }, 30000));
    // The punch replaces the bite at once, but the flag goes only with the breathing that follows
    // the punch.
    dezevod->stopAndPlayPunchFace();
    EXPECT_EQ(current(), PUNCH_FACE_FRONT);
    EXPECT_TRUE(dezevod->isEating());
    ASSERT_TRUE(waitUntil([this] { return breathes(); }, 10000));
    EXPECT_FALSE(dezevod->isEating());
    // Runs past the minute that a meal may last, the time at which an unbroken one would come to
    // its end.
    machine.wait(70000);
    EXPECT_NE(current(), EAT_END_FRONT);
}

TEST_F(RoutineTest, EachRandomChoiceStartsTheLessonTimerWhileTheMenuIsEnabled) {
    for (bool menuEnabled : {true, false}) {
        SCOPED_TRACE(menuEnabled);
        // Each value of the menu gets a world of its own, since the timer flag must start unset.
        // Locals are destroyed in reverse order, so the character goes before the world and
        // platform he was built with.
        test::TempDir documents;
        headless::HeadlessPlatform rig(test::generatedAssets(), documents.path());
        test::CharacterWorld around(rig, configuration);
        auto idle = newDezevod({.platform = rig.platform(),
                                .layer = *around.layer,
                                .configuration = configuration,
                                .orientationController = around.orientation,
                                .happinessBar = around.bar,
                                .discoveryAccountant = around.accountant,
                                .audioController = around.audio,
                                .menuBtnEnabled = [menuEnabled] { return menuEnabled; }});
        ASSERT_FALSE(around.accountant.hintAnimationNotifyTimerSet);
        idle->playRandomAnimation();
        EXPECT_EQ(around.accountant.hintAnimationNotifyTimerSet, menuEnabled);
    }
}

}  // namespace
}  // namespace dz
