/*
 * Checks how an Engine hands touches to the nodes on its stage and how a PushButton uses them. A
 * touch goes to the topmost visible node under it that takes it, or to the engine-wide listener
 * when none does, unless a node holds the finger's focus. Nodes and the global listener write to
 * one shared log, so a single comparison checks both who was asked and in what order. The button
 * fixture builds on the routing fixture, and there an entry in the log means a touch that the
 * button let pass.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/button.h"
#include "platform/engine.h"

namespace dz {
namespace {

TouchEvent touch(int id, double x, double y, TouchPhase phase) {
    TouchEvent e;
    e.id = id;
    e.x = x;
    e.y = y;
    e.phase = phase;
    return e;
}

// Member order matters: the initializer of global uses engine and its callback writes to log, so
// both stand before it and are destroyed after it.
struct TouchRouting : ::testing::Test {
    Engine engine;
    std::vector<std::string> log;
    Subscription global = engine.onTouch([this](const TouchEvent& e) {
        log.push_back("global:" + std::string(touchPhaseName(e.phase)));
        return true;
    });
};

TEST_F(TouchRouting, TopmostNodeThatTakesTheTouchWinsElseGlobal) {
    auto bottom = newRect(engine.stage(), 0, 0, 100, 100);
    auto top = newRect(engine.stage(), 50, 50, 100, 100);
    bool topTakes = false;
    Subscription b = bottom->addTouchListener([&](const TouchEvent&) {
        log.push_back("bottom");
        return true;
    });
    Subscription t = top->addTouchListener([&](const TouchEvent&) {
        log.push_back("top");
        return topTakes;
    });
    engine.dispatchTouch(touch(1, 60, 60, TouchPhase::Began));  // top declines: bottom takes
    topTakes = true;
    engine.dispatchTouch(touch(1, 60, 60, TouchPhase::Moved));
    // No focus was set, so each event is routed by its own position: (10, 10) lies only in bottom,
    // and (200, 200) in neither rectangle.
    engine.dispatchTouch(touch(1, 10, 10, TouchPhase::Moved));
    engine.dispatchTouch(touch(1, 200, 200, TouchPhase::Ended));
    EXPECT_EQ(log, (std::vector<std::string>{"top", "bottom", "top", "bottom", "global:ended"}));
}

TEST_F(TouchRouting, HiddenNodesAreNotHit) {
    auto r = newRect(engine.stage(), 0, 0, 100, 100);
    Subscription s = r->addTouchListener([&](const TouchEvent&) {
        log.push_back("rect");
        return true;
    });
    r->isVisible = false;
    engine.dispatchTouch(touch(1, 10, 10, TouchPhase::Began));
    r->isVisible = true;
    // Zero alpha on a visible node must keep touches away from it just as isVisible does.
    r->alpha = 0;
    engine.dispatchTouch(touch(1, 10, 10, TouchPhase::Ended));
    EXPECT_EQ(log, (std::vector<std::string>{"global:began", "global:ended"}));
}

TEST_F(TouchRouting, FocusKeepsTheFingerUntilItLifts) {
    auto r = newRect(engine.stage(), 0, 0, 10, 10);
    Subscription s = r->addTouchListener([&](const TouchEvent& e) {
        log.push_back("rect:" + std::string(touchPhaseName(e.phase)));
        if (e.phase == TouchPhase::Began)
            engine.setFocus(r, e.id);
        return true;
    });
    engine.dispatchTouch(touch(7, 5, 5, TouchPhase::Began));
    // (300, 300) is far outside the 10 by 10 rectangle, so only the focus set at Began can bring
    // the move and the lift there.
    engine.dispatchTouch(touch(7, 300, 300, TouchPhase::Moved));
    engine.dispatchTouch(touch(7, 300, 300, TouchPhase::Ended));
    engine.dispatchTouch(touch(7, 300, 300, TouchPhase::Began));  // focus ended with the finger
    EXPECT_EQ(log,
              (std::vector<std::string>{"rect:began", "rect:moved", "rect:ended", "global:began"}));
}

TEST_F(TouchRouting, WithoutMultitouchOnlyTheFirstFingerIsDelivered) {
    engine.dispatchTouch(touch(1, 0, 0, TouchPhase::Began));
    engine.dispatchTouch(touch(2, 0, 0, TouchPhase::Began));
    engine.dispatchTouch(touch(1, 0, 0, TouchPhase::Ended));
    engine.dispatchTouch(
        touch(2, 0, 0, TouchPhase::Moved));  // began while another owned the screen
    // Finger 2 got nothing even after finger 1 lifted; with multitouch on, fingers 3 and 4 are
    // both delivered while down together.
    engine.setMultitouch(true);
    engine.dispatchTouch(touch(3, 0, 0, TouchPhase::Began));
    engine.dispatchTouch(touch(4, 0, 0, TouchPhase::Began));
    EXPECT_EQ(log, (std::vector<std::string>{"global:began", "global:ended", "global:began",
                                             "global:began"}));
}

struct ButtonTest : TouchRouting {
    int released = 0;
    std::shared_ptr<PushButton> button;
    void SetUp() override {
        auto normal = std::make_shared<Picture>("n.png", Size{40, 20});
        auto pressed = std::make_shared<Picture>("p.png", Size{40, 20});
        button = std::make_shared<PushButton>(engine, normal, pressed, [this] { ++released; });
        button->setPosition(100, 100);  // spans 80..120 x 90..110
        engine.stage().insert(button);
    }
};

TEST_F(ButtonTest, ReleaseInsideCallsTheHandler) {
    engine.dispatchTouch(touch(1, 85, 95, TouchPhase::Began));
    EXPECT_TRUE(button->isPressed());
    // The lift is at another point than the press but still within 80..120 x 90..110, which is all
    // the handler needs.
    engine.dispatchTouch(touch(1, 118, 108, TouchPhase::Ended));
    EXPECT_EQ(released, 1);
    EXPECT_FALSE(button->isPressed());
}

TEST_F(ButtonTest, SlidingOutReleasesThePressAndLiftingOutsideDoesNothing) {
    engine.dispatchTouch(touch(1, 100, 100, TouchPhase::Began));
    engine.dispatchTouch(touch(1, 200, 100, TouchPhase::Moved));
    EXPECT_FALSE(button->isPressed());
    engine.dispatchTouch(touch(1, 200, 100, TouchPhase::Ended));
    EXPECT_EQ(released, 0);
    EXPECT_TRUE(log.empty());  // the button kept the finger's focus throughout
    // A cancel at the button's centre ends the press without a call, so being inside is not
    // enough: the phase must be Ended.
    engine.dispatchTouch(touch(2, 100, 100, TouchPhase::Began));
    engine.dispatchTouch(touch(2, 100, 100, TouchPhase::Cancelled));
    EXPECT_EQ(released, 0);
}

// A finger that slides over a button on its way (a stretch reaching the panel) stays with the
// world: the button neither shows pressed nor swallows the finger's moves and its lift.
TEST_F(ButtonTest, TouchBeganElsewhereDoesNotPressItAndPassesOn) {
    engine.dispatchTouch(touch(1, 10, 10, TouchPhase::Began));
    // The move and the lift are both on the button's centre; only the place where the finger began
    // differs from a press that counts.
    engine.dispatchTouch(touch(1, 100, 100, TouchPhase::Moved));
    EXPECT_FALSE(button->isPressed());
    engine.dispatchTouch(touch(1, 100, 100, TouchPhase::Ended));
    EXPECT_EQ(released, 0);
    EXPECT_EQ(log, (std::vector<std::string>{"global:began", "global:moved", "global:ended"}));
}

}  // namespace
}  // namespace dz
