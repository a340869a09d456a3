/*
 * Checks what the character does when left alone: how he breathes, which idle step a draw picks,
 * and how each tested chain finds its way back to breathing. An idle step reseeds its generator
 * from the wall clock, so a test first sets the clock to a second whose draw is known and then
 * calls playRandomAnimation. The upper bound given to the seeding has to equal the total weight of
 * the present candidates, which depends on happiness and on the time since a discoverable
 * animation last played. Later tests cover the queries, the reports to the accountant, and what
 * memoryWarning and destroy leave behind.
 */
#include <algorithm>

#include "base/animation_ids.h"
#include "character_rig.h"

namespace dz {
namespace {

using test::CharacterTest;

bool isQuibby(const std::string& id) {
    return std::find(QUIBBY_ANIMS.begin(), QUIBBY_ANIMS.end(), id) != QUIBBY_ANIMS.end();
}

TEST_F(CharacterTest, FirstBreathingStandsCentredOnTheGround) {
    dezevod->play();
    ASSERT_EQ(current(), BREATHE_FRONT);
    ASSERT_GT(timeline().width, 0);
    // He is centred on x = 160 with his lower edge at y = 300: a timeline 100 wide and 200 high
    // would stand at x = 110, y = 100.
    EXPECT_DOUBLE_EQ(timeline().x, 160 - timeline().width / 2);
    EXPECT_DOUBLE_EQ(timeline().y, 300 - timeline().height);
    EXPECT_TRUE(timeline().isPlaying);
    EXPECT_TRUE(timeline().group->isVisible);
    machine.wait(0);  // the switch is written at the end of the present event
    ASSERT_FALSE(machine.trace.lines.empty());
    EXPECT_EQ(machine.trace.lines.front().rfind("@0.0 anim anim_breath_front x=", 0), 0u);
}

TEST_F(CharacterTest, BreathingFollowsTheMood) {
    struct Case {
        double happiness;
        const char* breathing;
    };
    // 70 already counts as concerned and 40 as annoyed, so these two values sit on the upper edges
    // of their bands.
    const Case cases[] = {
        {80, BREATHE_FRONT}, {70, BREATHE_CONCERNED_FRONT}, {40, BREATHE_ANNOYED_FRONT}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.happiness);
        dezevod->setHappiness(c.happiness);
        dezevod->stopAndPlayBreathing();
        EXPECT_EQ(current(), c.breathing);
    }
}

TEST_F(CharacterTest, YawnAndNapBecomeCandidatesWhenBored) {
    struct Case {
        double at;                // ms since start
        double lastDiscoverable;  // when a discoverable animation last played; <0: never
        int total, want, wantTo;  // the reseeded draw
        const char* expected;     // nullptr: anything but the yawn
    };
    // The yawn adds 8 to the calm total of 130 and the nap adds 8 more, so 131 to 138 is the yawn
    // and 139 to 146 the nap. The yawn needs more than 10000 ms without a discoverable animation:
    // 10001 is enough and 10000 is not. In the last case the count starts at 3000, so only 9000 ms
    // have passed at 12000.
    const Case cases[] = {
        {10001, -1, 138, 131, 138, YAWN_START_FRONT},
        {15001, -1, 146, 139, 146, FALL_ASLEEP_FRONT},
        {15001, -1, 146, 131, 138, YAWN_START_FRONT},
        // Not bored yet: had the yawn been a candidate, this draw would have picked it.
        {10000, -1, 138, 131, 138, nullptr},
        {12000, 3000, 138, 131, 138, nullptr},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.at);
        // Each case needs an engine clock that starts at 0, since boredom is measured on it; the
        // fixture's own machine would carry time over from case to case.
        test::TempDir documents;
        headless::HeadlessPlatform rig(test::generatedAssets(), documents.path());
        test::CharacterWorld around(rig, configuration);
        std::unique_ptr<Dezevod> idle = around.newCharacter();
        if (c.lastDiscoverable >= 0) {
            rig.wait(c.lastDiscoverable);
            around.accountant.playAnimation(PUNCH_FACE_FRONT);
        }
        // Waits only for what is left: 12000 - 3000 = 9000 ms in the last case.
        rig.wait(c.at - rig.engine.now());
        test::seedDraw(rig, 1, c.total, c.want, c.wantTo);
        idle->playRandomAnimation();
        if (c.expected)
            EXPECT_EQ(idle->currentAnimation(), c.expected);
        else
            EXPECT_NE(idle->currentAnimation(), YAWN_START_FRONT);
    }
}

