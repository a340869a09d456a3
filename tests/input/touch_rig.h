#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "../character/test_rig.h"
#include "anim/anim_layer.h"
#include "anim/anim_timeline.h"
#include "base/animation_ids.h"
#include "base/configuration.h"
#include "base/globals.h"
#include "character/bannerad.h"
#include "character/dezevod.h"
#include "input/orientation.h"
#include "input/touch_gesture.h"

namespace dz {

// Puts the detector into the states of the gestures of several fingers.
struct TouchGestureDetectorProbe {
    static void enter(TouchGestureDetector& detector, GestureState state) {
        detector.state_ = state;
    }
};

using enum GestureState;

}  // namespace dz

namespace dz::test {

// The character on the generated asset set, standing still in his first breathing, with the
// touch gesture detector and the banner module around him.
class TouchTest : public ::testing::Test {
  protected:
    TouchTest() {
        orientation.setCharacter(*dezevod);
        globals.userPrefLang = "en";
        machine.clock.set({2026, 6, 1, 10, 0, 0});
        dezevod->stopAndPlayBreathing();
    }

    // Every test reads the shown animation: without the generated assets there is none, and the
    // tests stop here instead of reading through a null timeline.
    void SetUp() override {
        ASSERT_NE(dezevod->currentTimeline(), nullptr)
            << "no animation shown: are the generated assets at " << generatedAssets() << "?";
    }

    TempDir documents;
    headless::HeadlessPlatform machine{generatedAssets(), documents.path()};
    Configuration configuration{machine.files, machine.console};
    AppGlobals globals;
    CharacterWorld world{machine, configuration, &banners};
    std::shared_ptr<Group>& layer = world.layer;
    OrientationController& orientation = world.orientation;
    std::shared_ptr<Group> prints = newGroup(machine.engine.stage());
    std::shared_ptr<Group> panel = newGroup(machine.engine.stage());
    BannerAds banners{machine.platform(), *panel, globals};
    std::unique_ptr<Dezevod> dezevod = world.newCharacter(80);
    std::unique_ptr<TouchGestureDetector> detector = newTouchGestureDetector(
        machine.platform(), *layer, *prints, *dezevod, nullptr, orientation);

    // A new character in his first breathing, with nothing remembered, and a new detector.
    void renewCharacter() {
        detector.reset();  // it works on the character that goes
        dezevod = world.newCharacter(80);
        orientation.setCharacter(*dezevod);
        dezevod->stopAndPlayBreathing();
        renewDetector({});
    }

    // A new detector in place of the first, with nothing recorded, these steps bound and this
    // background.
    void renewDetector(TouchGestureDetector::CharacterSteps steps,
                       Background* background = nullptr) {
        detector = newTouchGestureDetector(machine.platform(), *layer, *prints, *dezevod,
                                           background, orientation, std::move(steps));
    }

    const std::string& current() const { return dezevod->currentAnimation(); }
    Timeline& timeline() const { return *dezevod->currentTimeline(); }

    // Holds the current animation on its present frame, so that its layers stay put.
    void freeze() { timeline().stop(); }

    // The content rectangle of a layer of the current animation (upright world).
    Rect layerRect(const std::string& name) const {
        Layer* l = timeline().getLayer(name);
        EXPECT_NE(l, nullptr) << name;
        if (!l || !l->getPosition() || !l->getDimension())
            return {};
        Point at = *l->getPosition();
        Size size = *l->getDimension();
        return {timeline().x + at.x, timeline().y + at.y, size.width, size.height};
    }
    Point centreOf(const std::string& name) const {
        Rect r = layerRect(name);
        return {r.left + r.width / 2, r.top + r.height / 2};
    }

    void touch(int id, double x, double y, TouchPhase phase) {
        detector->touch({id, x, y, phase, x, y, machine.engine.now()});
    }
    void down(double x, double y, int id = 1) { touch(id, x, y, TouchPhase::Began); }
    void move(double x, double y, int id = 1) { touch(id, x, y, TouchPhase::Moved); }
    void up(double x, double y, int id = 1) { touch(id, x, y, TouchPhase::Ended); }
    void wait(double ms) { machine.wait(ms); }

    // A finger down at p and up `ms` later without moving.
    void tap(Point p, double ms = 50) {
        down(p.x, p.y);
        wait(ms);
        up(p.x, p.y);
    }
    // A finger down at `from`, moved along the straight line in `steps` moves one frame apart,
    // lifted at `to` unless `lift` is false.
    void swipe(Point from, Point to, int steps, bool lift = true, int id = 1) {
        down(from.x, from.y, id);
        for (int i = 1; i <= steps; ++i) {
            wait(FRAME_PERIOD_MS);
            double k = static_cast<double>(i) / steps;
            move(from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, id);
        }
        if (lift)
            up(to.x, to.y, id);
    }

    // A finger down on the shirt, side to side over it, 10 points a frame, for 1.3 seconds: long
    // enough to be stroking. The finger stays down, back at the point returned.
    Point strokeShirt() {
        Point shirt = centreOf("layer_tshirt");
        down(shirt.x, shirt.y);
        for (int i = 1; i <= 78; ++i) {
            wait(FRAME_PERIOD_MS);
            move(shirt.x + ((i / 3) % 2 == 0 ? 10 : -10) * (i % 3), shirt.y);
        }
        return shirt;
    }

    // He stands still; a finger from the middle of his head straight up by `rise`, in `steps`
    // moves one frame apart, stays down at the point returned.
    Point holdByTheHair(double rise, int steps) {
        freeze();
        Point head = centreOf("layer_head");
        Point top{head.x, head.y - rise};
        swipe(head, top, steps, false);
        return top;
    }

    // Runs frames until `id` becomes the current animation; false after `limitMs`.
    bool waitFor(const std::string& id, double limitMs = 60000) {
        return waitForAnimation(machine, *dezevod, id, limitMs);
    }

    // The animation switches since trace line `from`, as their identifiers.
    std::vector<std::string> switchesSince(std::size_t from) const {
        return animationSwitchesSince(machine.trace, from);
    }
    // The trace's length once the switches made so far are written (at the end of their event).
    std::size_t mark() {
        machine.wait(0);
        return machine.trace.lines.size();
    }
};

}  // namespace dz::test
