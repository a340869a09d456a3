/*
 * Checks how the character's body answers to stroking, dragging, throwing, pressing, fattening and
 * smeared glass. A test starts a reaction, steps time, and follows happiness, position, rotation
 * or the number of prints; where the order of animations matters, it reads the switches recorded
 * since a mark. Tests that compare happiness set it first, since stroking and dragging go on
 * changing it over time. The cleaning tests have their own fixture, which puts prints in a layer,
 * hands them to the character and records how many remain after each wipe.
 */
#include "../input/touch_rig.h"
#include "character/character_constants.h"

namespace dz {
namespace {

using test::TouchTest;

TEST_F(TouchTest, StrokingRaisesHappinessFasterEveryHalfSecond) {
    dezevod->setHappiness(40);
    std::vector<std::pair<double, double>> changes;  // time, amount
    double last = dezevod->happiness();
    dezevod->stopAndPlayStrokeBelly();
    double start = machine.engine.now();
    EXPECT_DOUBLE_EQ(dezevod->happiness() - last, HAPPINESS_CHANGE_STROKE_BELLY);
    last = dezevod->happiness();
    // The 5 second limit turns a missing rise into a failed count instead of an endless loop.
    while (changes.size() < 4 && machine.engine.now() - start < 5000) {
        wait(FRAME_PERIOD_MS);
        if (dezevod->happiness() != last) {
            changes.push_back({machine.engine.now(), dezevod->happiness() - last});
            last = dezevod->happiness();
        }
    }
    ASSERT_EQ(changes.size(), 4u);
    // The amounts fit 2 + 1.3^k for k from 1 to 4: 2 + 1.3 = 3.3, 2 + 1.69 = 3.69, 2 + 2.197 =
    // 4.197 and 2 + 2.8561 = 4.8561.
    const double expected[] = {3.3, 3.69, 4.197, 4.8561};
    double previous = start;
    for (std::size_t k = 0; k < 4; ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(changes[k].second, expected[k], 1e-9);
        EXPECT_GT(changes[k].first - previous, STROKE_UPDATE_HAPPINESS_INTERVAL);
        // At one of the first frames of the animation after the half second.
        EXPECT_LE(changes[k].first - previous,
                  STROKE_UPDATE_HAPPINESS_INTERVAL + 2 * timeline().frameRefreshRate);
        previous = changes[k].first;
    }
    EXPECT_EQ(current(), SCRATCH_BELLY_FRONT);
}

TEST_F(TouchTest, StrokingIsClampedAtTheTop) {
    dezevod->setHappiness(MAX_HAPPINESS - 1);
    dezevod->stopAndPlayStrokeBelly();
    wait(3000);
    EXPECT_DOUBLE_EQ(dezevod->happiness(), MAX_HAPPINESS);
}

TEST_F(TouchTest, TheEndOfADragDependsOnItsLength) {
    struct Case {
        double ms;
        bool complains;
    };
    for (const Case& c : {Case{600, false}, Case{1000, true}}) {
        SCOPED_TRACE(c.ms);
        dezevod->setHappiness(90);
        dezevod->stopAndPlayBreathing();
        dezevod->stopAndPlayStartDragFromHair();
        EXPECT_EQ(current(), DRAG_FROM_HAIR_LOOP_FRONT);
        EXPECT_TRUE(dezevod->isPlayReactionAnim());
        wait(c.ms);
        dezevod->stopAndPlayStopDragFromHair();
        EXPECT_EQ(current(), DRAG_FROM_HAIR_END_FRONT);
        EXPECT_FALSE(dezevod->isPlayReactionAnim());
        // The mark is set once the end animation is current, so the first id after it is whatever
        // follows: breathing after a drag of 600 ms, something else after 1000 ms.
        std::size_t from = mark();
        for (int i = 0; i < 600 && switchesSince(from).empty(); ++i)
            wait(FRAME_PERIOD_MS);
        auto ids = switchesSince(from);
        ASSERT_FALSE(ids.empty());
        bool breathes = ids.front() == BREATHE_FRONT;
        EXPECT_EQ(!breathes, c.complains) << ids.front();
    }
}

TEST_F(TouchTest, DraggingCostsAPointEveryHalfSecond) {
    dezevod->setHappiness(90);
    dezevod->stopAndPlayStartDragFromShirt(false);
    EXPECT_EQ(timeline().group->xScale, -1);
    wait(1100);
    // 1100 ms contain two full half seconds, so 90 becomes 88.
    EXPECT_DOUBLE_EQ(dezevod->happiness(), 88);
    dezevod->stopAndPlayStopDragFromShirt();
    EXPECT_EQ(current(), DRAG_FROM_SHIRT_END_FRONT);
    EXPECT_EQ(timeline().group->xScale, -1);  // the drag's mirroring
}

TEST_F(TouchTest, AThrownCharacterFliesOutAndWalksBackInFromASide) {
    dezevod->setHappiness(90);
    dezevod->stopAndPlayStartDragFromHair();
    wait(100);
    // Read after the drag's 100 ms, so the difference is the throw's amount alone.
    double before = dezevod->happiness();
    std::size_t from = mark();
    dezevod->stopAndPlayThrowDragFromHair(3000, Vect{0, -100, 0});
    EXPECT_DOUBLE_EQ(dezevod->happiness(), before + HAPPINESS_CHANGE_DRAG_THROW_OUT);
    ASSERT_TRUE(waitFor(THROW_OUT_MOVING_FRONT, 5000));
    EXPECT_DOUBLE_EQ(timeline().x, 0);
    EXPECT_DOUBLE_EQ(timeline().y, 0);
    ASSERT_TRUE(waitFor(WALK_SIDE, 10000));
    double w = timeline().width;
    // He may come in from either side, so the test notes which: on the left he starts exactly at
    // -(w + 20), on the right his body reaches beyond the edge.
    bool fromLeft = timeline().x < 0;
    EXPECT_TRUE(timeline().x == -(w + 20) || timeline().x > WORLD_WIDTH - w) << timeline().x;
    ASSERT_TRUE(waitFor(COMPLAIN_FRONT, 20000));
    EXPECT_FALSE(dezevod->isPlayReactionAnim());
    double complainWidth = timeline().width;
    EXPECT_NEAR(timeline().x, fromLeft ? 0 : WORLD_WIDTH - complainWidth, WALK_STEP_SIZE);
    auto ids = switchesSince(from);
    EXPECT_EQ(ids.front(), DRAG_FROM_HAIR_LOOP_FRONT);
}

TEST_F(TouchTest, PressFlatStartReversedReturnsToBreathing) {
    dezevod->stopAndPlayStartPressFlat(false);
    // Played forwards, the start holds its last frame and switches to nothing; playing it in
    // reverse is what leads back to breathing.
    wait(3000);
    EXPECT_EQ(current(), PRESS_FLAT_START_FRONT);  // the last frame stays
    dezevod->stopAndPlayStartPressFlat(true);
    EXPECT_TRUE(timeline().isPlayReverse);
    EXPECT_TRUE(waitFor(BREATHE_FRONT, 5000));
}

TEST_F(TouchTest, LoopStatesEndThroughTheirExit) {
    struct Case {
        void (Dezevod::*start)();
        const char* loop;
        const char* exit;
    };
    const Case cases[] = {
        {&Dezevod::stopAndPlayPressFlat, PRESS_FLAT_LOOP_FRONT, PRESS_FLAT_STAND_FRONT},
        {&Dezevod::stopAndPlayStretchLoop, STRETCH_LOOP_FRONT, STRETCH_STAND_FRONT},
        {&Dezevod::stopAndPlayMakeThin, MAKE_THIN_LOOP_FRONT, MAKE_THIN_END_FRONT},
        {&Dezevod::stopAndPlayMakeFat, MAKE_FAT_LOOP_FRONT, MAKE_FAT_END_FRONT},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.loop);
        dezevod->stopAndPlayBreathing();
        (dezevod.get()->*c.start)();
        ASSERT_TRUE(waitFor(c.loop, 10000));
        EXPECT_TRUE(dezevod->isInLoopState());
        // Two more seconds show that the loop does not end by itself in that time. The recovery
        // call leaves it, and the exit animation must be current as soon as that call returns.
        wait(2000);
        EXPECT_EQ(current(), c.loop);
        dezevod->recoverFromLoopState();
        EXPECT_EQ(current(), c.exit);
        EXPECT_TRUE(waitFor(BREATHE_FRONT, 10000));
        EXPECT_FALSE(dezevod->isMakeFat());
    }
}

TEST_F(TouchTest, TheFatCharacterFloatsUpAndBobsBelowTheTop) {
    dezevod->stopAndPlayMakeFat();
    EXPECT_TRUE(dezevod->isMakeFat());
    ASSERT_TRUE(waitFor(MAKE_FAT_LOOP_FRONT, 10000));
    double ground = timeline().y;
    double highest = ground, maxTurn = 0;
    for (int i = 0; i < 900; ++i) {
        wait(FRAME_PERIOD_MS);
        // y grows downward, so the smallest y is the highest point. The rocking is bounded from
        // both sides: its largest angle must lie between 11 and 12 degrees.
        highest = std::min(highest, timeline().y);
        maxTurn = std::max(maxTurn, std::abs(timeline().group->rotation));
    }
    EXPECT_LT(highest, 0);          // his origin passed the top of the world
    EXPECT_GT(timeline().y, -100);  // and he came back down
    EXPECT_LE(maxTurn, 12);
    EXPECT_GE(maxTurn, 11);
}

TEST_F(TouchTest, SulkingRefusesPressingAndFarting) {
    dezevod->startOffended();
    const std::string sulking = current();
    for (void (Dezevod::*op)() : {&Dezevod::stopAndPlayPressFlat, &Dezevod::stopAndPlayMakeThin,
                                  &Dezevod::stopAndPlayStartFart}) {
        (dezevod.get()->*op)();
        EXPECT_EQ(current(), sulking);
    }
}

class CleaningTest : public TouchTest {
  protected:
    void addPrints(int n) {
        for (int i = 0; i < n; ++i)
            dezevod->addFingerprint(newRect(*prints, 10.0 * i, 10, 5, 5));
    }
    // The counts of prints left after each wipe, until he breathes again.
    std::vector<std::size_t> wipes() {
        std::vector<std::size_t> counts;
        std::size_t last = dezevod->fingerprintImages().size();
        // Watches the count once per frame until he breathes, so two wipes within one frame would
        // be noted as one; the 6000 frames bound the search.
        for (int i = 0; i < 6000 && current() != BREATHE_FRONT; ++i) {
            wait(FRAME_PERIOD_MS);
            if (dezevod->fingerprintImages().size() != last) {
                last = dezevod->fingerprintImages().size();
                counts.push_back(last);
            }
        }
        return counts;
    }
};

TEST_F(CleaningTest, WipesTakeFourThenTwoThenOne) {
    struct Case {
        int prints;
        std::vector<std::size_t> left;
    };
    // 7 prints lose 4, then 2, then 1. The amount depends on how many are left, not on the wipe's
    // turn: 6 lose only 2, the remaining 4 lose 2, and the last two go one by one.
    const Case cases[] = {{7, {3, 1, 0}}, {3, {1, 0}}, {6, {4, 2, 1, 0}}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.prints);
        dezevod->stopAndPlayBreathing();
        // The third print already starts the cleaning, but no time passes until the rest are
        // added, so the first wipe finds the full number.
        addPrints(c.prints);
        EXPECT_EQ(current(), CLEAN1_PART1_FRONT);
        EXPECT_TRUE(dezevod->isPlayReactionAnim());
        EXPECT_EQ(wipes(), c.left);
        EXPECT_EQ(current(), BREATHE_FRONT);
        EXPECT_EQ(prints->numChildren(), 0u);
    }
}

TEST_F(CleaningTest, FewPrintsOrABusyCharacterDoNotClean) {
    addPrints(2);
    EXPECT_EQ(current(), BREATHE_FRONT);
    dezevod->stopAndPlayPunchFace();
    // This third print reaches the number that starts cleaning, but it comes during a punch, which
    // it may not interrupt.
    addPrints(1);
    EXPECT_EQ(current(), PUNCH_FACE_FRONT);
}

}  // namespace
}  // namespace dz
