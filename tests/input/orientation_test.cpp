/*
 * Tests the parts of the orientation controller that need no sensor samples: its table of records,
 * the angles and directions derived from the current record, and the turn itself. A turn takes the
 * angle from `current` to the target, passes it to the character and then to the listeners in the
 * order they were added, and leaves the target as `current`. A listener stays registered as long
 * as its `Subscription` lives, so tests keep the handles in variables. The last tests cover what
 * happens when that list changes between turns and in the middle of one.
 */
#include "input/orientation.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "../character/test_rig.h"
#include "motion_fake.h"

namespace dz {
namespace {

// Several recorders write to the same two vectors: `calls` shows the angles and `order`, by id,
// who was turned when. The vectors belong to the test and have to outlive the recorder.
struct Recorder : OrientationListener {
    Recorder(std::vector<double>* c, int i, std::vector<int>* o) : calls(c), id(i), order(o) {}
    std::vector<double>* calls;
    int id;
    std::vector<int>* order;
    void rotate(double degrees) override {
        calls->push_back(degrees);
        order->push_back(id);
    }
};

// No character is set on this controller. Reading records and assigning `current` work without
// one.
class OrientationTest : public ::testing::Test {
  protected:
    test::TempDir dir;
    headless::HeadlessPlatform machine{dir.path(), dir.path()};
    OrientationController controller{machine.platform(), nullptr};

