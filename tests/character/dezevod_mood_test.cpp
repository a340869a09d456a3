/*
 * Checks how happiness moves the character between calm, concerned, critical and the bottom band,
 * and how the sulk of the bottom band starts, runs and ends. Falling into the bottom band only
 * marks him as about to be offended; the next breathing turns that into a complaint and then the
 * sulk, whose timer finally lifts happiness to 41. The periodic increase pauses meanwhile. The
 * remaining tests cover tricks refused when repeated too often and the complaints that lead back
 * to breathing. Most waits are computed from engine time, so both sides of a deadline can be
 * checked one millisecond apart.
 */
#include <functional>

#include "base/animation_ids.h"
#include "base/art_palette.h"
#include "character/character_constants.h"
#include "character/happiness_bar.h"
#include "character_rig.h"

namespace dz {
namespace {

using test::CharacterTest;

// The four flags are compared together, so a test also notices a flag that should have been
// cleared. With all four false he is calm.
struct Mood {
    bool concerned, critical, aboutToOffended, offended;
    bool operator==(const Mood&) const = default;
};

Mood moodOf(const Dezevod& d) {
    return {d.isConcerned(), d.isCritical(), d.isAboutToOffended(), d.isOffended()};
}

TEST_F(CharacterTest, ChangesSetTheBandsAndStayInRange) {
    struct Case {
        double from, change;
        bool offended;  // sulking before the change
        double result;
        Mood mood;
    };
    // The bands are calm above 70, concerned from 41 to 70, critical from 11 to 40 and the bottom
    // band up to 10. Results are held within 0 and 100: 90 + 30 gives 100 and 20 - 200 gives 0. In
    // the bottom band the sulk decides between the last two flags: 12 - 5 is about to be offended,
    // while 5 - 2 during a sulk stays offended.
    const Case cases[] = {
        {80, -9, false, 71, {false, false, false, false}},
        {80, -10, false, 70, {true, false, false, false}},
        {50, -10, false, 40, {false, true, false, false}},
        {12, -5, false, 7, {false, false, true, false}},
        {12, -2, false, 10, {false, false, true, false}},
        {5, -2, true, 3, {false, false, false, true}},  // sulking goes on
        {5, 6, true, 11, {false, true, false, false}},  // lifted above 10: the sulk ends
        {90, 30, false, 100, {false, false, false, false}},
        {20, -200, false, 0, {false, false, true, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.from << " " << c.change);
        renewCharacter();
        dezevod->setHappiness(c.from);
        if (c.offended)
            dezevod->startOffended();
        dezevod->changeHappiness(c.change);
        EXPECT_DOUBLE_EQ(dezevod->happiness(), c.result);
        EXPECT_EQ(moodOf(*dezevod), c.mood);
        // A change of happiness is written at once, unlike a switch of animation, so no wait is
        // needed before reading it.
        EXPECT_EQ(machine.trace.lines.back(),
                  "@0.0 happiness " + std::to_string(static_cast<int>(c.result)));
    }
}

TEST_F(CharacterTest, PeriodicIncreaseOnlyWhileHeIsFree) {
    struct Case {
        const char* name;
        std::function<void(Dezevod&)> arrange;
        bool adds;
    };
    auto react = [](Dezevod& d) { d.stopAndPlayStartPressFlat(false); };
    // Lunch and bed count as free although an animation plays. A reaction, a sulk, the wait for a
    // sulk and the end of a punch series hold the increase back.
    const Case cases[] = {
        {"idle", [](Dezevod&) {}, true},
        {"offended", [](Dezevod& d) { d.startOffended(); }, false},
        {"about to", [](Dezevod& d) { d.changeHappiness(-50); }, false},
        {"reacting", react, false},
        {"at lunch",
         [](Dezevod& d) {
             d.stopAndPlayEat();
             d.setEating();
         },
         true},
        {"in bed",
         [](Dezevod& d) {
             d.stopAndPlaySleepNight();
             d.setSleeping();
         },
         true},
        {"punch ending",
         [this](Dezevod& d) {
             d.registerPunch(d.getTimeline(PUNCH_FACE_FRONT));
             // One millisecond past the limit, so that the series counts as over and the reaction
             // to it can play.
             machine.wait(PUNCH_CRY_MAX_TIME_DELTA + 1);
             d.playReactionAfterPunch();
             ASSERT_TRUE(d.isPunchShowReaction());
         },
         false},
    };
    machine.wait(1);  // a punch series needs a start after the start of the clock
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        renewCharacter();
        dezevod->setHappiness(60);
        c.arrange(*dezevod);
        // Read after the arrangement, which may change happiness itself: "about to" goes from 60
        // to 10.
        double before = dezevod->happiness();
        // The handler is called directly, so the result depends on his state alone and not on when
        // the timer is due.
        dezevod->onHappinessIncreaseTimer();
        EXPECT_DOUBLE_EQ(dezevod->happiness(), c.adds ? before + 1 : before);
    }
}

TEST_F(CharacterTest, HappinessRecoversEveryFiveSecondsOfIdling) {
    dezevod->setHappiness(50);
    dezevod->play();
    // One millisecond before the first period of 5000 ms is over nothing may have been added.
    machine.wait(4999);
    EXPECT_DOUBLE_EQ(dezevod->happiness(), 50);
    machine.wait(1);
    EXPECT_DOUBLE_EQ(dezevod->happiness(), 51);
    machine.wait(5000);
    EXPECT_DOUBLE_EQ(dezevod->happiness(), 52);
}

TEST_F(CharacterTest, BottomBandSulksAtTheNextBreathingAndRecoversAfter25Seconds) {
    dezevod->play();
    dezevod->setHappiness(12);
    dezevod->changeHappiness(-5);
    EXPECT_TRUE(dezevod->isAboutToOffended());
    EXPECT_FALSE(dezevod->isCritical());
    ASSERT_TRUE(bar.faceOffendedImg);
    EXPECT_TRUE(bar.faceOffendedImg->isVisible);  // the bar shows the bottom band at once
    EXPECT_EQ(bar.happinessBar->fill.color, Color::rgb(art::HAPPINESS_BANDS[3]));
    EXPECT_EQ(current(), BREATHE_FRONT);  // whatever plays goes on

    machine.wait(0);  // the breathing's switch is written at the end of the present event
    std::size_t from = machine.trace.lines.size();
    dezevod->stopAndPlayBreathing();
    EXPECT_EQ(current(), COMPLAIN_FRONT);
    ASSERT_TRUE(waitFor(OFFENDED_TURN_AROUND1));
    // The sulk is timed from this turn, not from the complaint before it.
    double sulkStart = machine.engine.now();
    EXPECT_TRUE(dezevod->isOffended());
    EXPECT_FALSE(dezevod->isAboutToOffended());
    ASSERT_TRUE(waitFor(OFFENDED_LOOP));
    // A complaint during the sulk returns to the loop and must not restart the timer, as the
    // deadline below is still counted from sulkStart.
    dezevod->playOffendedComplain();
    EXPECT_EQ(current(), OFFENDED_COMPLAIN_FRONT);
    ASSERT_TRUE(waitFor(OFFENDED_LOOP));

    // Subtracting the present time turns the absolute deadline into a wait, whatever the
    // animations before it took.
    machine.wait(sulkStart + STAY_OFFENDED_MAX_TIME_DELTA - 1 - machine.engine.now());
    EXPECT_EQ(current(), OFFENDED_LOOP);
    // Five increases would have fitted into 25 seconds and brought 7 to 12.
    EXPECT_DOUBLE_EQ(dezevod->happiness(), 7);  // no recovery while sulking
    machine.wait(1);
    EXPECT_EQ(current(), OFFENDED_TURN_AROUND2);
    EXPECT_DOUBLE_EQ(dezevod->happiness(), 41);
    EXPECT_EQ(moodOf(*dezevod), (Mood{true, false, false, false}));
    ASSERT_TRUE(waitFor(BREATHE_CONCERNED_FRONT));
    auto ids = switchesSince(from);
    EXPECT_EQ(ids.front(), COMPLAIN_FRONT);
}

TEST_F(CharacterTest, SettingHappinessWhileSulkingEndsItAndTheTimerThenDoesNothing) {
    dezevod->play();
    dezevod->setHappiness(5);
    dezevod->stopAndPlayBreathing();
    ASSERT_TRUE(waitFor(OFFENDED_LOOP));
    // Any level above the threshold ends the sulk; this one lies in the critical band.
    dezevod->setHappiness(OFFENDED_THRESHOLD + 10);
    EXPECT_EQ(moodOf(*dezevod), (Mood{false, true, false, false}));
    std::size_t from = machine.trace.lines.size();
    machine.wait(STAY_OFFENDED_MAX_TIME_DELTA);
    for (const std::string& id : switchesSince(from))
        EXPECT_NE(id, OFFENDED_TURN_AROUND2);
    // The end of a sulk would have set 41. From 20, the periodic increases alone reach only about
    // 25 in this time.
    EXPECT_LT(dezevod->happiness(), 41 - 1);
}

TEST_F(CharacterTest, AStrokeWhileHeSulksEndsTheSulkOnlyAboveTheBottomBand) {
    struct Case {
        const char* what;
        bool releasedAfterFirstIncrease;
    };
    for (const Case& c : {Case{"released before the first increase", false},
                          Case{"released after the first increase", true}}) {
        SCOPED_TRACE(c.what);
        renewCharacter();
        dezevod->play();
        dezevod->setHappiness(3);
        dezevod->stopAndPlayBreathing();
        ASSERT_TRUE(waitFor(OFFENDED_LOOP));
        dezevod->stopAndPlayStrokeBelly();
        ASSERT_TRUE(waitFor(TRANSITION_SCRATCH_BELLY_FRONT));
        EXPECT_DOUBLE_EQ(dezevod->happiness(), 3 + HAPPINESS_CHANGE_STROKE_BELLY);
        EXPECT_TRUE(dezevod->isOffended());  // still in the bottom band
        if (c.releasedAfterFirstIncrease) {
            // The limit of 300 frames keeps the test from hanging if happiness stops rising; the
            // assertion after the loop then reports it.
            for (int i = 0; i < 300 && dezevod->happiness() <= OFFENDED_THRESHOLD; ++i)
                machine.wait(FRAME_PERIOD_MS);
            ASSERT_GT(dezevod->happiness(), OFFENDED_THRESHOLD);
        }
        // The lift of the finger: the detector's end of stroking.
        double released = machine.engine.now();
        dezevod->stopAndPlayBreathing();
        if (c.releasedAfterFirstIncrease) {
            EXPECT_EQ(current(), BREATHE_ANNOYED_FRONT);
            EXPECT_EQ(moodOf(*dezevod), (Mood{false, true, false, false}));
            continue;
        }
        // He turns his back again, and the sulk runs its 25 seconds without increases.
        EXPECT_EQ(current(), OFFENDED_TURN_AROUND1);
        ASSERT_TRUE(waitFor(OFFENDED_LOOP));
        // The full length counts again from the release and not from the first turn.
        machine.wait(released + STAY_OFFENDED_MAX_TIME_DELTA - 1 - machine.engine.now());
        EXPECT_EQ(current(), OFFENDED_LOOP);
        EXPECT_TRUE(dezevod->isOffended());
        EXPECT_DOUBLE_EQ(dezevod->happiness(), 3 + HAPPINESS_CHANGE_STROKE_BELLY);
        machine.wait(1);
        EXPECT_EQ(current(), OFFENDED_TURN_AROUND2);
        EXPECT_DOUBLE_EQ(dezevod->happiness(), 41);
        EXPECT_EQ(moodOf(*dezevod), (Mood{true, false, false, false}));
        ASSERT_TRUE(waitFor(BREATHE_CONCERNED_FRONT));
        // One period after he is back to breathing brings exactly one increase, from 41 to 42.
        machine.wait(INCREASE_HAPPINESS_TIME_DELTA);
        EXPECT_DOUBLE_EQ(dezevod->happiness(), 42);  // the increases are back
    }
}

TEST_F(CharacterTest, ATrickIsRefusedTheThirdTimeWithinAMinute) {
    struct Case {
        double at;
        const char* trick;
        bool accepted;
    };
    // Each trick has its own count over the last minute, so the circle passes at 50000 while the
    // kendama is refused. At 60000 the kendama of time 0 still counts, and with the one of 20000
    // that makes two. At 61000 only the one of 20000 is left. The refusals at 50000 and 60000 are
    // not counted, or this attempt would fail too.
    const Case cases[] = {
        {0, "kendama", true},    {20000, "kendama", true},  {50000, "kendama", false},
        {50000, "circle", true}, {60000, "kendama", false}, {61000, "kendama", true},
    };
    dezevod->play();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.trick << " at " << c.at);
        machine.wait(c.at - machine.engine.now());
        // Removes earlier changes and the increases of the wait, so each case starts from exactly
        // 50.
        dezevod->setHappiness(50);
        int played = 0;
        dezevod->playRefusable([&] { ++played; }, c.trick, HAPPINESS_CHANGE_KENDAMA);
        EXPECT_EQ(played, c.accepted ? 1 : 0);
        // A refusal is a reaction as well, so this holds in both outcomes; only an accepted trick
        // changes happiness.
        EXPECT_TRUE(dezevod->isPlayReactionAnim());
        EXPECT_DOUBLE_EQ(dezevod->happiness(), c.accepted ? 50 + HAPPINESS_CHANGE_KENDAMA : 50);
        if (!c.accepted)
            EXPECT_EQ(current(), QUIBBY_REFUSE_FRONT);
        else
            dezevod->stopAndPlayBreathing();
    }
}

TEST_F(CharacterTest, ComplaintsReturnToBreathing) {
    dezevod->play();
    dezevod->playComplainLong();
    EXPECT_EQ(current(), COMPLAIN_FRONT);
    ASSERT_TRUE(waitFor(COMPLAIN_SCREAM_FRONT));
    ASSERT_TRUE(waitFor(BREATHE_FRONT));

    dezevod->playComplainShort();
    // Which of the angry reactions plays is left open, so the test accepts any entry of the list.
    EXPECT_NE(std::find(ANGRY_REACTION_ANIMS.begin(), ANGRY_REACTION_ANIMS.end(), current()),
              ANGRY_REACTION_ANIMS.end());
    ASSERT_TRUE(waitFor(BREATHE_FRONT));

    dezevod->playCry();
    EXPECT_EQ(current(), SAD_FRONT);
    // Crying gets twice the usual limit of 60000 ms to return to breathing.
    ASSERT_TRUE(waitFor(BREATHE_FRONT, 120000));
}

}  // namespace
}  // namespace dz