TEST_F(CharacterTest, NoIdleStepTwiceInARow) {
    // Calm and not bored: 31 to 45 is the walk to the left, 46 to 60 the walk to the right.
    seedDraw(1, 130, 31, 45);
    dezevod->playRandomAnimation();
    ASSERT_EQ(current(), WALK_TURN_ROUND);
    ASSERT_EQ(dezevod->lastAnimation(), Dezevod::WalkLeft);
    seedDraw(1, 130, 31, 45);
    dezevod->playRandomAnimation();
    // The same step is drawn again, so he breathes instead. The fallback does not overwrite the
    // remembered step, which stays WalkLeft.
    EXPECT_EQ(current(), BREATHE_FRONT);
    EXPECT_EQ(dezevod->lastAnimation(), Dezevod::WalkLeft);

    renewCharacter();
    seedDraw(1, 130, 46, 60);
    dezevod->playRandomAnimation();
    ASSERT_EQ(dezevod->lastAnimation(), Dezevod::WalkRight);
    seedDraw(1, 130, 31, 45);
    dezevod->playRandomAnimation();
    // Both walks begin with the same turning animation, so the rule has to compare steps and not
    // animation identifiers. A walk to the left after one to the right is allowed.
    EXPECT_EQ(current(), WALK_TURN_ROUND);
    EXPECT_EQ(dezevod->lastAnimation(), Dezevod::WalkLeft);
}

TEST_F(CharacterTest, RepeatedNaughtyStepPlaysAnotherNaughtyAnimation) {
    const int count = static_cast<int>(QUIBBY_ANIMS.size());
    for (int entry = 1; entry <= count; ++entry) {
        // Draws count from 1 and the array from 0.
        const std::string previous = QUIBBY_ANIMS[entry - 1];
        SCOPED_TRACE(previous);
        renewCharacter();
        // Calm: the naughty step stands last; then the entry drawn for it.
        test::seedDraws(machine, {{1, 130, 121, 130}, {1, count, entry, entry}});
        dezevod->playRandomAnimation();
        ASSERT_EQ(current(), previous);
        // Only the step is fixed this time. Whichever entry the following draw gives, the result
        // must be a naughty animation other than the previous one.
        seedDraw(1, 130, 121, 130);
        dezevod->playRandomAnimation();
        EXPECT_TRUE(isQuibby(current())) << current();
        EXPECT_NE(current(), previous);
        EXPECT_EQ(dezevod->lastQuibbyAnimation(), current());
        EXPECT_EQ(dezevod->lastAnimation(), Dezevod::Quibby);
    }
}

TEST_F(CharacterTest, NaughtyStepStandsFirstWhenUpset) {
    struct Case {
        double happiness;
        int total, lo, hi;
        bool naughty;
    };
    // The other steps weigh 120 together. The naughty step adds 80 at happiness 30 (total 200), 40
    // at 60 (total 160) and 10 at 80 (total 130). In the first two it takes the lowest draws and
    // pushes the knock up to 81 to 90 or 41 to 50; when calm it takes 121 to 130 and the knock
    // keeps 1 to 10.
    const Case cases[] = {
        {30, 200, 1, 80, true},   {30, 200, 81, 90, false}, {60, 160, 1, 40, true},
        {60, 160, 41, 50, false}, {80, 130, 1, 10, false},  {80, 130, 121, 130, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.happiness << " draw " << c.lo << "-" << c.hi);
        renewCharacter();
        dezevod->setHappiness(c.happiness);
        seedDraw(1, c.total, c.lo, c.hi);
        dezevod->playRandomAnimation();
        EXPECT_EQ(isQuibby(current()), c.naughty) << current();
        if (!c.naughty) {
            EXPECT_EQ(current(), KNOCK_FRONT);
        }
    }
}

TEST_F(CharacterTest, VuvuzelaFacesTheSideWithRoom) {
    struct Case {
        bool atRightBorder;
        double mirror;
    };
    for (const Case& c : {Case{false, 1}, Case{true, -1}}) {
        SCOPED_TRACE(c.atRightBorder);
        renewCharacter();
        dezevod->stopAndPlayBreathing();
        timeline().stop();
        // The width of the vuvuzela animation, not of the breathing, decides where he touches the
        // right border.
        double w = dezevod->getTimeline(QUIBBY_VUVUZELA_FRONT).width;
        dezevod->moveTo(c.atRightBorder ? WORLD_WIDTH - w : 0, timeline().y);
        // Calm: the naughty step stands last; then its first entry, the vuvuzela.
        test::seedDraws(machine, {{1, 130, 121, 130}, {1, int(QUIBBY_ANIMS.size()), 1, 1}});
        dezevod->playRandomAnimation();
        ASSERT_EQ(current(), QUIBBY_VUVUZELA_FRONT);
        EXPECT_EQ(timeline().group->xScale, c.mirror);
    }
}