    const OrientationRecord& byName(const std::string& name) const {
        for (const OrientationRecord* r :
             {&controller.portrait, &controller.portraitUpsideDown, &controller.landscapeLeft,
              &controller.landscapeRight, &controller.faceUp, &controller.faceDown})
            if (r->o == name)
                return *r;
        // A mistyped name ends the test with an exception instead of handing out a null record.
        // The reference points into the controller, so its address can be stored in `current`.
        throw std::runtime_error("no record " + name);
    }
};

TEST_F(OrientationTest, RecordsCarryTheirVectorsRotationAndBounds) {
    struct Case {
        const char* name;
        const char* type;
        double x, y, z, rot;
        char hAxis;
        double left, right;
        char vAxis;
        double top, bottom;
    };
    // In landscape the axes swap, so the horizontal one is y. Where an axis runs against the
    // reading direction the bounds are reversed: upside down, left is 320 and right is 0.
    const Case cases[] = {
        {"portrait", "portrait", 0, -1, 0, 0, 'x', 0, 320, 'y', 0, 320},
        {"portraitUpsideDown", "portrait", 0, 1, 0, 180, 'x', 320, 0, 'y', 320, 0},
        {"landscapeLeft", "landscape", -1, 0, 0, 90, 'y', 0, 320, 'x', 320, 0},
        {"landscapeRight", "landscape", 1, 0, 0, -90, 'y', 320, 0, 'x', 0, 320},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const OrientationRecord& r = byName(c.name);
        EXPECT_EQ(r.t, c.type);
        EXPECT_EQ(r.x, c.x);
        EXPECT_EQ(r.y, c.y);
        EXPECT_EQ(r.z, c.z);
        EXPECT_EQ(r.rot, c.rot);
        EXPECT_EQ(r.bounds.hAxis, c.hAxis);
        EXPECT_EQ(r.bounds.left, c.left);
        EXPECT_EQ(r.bounds.right, c.right);
        EXPECT_EQ(r.bounds.vAxis, c.vAxis);
        EXPECT_EQ(r.bounds.top, c.top);
        EXPECT_EQ(r.bounds.bottom, c.bottom);
    }
    EXPECT_EQ(byName("faceUp").z, -1);
    EXPECT_EQ(byName("faceDown").z, 1);
    EXPECT_FALSE(byName("faceUp").upright());
    EXPECT_TRUE(controller.isPortrait());
}

// Rows are the starting orientation and columns the target. The angle is the difference of the two
// `rot` values brought into the range above -180 up to 180: from portraitUpsideDown to
// landscapeRight, -90 - 180 = -270 becomes 90. Opposite orientations give 180 both ways.
TEST_F(OrientationTest, DeltaAnglesBetweenUprightOrientations) {
    const char* names[] = {"portrait", "portraitUpsideDown", "landscapeLeft", "landscapeRight"};
    const double expected[4][4] = {
        {0, 180, 90, -90}, {180, 0, -90, 90}, {-90, 90, 0, 180}, {90, -90, 180, 0}};
    for (int from = 0; from < 4; ++from) {
        for (int to = 0; to < 4; ++to) {
            SCOPED_TRACE(std::string(names[from]) + " to " + names[to]);
            controller.current = &byName(names[from]);
            EXPECT_EQ(controller.getOrientationDeltaAngle(byName(names[to])), expected[from][to]);
        }
        // A face orientation has no place in the screen plane, so from each upright one the angle
        // is 0.
        EXPECT_EQ(controller.getOrientationDeltaAngle(controller.faceUp), 0);
    }
}

TEST_F(OrientationTest, MoveDirectionsFollowTheCurrentOrientation) {
    struct Case {
        const char* current;
        double leftX, leftY;
    };
    const Case cases[] = {{"portrait", -1, 0},
                          {"landscapeLeft", 0, -1},
                          {"portraitUpsideDown", 1, 0},
                          {"landscapeRight", 0, 1}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.current);
        controller.current = &byName(c.current);
        EXPECT_EQ(controller.getMoveLeftDirection().x, c.leftX);
        EXPECT_EQ(controller.getMoveLeftDirection().y, c.leftY);
        // Right is the exact opposite of left. Negating a 0 in the table gives -0.0, which still
        // compares equal to 0.
        EXPECT_EQ(controller.getMoveRightDirection().x, -c.leftX);
        EXPECT_EQ(controller.getMoveRightDirection().y, -c.leftY);
    }
}

TEST_F(OrientationTest, RotationTurnsTheCharacterThenTheListenersAndBecomesCurrent) {
    std::vector<double> calls;
    std::vector<int> order;
    // The character is turned first: a listener that reads his place sees it turned.
    struct Character : test::FakeMotionCharacter {
        std::vector<int>* order = nullptr;
        void rotate(double degrees) override {
            // The base class still records the angle; the 0 added to the shared list marks the
            // character's place among the listeners.
            FakeMotionCharacter::rotate(degrees);
            order->push_back(0);
        }
    } character;
    // Has to be set before the first turn, because `rotate` writes through this pointer without a
    // check.
    character.order = &order;
    Recorder a{&calls, 1, &order}, b{&calls, 2, &order};
    OrientationController rig{machine.platform(), nullptr};
    rig.setCharacter(character);
    Subscription turnsA = rig.addOrientationChangedListener(a);
    Subscription turnsB = rig.addOrientationChangedListener(b);
    machine.wait(1000);
    rig.rotateToOrientation(rig.landscapeLeft);
    EXPECT_EQ(character.turns, (std::vector<double>{90}));
    EXPECT_EQ(calls, (std::vector<double>{90, 90}));
    EXPECT_EQ(order, (std::vector<int>{0, 1, 2}));
    EXPECT_TRUE(rig.isLandscapeLeft());
    EXPECT_DOUBLE_EQ(rig.lastChangeTime, machine.engine.now());

    calls.clear();
    rig.rotateToOrientation(rig.faceDown);       // no rotation for a face orientation
    rig.rotateToOrientation(rig.landscapeLeft);  // nor for the current one
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(rig.isLandscapeLeft());
    // From 90 to -90 the difference is -180, but a half turn is reported as 180.
    rig.rotateToOrientation(rig.landscapeRight);
    EXPECT_EQ(calls, (std::vector<double>{180, 180}));
    EXPECT_EQ(character.turns, (std::vector<double>{90, 180}));
}

// A listener that does something to the list while it is turned.
struct Meddler : OrientationListener {
    std::function<void()> onRotate;
    std::vector<int>* order = nullptr;
    void rotate(double) override {
        order->push_back(9);
        // An empty function is allowed, so a meddler with nothing to do just leaves its 9 in
        // `order`.
        if (onRotate)
            onRotate();
    }
};

TEST_F(OrientationTest, ListenersTurnOnlyWhileTheirHandlesLive) {
    std::vector<double> calls;
    std::vector<int> order;
    Recorder a{&calls, 1, &order}, b{&calls, 2, &order}, c{&calls, 3, &order};
    OrientationController rig{machine.platform(), nullptr};
    Subscription turnsA = rig.addOrientationChangedListener(a);
    { Subscription turnsB = rig.addOrientationChangedListener(b); }  // b went away
    Subscription turnsC = rig.addOrientationChangedListener(c);
    rig.rotateToOrientation(rig.portraitUpsideDown);
    EXPECT_EQ(order, (std::vector<int>{1, 3}));
    // The entry of the dropped handle is gone from the list, not merely skipped in the turn.
    EXPECT_EQ(rig.orientationChangedListener().size(), 2u);

    order.clear();
    // Destroying the controller ends the registrations while their handles still exist, and the
    // handles report it. A later turn reaches no listener.
    rig.destroy();
    EXPECT_FALSE(turnsA.active());
    rig.rotateToOrientation(rig.portrait);
    EXPECT_TRUE(order.empty());
}

TEST_F(OrientationTest, ListenerChangesDuringATurnFollowTheDispatchRules) {
    std::vector<double> calls;
    std::vector<int> order;
    Recorder a{&calls, 1, &order}, late{&calls, 2, &order};
    Meddler meddler;
    meddler.order = &order;
    OrientationController rig{machine.platform(), nullptr};
    Subscription turnsMeddler = rig.addOrientationChangedListener(meddler);
    Subscription turnsA = rig.addOrientationChangedListener(a);
    // Declared out here so that the registration made inside the callback outlives it; a handle
    // local to the callback would drop `late` again at once.
    Subscription turnsLate;
    // The first turn removes a, which is not turned again, and adds late, which waits.
    meddler.onRotate = [&] {
        turnsA.cancel();
        turnsLate = rig.addOrientationChangedListener(late);
        // Makes the change a one-time event, so the second turn runs with a settled list.
        meddler.onRotate = nullptr;
    };
    rig.rotateToOrientation(rig.landscapeLeft);
    // The meddler was added first, so it cancels `a` before its turn comes. `late` joined during
    // this turn and is left out of it.
    EXPECT_EQ(order, (std::vector<int>{9}));
    rig.rotateToOrientation(rig.portrait);
    // The second turn adds 9 and 2: `late` takes part now and `a` stays out.
    EXPECT_EQ(order, (std::vector<int>{9, 9, 2}));
}

}  // namespace
}  // namespace dz
