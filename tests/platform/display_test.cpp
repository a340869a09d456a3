#include <gtest/gtest.h>

#include "platform/display.h"

namespace dz {
namespace {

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
    expectNear(r->contentTransform().map({20, 20}), {100, 110});  // +x turns to +y
    g->rotation = 0;
    g->xScale = -1;
    expectNear(r->contentTransform().map({20, 20}), {90, 100});
}

TEST(Display, HitTestsFollowTransformsAndVisibility) {
    auto root = newGroup();
    auto g = newGroup(*root);
    g->x = 50;
    auto r = newRect(*g, 0, 0, 10, 10);
    EXPECT_TRUE(r->hitTest({55, 5}));
    EXPECT_FALSE(r->hitTest({5, 5}));
    EXPECT_TRUE(g->hitTest({60, 10}));  // edges count
    r->xScale = 0;                      // singular: nothing is hit
    EXPECT_FALSE(r->hitTest({50, 5}));
    auto c = newCircle(*root, 0, 0, 5);
    EXPECT_TRUE(c->hitTest({3, 4}));
    EXPECT_FALSE(c->hitTest({4, 4}));
}

TEST(Display, InsertReparentsAndOrderChanges) {
    auto a = newGroup(), b = newGroup();
    auto r1 = newRect(*a, 0, 0, 1, 1);
    auto r2 = newRect(*a, 0, 0, 1, 1);
    auto r3 = newRect(*a, 0, 0, 1, 1);
    r1->toFront();
    EXPECT_EQ(&a->child(2), r1.get());
    r1->toBack();
    EXPECT_EQ(&a->child(0), r1.get());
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
    r->rotation = 90;
    Rect b = g->localBounds();
    EXPECT_NEAR(b.left, -10, 1e-9);
    EXPECT_NEAR(b.width, 10, 1e-9);
    EXPECT_NEAR(b.height, 20, 1e-9);
}

TEST(Display, DestroyedParentLeavesChildrenDetached) {
    auto child = std::make_shared<RectShape>(1, 1);
    {
        auto g = newGroup();
        g->insert(child);
    }
    EXPECT_EQ(child->parent(), nullptr);
}

}  // namespace
}  // namespace dz