TEST_F(CharacterTest, IdleChainsReturnToBreathing) {
    struct Case {
        int lo, hi;
        std::vector<std::string> chain;
    };
    const Case cases[] = {
        {1, 10, {KNOCK_FRONT}},
        {11, 20, {TAKE_NEWSPAPER_FRONT, READ_FRONT, PUT_AWAY_NEWSPAPER_FRONT}},
        {21, 30, {TAKE_GUM_FRONT, START_CHEW_GUM_FRONT, CHEW_GUM_FRONT, BLOW_BUBBLE_FRONT}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.chain.front());
        // Playing a discoverable animation restarts the boredom count. Without it the time spent
        // on earlier chains could add the yawn, and a seed found for a total of 130 would no
        // longer pick the wanted step.
        accountant.playAnimation(PUNCH_FACE_FRONT);  // not bored
        seedDraw(1, 130, c.lo, c.hi);
        std::size_t from = machine.trace.lines.size();
        dezevod->playRandomAnimation();
        ASSERT_TRUE(waitFor(BREATHE_FRONT));
        auto ids = switchesSince(from);
        ids.pop_back();  // the breathing
        EXPECT_EQ(ids, c.chain);
    }
}

TEST_F(CharacterTest, QueriesFollowTheCurrentAnimation) {
    dezevod->play();
    EXPECT_TRUE(dezevod->allowForceWalk());
    EXPECT_TRUE(dezevod->allowCleanScreen());
    EXPECT_FALSE(dezevod->isInLoopState());
    std::size_t from = machine.trace.lines.size();
    dezevod->recoverFromLoopState();  // breathing is no loop state
    EXPECT_EQ(machine.trace.lines.size(), from);
    EXPECT_EQ(current(), BREATHE_FRONT);

    dezevod->stopAndPlayWalk(true);
    EXPECT_EQ(current(), WALK_TURN_ROUND);
    // Turning round does not count as walking yet, but it already forbids another forced walk.
    EXPECT_FALSE(dezevod->isWalking().first);
    EXPECT_FALSE(dezevod->allowForceWalk());
    ASSERT_TRUE(waitFor(WALK_SIDE));
    // The second value tells the direction: true is left, as passed to stopAndPlayWalk.
    EXPECT_EQ(dezevod->isWalking(), std::make_pair(true, true));

    dezevod->switchToAnimation(MAKE_FAT_LOOP_FRONT).play(0);
    EXPECT_TRUE(dezevod->isInLoopState());
    bool exited = false;
    // The exit is registered under the identifier of its loop, and recoverFromLoopState calls it
    // at once, without any frame running.
    dezevod->setLoopStateExit(MAKE_FAT_LOOP_FRONT, [&] { exited = true; });
    dezevod->recoverFromLoopState();
    EXPECT_TRUE(exited);
}

TEST_F(CharacterTest, EverySwitchIsReported) {
    dezevod->play();
    dezevod->switchToAnimation(PUNCH_FACE_FRONT);
    EXPECT_EQ(accountant.getDiscoveredCount(), 1);
    dezevod->switchToAnimation(BREATHE_FRONT);
    // Breathing is not discoverable, so it changes neither the count nor the time of the last
    // discoverable animation.
    EXPECT_EQ(accountant.getDiscoveredCount(), 1);
    EXPECT_DOUBLE_EQ(accountant.lastDiscoverableAnimPlayTime, machine.engine.now());
}

TEST_F(CharacterTest, MemoryWarningFreesAllButTheCurrentAnimation) {
    dezevod->play();
    dezevod->stopAndPlayWalk(true);
    ASSERT_TRUE(waitFor(WALK_SIDE));
    double x = timeline().x;
    dezevod->memoryWarning();
    // The walk in progress must survive: its timeline keeps playing and goes on moving him.
    EXPECT_TRUE(timeline().isPlaying);
    machine.wait(200);
    EXPECT_EQ(current(), WALK_SIDE);
    EXPECT_LT(timeline().x, x);  // still walking to the left
}

TEST_F(CharacterTest, DestroyEmptiesTheCacheAndStopsTimers) {
    dezevod->play();
    machine.wait(1000);
    EXPECT_GT(layer->numChildren(), 0u);
    dezevod->destroy();
    EXPECT_EQ(layer->numChildren(), 0u);
    EXPECT_TRUE(dezevod->timelines().empty());
    // No animation switches and no periodic increase any more.
    std::size_t from = machine.trace.lines.size();
    machine.wait(20000);
    EXPECT_TRUE(switchesSince(from).empty());
    for (std::size_t i = from; i < machine.trace.lines.size(); ++i)
        EXPECT_EQ(machine.trace.lines[i].find(" happiness "), std::string::npos)
            << machine.trace.lines[i];
}

}  // namespace
}  // namespace dz
