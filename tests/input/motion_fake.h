/*
 * Gives the motion tests a character without animation or timing. State flows both ways: tests set
 * flags that the queries return, and the controller changes some of them through the setters and
 * the shaking, nausea and dizzy calls. Turns and calls go to separate lists, so the order of a
 * turn relative to a call is not kept. Assigning a fresh value clears flags and lists in one step.
 */
#pragma once

#include <string>
#include <vector>

#include "input/motion_character.h"

namespace dz::test {

// A character that does what it is told and records it: the flags are set by the test, the
// calls are kept by name. Shaking sets `isShaking` as the real one does unless he sulks, eats or
// sleeps; nausea and dizziness clear it.
struct FakeMotionCharacter : MotionCharacter {
    // No method here changes `fallOnScreenMoving`, not even the slide calls, so a test of a slide
    // in progress sets it by hand.
    bool reacting = false, offended = false, aboutToOffended = false, eating = false,
         sleeping = false, shaking = false, fallOnScreen = false, hangFromScreen = false,
         fallOnScreenMoving = false, playingKendama = false;
    std::vector<std::string> calls;
    std::vector<double> turns;

    void rotate(double degrees) override { turns.push_back(degrees); }
    bool isPlayReactionAnim() const override { return reacting; }
    bool isOffended() const override { return offended; }
    bool isAboutToOffended() const override { return aboutToOffended; }
    bool isEating() const override { return eating; }
    bool isSleeping() const override { return sleeping; }
    bool isShaking() const override { return shaking; }
    bool isFallOnScreen() const override { return fallOnScreen; }
    bool isHangFromScreen() const override { return hangFromScreen; }
    bool isFallOnScreenMoving() const override { return fallOnScreenMoving; }
    bool isPlayingKendama() const override { return playingKendama; }
    // Leaves no entry in `calls`, unlike `clearPlayingKendama`, so expected call lists omit it and
    // tests check the flag itself.
    void setFallOnScreen(bool on) override { fallOnScreen = on; }
    void setHangFromScreen(bool on) override { hangFromScreen = on; }
    void clearPlayingKendama() override {
        playingKendama = false;
        calls.push_back("clearPlayingKendama");
    }

    void stopAndPlayFallDown() override { calls.push_back("fallDown"); }
    void stopAndPlayTumble(bool mirrored) override {
        // The direction is part of the name, so one string comparison checks both the call and its
        // side.
        calls.push_back(mirrored ? "tumble mirrored" : "tumble");
    }
    void stopAndPlayFallOnScreen() override { calls.push_back("fallOnScreen"); }
    void stopAndPlayFallOnScreenMoveLeft() override { calls.push_back("fallOnScreenMoveLeft"); }
    void stopAndPlayFallOnScreenMoveRight() override { calls.push_back("fallOnScreenMoveRight"); }
    void stopAndPlayLeaveAfterFallOnScreen() override { calls.push_back("leaveFallOnScreen"); }
    void stopAndPlayHangFromScreen() override { calls.push_back("hangFromScreen"); }
    void stopAndPlayHangFromScreenMoveLeft() override { calls.push_back("hangMoveLeft"); }
    void stopAndPlayHangFromScreenMoveRight() override { calls.push_back("hangMoveRight"); }
    void stopAndPlayLeaveAfterHangFromScreen() override { calls.push_back("leaveHang"); }
    void stopAndPlayShaking() override {
        calls.push_back("shaking");
        // The call is recorded even when refused: while he eats, `calls` gains "shaking" but
        // `isShaking()` answers false.
        shaking = !offended && !eating && !sleeping;
    }
    void stopAndPlayNausea() override {
        calls.push_back("nausea");
        shaking = false;
    }
    void stopAndPlayDizzy() override {
        calls.push_back("dizzy");
        shaking = false;
    }
};

}  // namespace dz::test
