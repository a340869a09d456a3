/*
 * Exercises the display tree and the damage tracker that watches one stage of it. The first tests
 * build small trees and check transforms, hit tests, child order, bounds and parent links. The
 * damage tests start from a stage whose first damage has been taken, as if it had been drawn, make
 * a change, and compare the areas then handed out with the places that must be drawn again. The
 * table-driven ones bound the result from both sides: the expected places must be covered, and the
 * summed area must stay under a limit, so that reporting too much fails as well as reporting too
 * little.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "platform/damage.h"
#include "platform/display.h"

namespace dz {
namespace {

// The tolerance absorbs the rounding of sines and cosines: the cosine of 90 degrees comes out near
// 6e-17, not as zero.
void expectNear(Point a, Point b) {
    EXPECT_NEAR(a.x, b.x, 1e-9);
    EXPECT_NEAR(a.y, b.y, 1e-9);
}

TEST(Display, RotationAboutAPivotAndMirroring) {
    auto root = newGroup();
    auto g = newGroup(*root);
    g->pivotX = 10;
    g->pivotY = 20;
    g->x = 100;
    g->y = 100;
    g->rotation = 90;  // clockwise on screen
    auto r = newRect(*g, 0, 0, 30, 40);
    expectNear(r->contentTransform().map({10, 20}), {100, 100});  // the pivot stays put
    // This point lies (10, 0) from the pivot; a clockwise quarter turn with y pointing down makes
    // that (0, 10), hence (100, 110).
    expectNear(r->contentTransform().map({20, 20}), {100, 110});  // +x turns to +y
    g->rotation = 0;
    g->xScale = -1;
    // With the turn undone only the mirroring acts: the offset (10, 0) from the pivot becomes
    // (-10, 0), hence 100 - 10 = 90.
    expectNear(r->contentTransform().map({20, 20}), {90, 100});
}

TEST(Display, HitTestsFollowTransformsAndVisibility) {
    auto root = newGroup();
    auto g = newGroup(*root);
    g->x = 50;
    auto r = newRect(*g, 0, 0, 10, 10);
    // In the group's own space this is (5, 5), inside the rect; the next point becomes (-45, 5)
    // and misses.
    EXPECT_TRUE(r->hitTest({55, 5}));
    EXPECT_FALSE(r->hitTest({5, 5}));
    EXPECT_TRUE(g->hitTest({60, 10}));  // edges count
    r->xScale = 0;                      // singular: nothing is hit
    // A zero scale cannot be inverted, so no content point leads back into the rect, not even one
    // on the line it has shrunk to.
    EXPECT_FALSE(r->hitTest({50, 5}));
    auto c = newCircle(*root, 0, 0, 5);
    // 3, 4, 5 is a right triangle, so the point lies exactly on the circle's edge; (4, 4) is about
    // 5.66 away.
    EXPECT_TRUE(c->hitTest({3, 4}));
    EXPECT_FALSE(c->hitTest({4, 4}));
}

TEST(Display, InsertReparentsAndOrderChanges) {
    auto a = newGroup(), b = newGroup();
    auto r1 = newRect(*a, 0, 0, 1, 1);
    auto r2 = newRect(*a, 0, 0, 1, 1);
    auto r3 = newRect(*a, 0, 0, 1, 1);
    // The front is the end of the child list: the order goes from r1, r2, r3 to r2, r3, r1, and
    // toBack puts r1 at index 0 again.
    r1->toFront();
    EXPECT_EQ(&a->child(2), r1.get());
    r1->toBack();
    EXPECT_EQ(&a->child(0), r1.get());
    // Inserting into b must also take r2 out of a, or one shape would be listed under two parents;
    // a keeps r1 and r3.
    b->insert(r2);
    EXPECT_EQ(r2->parent(), b.get());
    EXPECT_EQ(a->numChildren(), 2u);
    r3->removeSelf();
    EXPECT_EQ(r3->parent(), nullptr);
    EXPECT_EQ(a->numChildren(), 1u);
    EXPECT_FALSE(r3->isShownIn(*a));
    EXPECT_TRUE(r1->isShownIn(*a));
}

TEST(Display, GroupBoundsCoverTurnedChildren) {
    auto g = newGroup();
    auto r = newRect(*g, 0, 0, 20, 10);
    // A quarter turn about the origin sends (x, y) to (-y, x), so the far corner (20, 10) lands on
    // (-10, 20) and the box spans -10 to 0 across and 0 to 20 down.
    r->rotation = 90;
    Rect b = g->localBounds();
    EXPECT_NEAR(b.left, -10, 1e-9);
    EXPECT_NEAR(b.width, 10, 1e-9);
    EXPECT_NEAR(b.height, 20, 1e-9);
}

TEST(Display, DestroyedParentLeavesChildrenDetached) {
    // This pointer keeps the child alive after its group is gone, so the group has to clear the
    // child's parent link as it is destroyed, or the link would lead to freed memory.
    auto child = std::make_shared<RectShape>(1, 1);
    {
        auto g = newGroup();
        g->insert(child);
    }
    EXPECT_EQ(child->parent(), nullptr);
}

// A stage with a tracker: a group at (100, 100) holding a 10 by 10 rect at its origin, and a
// hidden 10 by 10 rect at (200, 200).
struct Tracked {
    std::shared_ptr<Group> stage = newGroup();
    // Members are initialised in the order they are declared, so the stage must stay above the
    // tracker built from it. The shapes below join a stage that is already watched, and the
    // constructor takes the damage they cause.
    DamageTracker tracker{*stage};
    std::shared_ptr<Group> group = newGroup(*stage);
    std::shared_ptr<RectShape> rect = newRect(*group, 0, 0, 10, 10);
    std::shared_ptr<RectShape> hidden = newRect(*stage, 200, 200, 10, 10);
    Tracked() {
        group->setPosition(100, 100);
        hidden->isVisible = false;
        tracker.takeDamage();  // as if drawn
    }
};

// True when one single area holds all of r; a rect covered only by several areas together does not
// count. Each edge may fall short by 1e-9 to allow for rounding.
bool covers(const std::vector<Rect>& areas, const Rect& r) {
    for (const Rect& a : areas) {
        if (a.left <= r.left + 1e-9 && a.top <= r.top + 1e-9 &&
            a.left + a.width >= r.left + r.width - 1e-9 &&
            a.top + a.height >= r.top + r.height - 1e-9)
            return true;
    }
    return false;
}

// Overlapping areas are counted twice, so the sum is never less than the surface they cover
// together.
double area(const std::vector<Rect>& areas) {
    double sum = 0;
    for (const Rect& a : areas)
        sum += a.width * a.height;
    return sum;
}

TEST(Damage, ChangesReportTheOldAndTheNewPlace) {
    struct Case {
        const char* name;
        std::function<void(Tracked&)> change;
        std::vector<Rect> covered;  // content areas that must be drawn again
        double maxArea;             // and no more than this much
    };
    const Case cases[] = {
        {"moved",
         [](Tracked& t) { t.rect->x = 50; },
         {{100, 100, 10, 10}, {150, 100, 10, 10}},
         200},
        {"group moved",
         [](Tracked& t) { t.group->y = 0; },
         {{100, 100, 10, 10}, {100, 0, 10, 10}},
         200},
        {"hidden", [](Tracked& t) { t.rect->isVisible = false; }, {{100, 100, 10, 10}}, 100},
        {"shown", [](Tracked& t) { t.hidden->isVisible = true; }, {{200, 200, 10, 10}}, 100},
        {"recoloured",
         [](Tracked& t) {
             // Here the write goes through change(); the next case writes the same kind of field
             // directly, and both must be noticed.
             t.rect->fill.change().color = Color{1, 2, 3, 255};
         },
         {{100, 100, 10, 10}},
         100},
        {"recoloured in place",
         [](Tracked& t) { t.rect->fill.color.g = 9; },
         {{100, 100, 10, 10}},
         100},
        {"outline narrowed in place: the old outline's place counts",
         [](Tracked& t) {
             t.rect->stroke = Stroke{{0, 0, 0, 255}, 4};
             // Makes the outlined rect the drawn state, so that the case sees only the narrowing.
             // A stroke 4 wide reaches 2 beyond each edge: (98, 98, 14, 14), an area of 196, has
             // to be cleared although the rect itself is 10 by 10 again.
             t.tracker.takeDamage();
             t.rect->stroke.width = 0;
         },
         {{98, 98, 14, 14}},
         196},
        {"a line's point moved in place",
         [](Tracked& t) {
             auto line = newLine(*t.stage, {{0, 0}, {10, 0}}, Stroke{{0, 0, 0, 255}, 2});
             t.tracker.takeDamage();
             // The line is 2 wide and so covers y from -1 to 1. Old and new place together make 30
             // by 2, or 60; the limit of 64 leaves room for one unit past either end.
             line->points[1].x = 30;
         },
         {{0, -1, 30, 2}},
         64},
        {"a text appended to in place",
         [](Tracked& t) {
             auto label = newText(*t.stage, "a", 0, 300, 10);
             t.tracker.takeDamage();
             // No text measure is set on this tracker, so the case asks for just 30 units of the
             // longer text and keeps the upper limit loose.
             label->text += "bcdefgh";
         },
         {{0, 300, 30, 10}},
         1e4},
        {"outlined: the outline lies half outside",
         [](Tracked& t) {
             t.rect->stroke = Stroke{{0, 0, 0, 255}, 4};
         },
         {{98, 98, 14, 14}},
         196},
        {"removed", [](Tracked& t) { t.rect->removeSelf(); }, {{100, 100, 10, 10}}, 100},
        {"added", [](Tracked& t) { newRect(*t.stage, 5, 5, 2, 3); }, {{5, 5, 2, 3}}, 6},
        {"to the front of a shown sibling",
         [](Tracked& t) {
             newRect(*t.stage, 300, 300, 5, 5);
             // The new sibling's own arrival must not count, so it is taken first. The limit of
             // 100 then allows the group's place only, not that of the sibling it passes.
             t.tracker.takeDamage();
             t.group->toFront();
         },
         {{100, 100, 10, 10}},
         100},
        {"moved twice: the place it was drawn at counts",
         [](Tracked& t) {
             // No draw happens between the two moves, so the place at 120 was never on screen. The
             // limit of 200 is exactly the first and the last square.
             t.rect->x = 20;
             t.rect->x = 40;
         },
         {{100, 100, 10, 10}, {140, 100, 10, 10}},
         200},
        {"turned about its pivot",
         [](Tracked& t) {
             t.rect->pivotX = 5;
             t.rect->pivotY = 5;
             // Moving the pivot to the middle would shift the rect by 5 each way; this position
             // puts it back at (100, 100) before the turn. Its half diagonal is about 7.07, so the
             // turned box runs from about 97.93 to 112.07 and has an area of 200.
             t.rect->setPosition(5, 5);
             t.rect->rotation = 45;
         },
         {{100, 100, 10, 10}, {98, 98, 14, 14}},
         250},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // A fresh stage for each case, so that no change or pending damage carries over to the
        // next.
        Tracked t;
        std::uint64_t before = t.tracker.revision();
        c.change(t);
        t.tracker.sweep();  // as the backend does before it reads the revision
        EXPECT_GT(t.tracker.revision(), before);
        std::vector<Rect> damage = t.tracker.takeDamage();
        for (const Rect& r : c.covered)
            EXPECT_TRUE(covers(damage, r)) << r.left << "," << r.top;
        EXPECT_LE(area(damage), c.maxArea + 1e-6);
        EXPECT_TRUE(t.tracker.takeDamage().empty());  // taken: nothing left
    }
}

TEST(Damage, WhatDoesNotShowCostsNoDrawing) {
    Tracked t;
    std::uint64_t before = t.tracker.revision();
    t.hidden->x = 0;  // hidden: moving it shows nothing
    t.hidden->width = 50;
    t.rect->x = t.rect->x;  // no change at all
    t.hidden->fill.color.r = 3;
    t.tracker.sweep();
    EXPECT_TRUE(t.tracker.takeDamage().empty());
    // Four writes but exactly two steps: the revision can rise for a change that shows nothing, so
    // it may not be read as a sign that there is damage.
    EXPECT_EQ(t.tracker.revision(), before + 2);

    // A tree that is not on the tracked stage reports to no one.
    auto loose = newGroup();
    auto r = newRect(*loose, 0, 0, 5, 5);
    std::uint64_t now = t.tracker.revision();
    // The shape takes the new value all the same, which is why the area expected after the insert
    // below starts at 3.
    r->x = 3;
    EXPECT_EQ(t.tracker.revision(), now);
    // Put on the stage it is new there: its place is drawn.
    t.stage->insert(loose);
    EXPECT_TRUE(covers(t.tracker.takeDamage(), {3, 0, 5, 5}));
}

// Properties read and are written as plain values; a copy is a plain value.
TEST(Damage, PropertiesBehaveAsTheirValues) {
    Tracked t;
    t.rect->alpha = 0.5;
    bool shown = true;
    double alpha = shown ? t.rect->alpha : 0;  // a double, not the literal's int
    EXPECT_DOUBLE_EQ(alpha, 0.5);
    t.rect->x += 2.5;
    // The compound operators read and write in one go: 0 + 2.5 is 2.5, doubled is 5.
    t.rect->x *= 2;
    EXPECT_DOUBLE_EQ(t.rect->x, 5);
    EXPECT_EQ(static_cast<int>(t.rect->x + 0.5), 5);
    t.tracker.takeDamage();
    std::uint64_t before = t.tracker.revision();
    // With auto the copy keeps whatever type the property has, so that type must not stay tied to
    // the rect: otherwise the next line would move the shape.
    auto copy = t.rect->x;
    copy = 70;  // changes the copy only
    auto fill = t.rect->fill;
    fill.color.r = 1;
    // Changes made inside a fill can go unnoticed until a sweep, so without this call the
    // unchanged revision would prove nothing about the fill's copy.
    t.tracker.sweep();
    EXPECT_EQ(t.tracker.revision(), before);
    EXPECT_DOUBLE_EQ(t.rect->x, 5);
    EXPECT_EQ(t.rect->fill.color, Fill{}.color);
    t.rect->fill = fill;  // a whole value
    // No sweep comes between the assignment and this check: assigning a whole fill raises the
    // revision at once.
    EXPECT_GT(t.tracker.revision(), before);
    EXPECT_EQ(t.rect->fill.color.r, 1);
}

TEST(Damage, TextIsMeasuredByTheBackend) {
    Tracked t;
    // The measured box is in the text's own space. The label stands at (10, 10), so its place on
    // the stage is (10, 10, 80, 20), whatever its text and size.
    t.tracker.setTextMeasure([](const TextShape&) { return Rect{0, 0, 80, 20}; });
    auto label = newText(*t.stage, "hi", 10, 10, 12);
    auto damage = t.tracker.takeDamage();
    EXPECT_TRUE(covers(damage, {10, 10, 80, 20}));
}

// An animation's layers, as it steps them: each frame hides the pictures shown and shows those
// of the next frame, bringing each to the front in layer order. Frames that repeat a picture
// draw nothing there.
struct Layers {
    std::shared_ptr<Group> stage = newGroup();
    DamageTracker tracker{*stage};
    std::shared_ptr<Group> group = newGroup(*stage);
    std::vector<std::vector<std::shared_ptr<Picture>>> frames;  // per layer, bottom first
    std::vector<std::shared_ptr<Picture>> shown;

    Layers() {
        for (int layer = 0; layer < 3; ++layer) {
            frames.emplace_back();
            for (int frame = 0; frame < 2; ++frame) {
                auto p = std::make_shared<Picture>("layer", Size{40, 40});
                // Layers stand at (0, 0), (10, 100) and (20, 200), so their 40 by 40 pictures
                // never overlap and one layer's place is an area of 1600.
                p->setPosition(10 * layer, 100 * layer);
                p->isVisible = false;
                group->insert(p);
                frames.back().push_back(p);
            }
        }
        show({0, 0, 0});
        tracker.takeDamage();  // as if drawn
    }
    // Takes one frame index for each layer, each a valid index into that layer's frames; nothing
    // here checks them. Everything shown is hidden first, so a picture that stays is hidden and
    // shown again between two draws, and the tracker must see that nothing came of it.
    void show(const std::vector<int>& frameOfLayer) {
        for (const auto& p : shown)
            p->isVisible = false;
        shown.clear();
        for (std::size_t layer = 0; layer < frames.size(); ++layer) {
            auto& p = frames[layer][frameOfLayer[layer]];
            p->isVisible = true;
            // Going through the layers from the bottom up leaves the last layer in front, so the
            // order among the shown pictures is the same after every call.
            p->toFront();
            shown.push_back(p);
        }
    }
};

TEST(Damage, WhatShowsAsItWasDrawnNeedsNoDrawing) {
    struct Case {
        const char* name;
        std::function<void(Layers&)> change;
        std::vector<Rect> covered;
        double maxArea;
    };
    const Case cases[] = {
        {"the same frame again",
         [](Layers& l) {
             l.show({0, 0, 0});
         },
         {},
         0},
        {"one layer steps on: only its place",
         [](Layers& l) {
             // The old and the new frame of layer 1 share one place, so it may be reported once:
             // 40 by 40 is the whole limit.
             l.show({0, 1, 0});
         },
         {{10, 100, 40, 40}},
         1600},
        {"moved and moved back",
         [](Layers& l) {
             l.shown[2]->x = 99;
             l.shown[2]->x = 20;
         },
         {},
         0},
        {"the bottom layer brought to the front of the others",
         [](Layers& l) { l.shown[0]->toFront(); },
         {{0, 0, 40, 40}},
         1e9},
        {"a fresh picture shown in the place of a frame",
         [](Layers& l) {
             auto p = std::make_shared<Picture>("new", Size{40, 40});
             p->setPosition(20, 200);
             l.group->insert(p);
             // The fresh picture takes the very place of the hidden one, so both changes together
             // still cost one area of 1600.
             l.shown[2]->isVisible = false;
         },
         {{20, 200, 40, 40}},
         1600},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Layers l;
        c.change(l);
        // Only the damage is judged here, not the revision, since hiding and showing again are
        // changes even when the picture ends up as it was drawn.
        std::vector<Rect> damage = l.tracker.takeDamage();
        for (const Rect& r : c.covered)
            EXPECT_TRUE(covers(damage, r)) << r.left << "," << r.top;
        EXPECT_LE(area(damage), c.maxArea + 1e-6);
    }
}

// A backend that draws a turned picture at whole tens of degrees: steps within one ten draw the
// same pixels, and the place it is drawn at is the one that counts.
TEST(Damage, PicturesCountWhereTheBackendPlacesThem) {
    auto stage = newGroup();
    DamageTracker tracker{*stage};
    tracker.setPicturePlacement([](const Picture& p, const Affine& t) {
        // The first column of the transform is where the x axis points, so its angle is the turn.
        double degrees = std::atan2(t.b, t.a) * 180 / M_PI;
        Point centre = t.map({p.width / 2, p.height / 2});
        // Read from right to left: the picture's middle goes to the origin, the rounded turn is
        // applied, and the middle goes to its exact place. Only the angle is rounded; a scale in t
        // would be dropped.
        return Affine::translation(centre.x, centre.y) *
               Affine::rotation(std::round(degrees / 10) * 10) *
               Affine::translation(-p.width / 2, -p.height / 2);
    });
    auto light = std::make_shared<Picture>("light", Size{100, 100});
    stage->insert(light);
    // With the pivot in the middle, the centre stays at (200, 200) for every angle, which boxAt
    // relies on.
    light->pivotX = 50;
    light->pivotY = 50;
    light->setPosition(200, 200);
    light->rotation = 10;
    tracker.takeDamage();
    // 12 / 10 rounds to 1 and gives 10 degrees again; 16 / 10 below rounds to 2 and gives 20.
    light->rotation = 12;  // drawn at 10 still
    EXPECT_TRUE(tracker.takeDamage().empty());
    light->rotation = 16;  // drawn at 20: both the old and the new turn's boxes
    std::vector<Rect> damage = tracker.takeDamage();
    auto boxAt = [](double degrees) {
        // Half the width of the box around a square of side 100 turned by r, valid from 0 to 90
        // degrees: about 57.9 at 10 and 64.1 at 20. The larger box holds the smaller, so the limit
        // below is the box at 20 alone.
        double r = degrees * M_PI / 180, half = 50 * (std::cos(r) + std::sin(r));
        return Rect{200 - half, 200 - half, 2 * half, 2 * half};
    };
    EXPECT_TRUE(covers(damage, boxAt(20)));
    EXPECT_TRUE(covers(damage, boxAt(10)));
    EXPECT_LE(area(damage), boxAt(20).width * boxAt(20).height + 1e-6);
}

TEST(Damage, ANodeFreedBeforeTheDrawLeavesItsOldPlace) {
    Tracked t;
    t.rect->x = 30;
    // After this the test holds the last pointer, and the reset frees the rect. The tracker must
    // therefore know the drawn place by itself; 130, where the rect was never drawn, must not be
    // reported.
    t.group->remove(*t.rect);
    t.rect.reset();  // gone before the damage is taken
    auto damage = t.tracker.takeDamage();
    EXPECT_TRUE(covers(damage, {100, 100, 10, 10}));
    EXPECT_LE(area(damage), 100 + 1e-6);
}

}  // namespace
}  // namespace dz
