/*
 * Checks the short-lived lines and messages that DebugOverlays draws onto a layer. Each test
 * creates overlays through the rig, reads the shapes they put into the layer, and steps the
 * headless clock to the last millisecond before a delay ends and then one further. An overlay
 * takes its shapes away when its delay ends or when its owner drops it, whichever comes first, so
 * the layer's child count shows whether anything was left behind.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "input/debug_overlays.h"
#include "platform/headless/headless_platform.h"

namespace dz {
namespace {

// Members are built in this order and destroyed in reverse, so the overlays go before the layer
// and the machine they were made from.
struct OverlayRig : ::testing::Test {
    headless::HeadlessPlatform machine{"", ""};
    std::shared_ptr<Group> layer = newGroup(machine.engine.stage());
    DebugOverlays overlays{machine.platform(), *layer};

    // Casting to a reference throws if the child is of another kind, so a wrong shape fails the
    // test instead of being misread.
    template <class Shape>
    Shape& shapeAt(std::size_t i) {
        return dynamic_cast<Shape&>(layer->child(i));
    }
};

TEST_F(OverlayRig, VectorDrawsLineAndEndDotInItsColourUntilItsDelay) {
    auto vector = overlays.newVector(10, 20, 110, 70, 200, 100, 0);
    ASSERT_EQ(layer->numChildren(), 2u);
    auto& line = shapeAt<LineShape>(0);
    ASSERT_EQ(line.points.size(), 2u);
    EXPECT_EQ(line.points[0].x, 10);
    EXPECT_EQ(line.points[0].y, 20);
    EXPECT_EQ(line.points[1].x, 110);
    EXPECT_EQ(line.points[1].y, 70);
    EXPECT_EQ(line.stroke.color, (Color{200, 100, 0, 255}));
    auto& dot = shapeAt<CircleShape>(1);
    EXPECT_EQ(dot.x, 110);
    EXPECT_EQ(dot.y, 70);
    EXPECT_EQ(dot.radius, 3);
    EXPECT_EQ(dot.fill.color, (Color{200, 100, 0, 255}));

    // With no delay given an overlay lives 3000 ms: valid at 2999, gone at 3000.
    machine.wait(2999);
    EXPECT_TRUE(vector->isValid());
    EXPECT_EQ(layer->numChildren(), 2u);
    machine.wait(1);
    EXPECT_FALSE(vector->isValid());
    EXPECT_EQ(layer->numChildren(), 0u);
}

TEST_F(OverlayRig, VectorDrawsComponentsLeftOutFrom50To255) {
    std::set<int> greens, blues;
    for (int i = 0; i < 300; ++i) {
        // Green and blue are left out and drawn at random. The vector dies at the end of each
        // round, so the next line is again child 0.
        auto vector = overlays.newVector(0, 0, 1, 1, 7);
        Color c = shapeAt<LineShape>(0).stroke.color;
        EXPECT_EQ(c.r, 7);
        EXPECT_EQ(shapeAt<CircleShape>(1).fill.color, c);
        greens.insert(c.g);
        blues.insert(c.b);
    }
    for (const auto* drawn : {&greens, &blues}) {
        EXPECT_GE(*drawn->begin(), 50);
        EXPECT_LE(*drawn->rbegin(), 255);
        // An even draw of 300 from the 206 possible values gives about 158 different ones, so 100
        // leaves ample room for chance.
        EXPECT_GT(drawn->size(), 100u);  // drawn afresh, not one value
    }
}

TEST_F(OverlayRig, UpdateColorRecoloursAndRestartsTheFullDelay) {
    auto vector = overlays.newVector(0, 0, 50, 50, 1, 2, 3, 1000);
    machine.wait(800);
    vector->updateColor({9, 8, 7, 255});
    EXPECT_EQ(shapeAt<LineShape>(0).stroke.color, (Color{9, 8, 7, 255}));
    EXPECT_EQ(shapeAt<CircleShape>(1).fill.color, (Color{9, 8, 7, 255}));
    // The delay counts anew from the recolouring: 800 + 1000 puts the end at 1800 ms, not at 1000.
    machine.wait(999);
    EXPECT_TRUE(vector->isValid());
    machine.wait(1);
    EXPECT_FALSE(vector->isValid());
    // An expired overlay ignores the call; it neither draws its shapes again nor starts a timer.
    vector->updateColor({1, 1, 1, 255});  // removed for good
    EXPECT_EQ(layer->numChildren(), 0u);
    machine.wait(2000);
    EXPECT_FALSE(vector->isValid());
}

TEST_F(OverlayRig, OverlaysDestroyedEarlyLeaveNothingBehind) {
    auto vector = overlays.newVector(0, 0, 50, 50, 1, 2, 3);
    auto message = overlays.newTransientMessage("bye");
    vector.reset();
    message.reset();
    EXPECT_EQ(layer->numChildren(), 0u);
    machine.wait(4000);  // their timers must not reach them
    EXPECT_EQ(layer->numChildren(), 0u);
}

TEST_F(OverlayRig, MessageIsRedHelveticaCentredOnTheContentUntilItsDelay) {
    auto message = overlays.newTransientMessage("hello", 500);
    ASSERT_EQ(layer->numChildren(), 1u);
    auto& text = shapeAt<TextShape>(0);
    EXPECT_EQ(text.text, "hello");
    EXPECT_EQ(text.font, "Helvetica");
    EXPECT_EQ(text.fontSize, 20);
    EXPECT_EQ(text.color, (Color{255, 0, 0, 255}));
    // The centre is taken from the text's bounds and mapped to content coordinates, so the check
    // holds however the text is anchored.
    Rect box = text.localBounds();
    Point middle =
        text.contentTransform().map({box.left + box.width / 2, box.top + box.height / 2});
    EXPECT_DOUBLE_EQ(middle.x, CONTENT_WIDTH / 2);
    EXPECT_DOUBLE_EQ(middle.y, 20);
    EXPECT_EQ(text.align, TextAlign::Center);
    machine.wait(499);
    EXPECT_TRUE(message->isValid());
    machine.wait(1);
    EXPECT_FALSE(message->isValid());
    EXPECT_EQ(layer->numChildren(), 0u);
}

TEST_F(OverlayRig, MessagesStackDownAndStartAgainAtTheTopAfter460) {
    std::vector<double> rows;
    // Holding the messages keeps their texts in the layer; a dropped one would vanish at once.
    std::vector<std::unique_ptr<TransientMessage>> messages;
    for (int i = 0; i < 25; ++i) {
        messages.push_back(overlays.newTransientMessage("m"));
        rows.push_back(shapeAt<TextShape>(layer->numChildren() - 1).y);
    }
    EXPECT_EQ(rows[0], 20);
    EXPECT_EQ(rows[1], 40);
    // Rows are 20 apart, so index 22 gets 23 * 20 = 460, the last row, and index 23 wraps to 20.
    EXPECT_EQ(rows[22], 460);
    EXPECT_EQ(rows[23], 20);
    EXPECT_EQ(rows[24], 40);
}

TEST_F(OverlayRig, UpdateMessageReplacesTextOnTopOfTheLayerForTheFullDelay) {
    auto message = overlays.newTransientMessage("first", 1000);
    // Added after the message, the rectangle covers it until the update brings the text back to
    // the front.
    auto later = newRect(*layer, 0, 0, 10, 10);
    machine.wait(800);
    message->updateMessage("second");
    ASSERT_EQ(layer->numChildren(), 2u);
    auto& text = shapeAt<TextShape>(1);  // above what came after it
    EXPECT_EQ(text.text, "second");
    // Coming to the front does not cost the message its row.
    EXPECT_EQ(text.y, 20);
    machine.wait(999);
    EXPECT_TRUE(message->isValid());
    machine.wait(1);
    EXPECT_FALSE(message->isValid());
    message->updateMessage("third");
    ASSERT_EQ(layer->numChildren(), 1u);  // only the rectangle
    EXPECT_EQ(layer->child(0).kind(), DisplayKind::Rect);
}

}  // namespace
}  // namespace dz
