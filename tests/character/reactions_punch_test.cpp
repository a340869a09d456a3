/*
 * Plays punches and kicks on a simulated clock and checks how the character answers: the
 * mirroring, the bookkeeping of the punch series and the animation that ends it. The length and
 * the mix of a series choose the ending, so the tests either register punches by hand and age the
 * series to an exact millisecond, or play real chains and read the animation switches recorded
 * after a mark. That mark is taken after the last punch, or the punches themselves would be
 * counted as switches.
 */
#include "../input/touch_rig.h"
#include "character/character_constants.h"

namespace dz {
namespace {

using test::TouchTest;

TEST_F(TouchTest, FaceMirroringAlternatesFromPunchToPunch) {
    std::vector<double> mirrors;
    for (int i = 0; i < 3; ++i) {
        dezevod->stopAndPlayPunchFace();
        ASSERT_EQ(current(), PUNCH_FACE_FRONT);
        mirrors.push_back(timeline().group->xScale);
        wait(100);
    }
    EXPECT_EQ(mirrors, (std::vector<double>{-1, 1, -1}));
    EXPECT_EQ(dezevod->punchSeries().punchCounter, 3);
    EXPECT_TRUE(dezevod->punchSeries().isSamePunchTimeline);
}

TEST_F(TouchTest, TheEndOfASeriesIsJudgedByItsLength) {
    struct Case {
        double elapsed;
        bool samePunches;
        const char* ending;
    };
    // The limits are pinned to the millisecond: 1500 still ends in breathing and 1501 in sadness,
    // exactly 2800 breathes again and 2801 fights back. Above that, mixed punches give a knock-out
    // instead of the fight back.
    const Case cases[] = {
        {1000, true, BREATHE_FRONT},   {1500, true, BREATHE_FRONT}, {1501, true, SAD_FRONT},
        {2000, false, SAD_FRONT},      {2800, true, BREATHE_FRONT}, {2801, true, FIGHT_BACK_START},
        {3000, false, FIGHT_KO_FRONT},
    };
    wait(5000);  // a series needs a first punch after the start of the clock
    for (const Case& c : cases) {
        SCOPED_TRACE(c.elapsed);
        dezevod->stopAndPlayBreathing();
        freeze();  // no breathing may clear the series while it ages
        // Both punches are registered at the same instant without being played, so the series is
        // exactly c.elapsed old when the reaction is chosen.
        dezevod->registerPunch(dezevod->getTimeline(PUNCH_FACE_FRONT));
        dezevod->registerPunch(
            dezevod->getTimeline(c.samePunches ? PUNCH_FACE_FRONT : PUNCH_STOMACH_FRONT));
        wait(c.elapsed);
        dezevod->playReactionAfterPunch();
        EXPECT_EQ(current(), c.ending);
        EXPECT_EQ(dezevod->punchSeries().punchCounter, 0);
        EXPECT_EQ(dezevod->punchSeries().startPunchTimestamp, 0);
        EXPECT_EQ(dezevod->isPunchShowReaction(), c.elapsed > PUNCH_CRY_MAX_TIME_DELTA);
    }
}

class PunchSeriesTest : public TouchTest {
  protected:
    // Punches every 200 ms so that the series, once its last chain ends, lasted about `ms`.
    void punchFor(double ms, bool mixed) {
        // The last punch still has to play out, so its length is taken off. If it lasted 600 ms,
        // 2000 ms would leave 1400: punches at 0, 200 and so on up to 1000, the closing one at
        // 1200, the end at 1800. The loop can thus stop up to 200 ms short.
        double length = dezevod->getTimeline(PUNCH_FACE_FRONT).lastFrame *
                        dezevod->getTimeline(PUNCH_FACE_FRONT).frameRefreshRate;
        double start = machine.engine.now();
        for (int i = 0; machine.engine.now() - start + 200 < ms - length; ++i) {
            if (mixed && i % 2 == 1)
                dezevod->stopAndPlayPunchStomach();
            else
                dezevod->stopAndPlayPunchFace();
            wait(200);
        }
        dezevod->stopAndPlayPunchFace();
    }
};

TEST_F(PunchSeriesTest, SeriesEndInCryingFightingBackOrAKnockOut) {
    struct Case {
        double ms;
        bool mixed;
        std::vector<std::string> firsts;  // any of these starts the ending
    };
    const Case cases[] = {
        {2000, false, {SAD_FRONT}},
        {3000, false, {FIGHT_BACK_START}},
        {3000, true, {FIGHT_KO_FRONT}},
        {1000, true, {BREATHE_FRONT, BREATHE_CONCERNED_FRONT, BREATHE_ANNOYED_FRONT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ms << (c.mixed ? " mixed" : " face"));
        // Every case starts from the same happiness and from breathing, so the ending of the case
        // before does not carry over.
        dezevod->setHappiness(90);
        dezevod->stopAndPlayBreathing();
        punchFor(c.ms, c.mixed);
        std::size_t from = mark();
        for (int i = 0; i < 300 && switchesSince(from).empty(); ++i)
            wait(FRAME_PERIOD_MS);
        auto ids = switchesSince(from);
        ASSERT_FALSE(ids.empty());
        EXPECT_NE(std::find(c.firsts.begin(), c.firsts.end(), ids.front()), c.firsts.end())
            << ids.front();
    }
}

TEST_F(PunchSeriesTest, CryingOrWhiningFollowsTheSadness) {
    punchFor(2000, false);
    ASSERT_TRUE(waitFor(SAD_FRONT, 3000));
    std::size_t from = mark();
    for (int i = 0; i < 600 && switchesSince(from).empty(); ++i)
        wait(FRAME_PERIOD_MS);
    auto ids = switchesSince(from);
    ASSERT_FALSE(ids.empty());
    EXPECT_TRUE(ids.front() == START_CRY_FRONT || ids.front() == START_WHINE_FRONT) << ids.front();
}

TEST_F(PunchSeriesTest, PunchesDuringTheFightBackOrALoopStateAreIgnored) {
    punchFor(3000, false);
    ASSERT_TRUE(waitFor(FIGHT_BACK_START, 3000));
    double happiness = dezevod->happiness();
    dezevod->stopAndPlayPunchFace();
    dezevod->stopAndPlayKickFoot(true);
    EXPECT_EQ(current(), FIGHT_BACK_START);
    EXPECT_EQ(dezevod->happiness(), happiness);
    EXPECT_EQ(dezevod->punchSeries().punchCounter, 0);

    dezevod->stopAndPlayMakeThin();
    // The loop has to be reached first, because the punch is meant to land in the loop and not in
    // the animation leading to it.
    ASSERT_TRUE(waitFor(MAKE_THIN_LOOP_FRONT, 5000));
    dezevod->stopAndPlayPunchStomach();
    EXPECT_EQ(current(), MAKE_THIN_LOOP_FRONT);
}

TEST_F(TouchTest, AKickShowsTheHurtFootTwiceThenReacts) {
    dezevod->stopAndPlayKickFoot(false);
    EXPECT_EQ(current(), KICK_FOOT_FRONT);
    EXPECT_EQ(timeline().group->xScale, -1);
    ASSERT_TRUE(waitFor(FOOT_HURT_FRONT, 3000));
    EXPECT_EQ(timeline().group->xScale, -1);
    // A kick is entered in the same series as the punches.
    EXPECT_EQ(dezevod->punchSeries().punchCounter, 1);
}

}  // namespace
}  // namespace dz
