/*
 * Checks that sceneSignature gives a different value after a visible edit to a scene and the same
 * value when nothing visible changed. Both tests build a small Tree, take a signature of its root
 * as the baseline, edit nodes through the Tree's pointers, then compare a second signature.
 */
#include <gtest/gtest.h>

#include <functional>

#include "platform/qt/scene_signature.h"

namespace dz::qt {
namespace {

struct Tree {
    // Members initialize in declaration order, so root and group must stay above the nodes created
    // from them.
    std::shared_ptr<Group> root = newGroup();
    std::shared_ptr<Group> group = newGroup(*root);
    std::shared_ptr<RectShape> rect = newRect(*group, 10, 20, 30, 40);
    std::shared_ptr<CircleShape> circle = newCircle(*root, 50, 50, 5);
    std::shared_ptr<LineShape> line = newLine(*root, {{0, 0}, {10, 10}}, Stroke{{0, 0, 0, 255}, 2});
    std::shared_ptr<TextShape> text = newText(*root, "hi", 0, 0, 12);
    std::shared_ptr<Picture> picture =
        std::make_shared<Picture>("a.png", Size{8, 8}, std::make_shared<int>(1));
    // Runs after the member initializers, so rect is already in group when picture joins it; the
    // "order" case needs that second child for toFront to have something to pass.
    Tree() { group->insert(picture); }
};

struct ChangeCase {
    const char* name;
    std::function<void(Tree&)> change;
};

TEST(SceneSignature, ChangesWithWhatShowsOnTheScreen) {
    const ChangeCase cases[] = {
        {"position", [](Tree& t) { t.rect->x += 1; }},
        {"rotation of a group", [](Tree& t) { t.group->rotation = 90; }},
        {"mirroring", [](Tree& t) { t.picture->xScale = -1; }},
        {"opacity", [](Tree& t) { t.group->alpha = 0.5; }},
        {"hidden", [](Tree& t) { t.circle->isVisible = false; }},
        {"order", [](Tree& t) { t.rect->toFront(); }},
        {"removed", [](Tree& t) { t.line->removeSelf(); }},
        {"added", [](Tree& t) { newRect(*t.root, 0, 0, 1, 1); }},
        {"colour", [](Tree& t) { t.rect->fill.color.r = 7; }},
        {"gradient", [](Tree& t) { t.rect->fill.gradient = true; }},
        {"outline", [](Tree& t) { t.circle->stroke.width = 3; }},
        {"line point", [](Tree& t) { t.line->points[1].y = 11; }},
        {"text", [](Tree& t) { t.text->text = "ho"; }},
        {"text wrap", [](Tree& t) { t.text->width = 40; }},
        {"picture width", [](Tree& t) { t.picture->width = 9; }},
        {"another picture",
         [](Tree& t) {
             // Same 8x8 size as the old picture, so the signature must react to the name or the
             // image pointer, not the dimensions.
             auto other = std::make_shared<Picture>("b.png", Size{8, 8}, std::make_shared<int>(2));
             t.group->remove(*t.picture);
             t.group->insert(other);
         }},
    };
    for (const auto& c : cases) {
        // A fresh tree per case keeps edits from piling up.
        Tree t;
        std::uint64_t before = sceneSignature(*t.root);
        // Without this repeat, a signature that varied on every call would pass the inequality
        // below.
        EXPECT_EQ(sceneSignature(*t.root), before) << c.name;
        c.change(t);
        EXPECT_NE(sceneSignature(*t.root), before) << c.name;
    }
}

TEST(SceneSignature, IgnoresWhatDoesNotShow) {
    Tree t;
    t.circle->isVisible = false;
    // Baseline comes after hiding, since hiding itself alters the signature.
    std::uint64_t hidden = sceneSignature(*t.root);
    t.circle->x = 200;  // moving a hidden node changes nothing on the screen
    t.circle->radius = 9;
    EXPECT_EQ(sceneSignature(*t.root), hidden);
}

}  // namespace
}  // namespace dz::qt
