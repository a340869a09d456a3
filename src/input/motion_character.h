#pragma once

#include "base/orientation_records.h"

namespace dz {

// The character as the orientation controller and the shake detector see him: the flags they
// read before they act, the screen states the controller enters and leaves for him, and the
// operations a turn, a tilt or a shake calls. He decides what each call does. He turns with the
// world as any orientation listener does.
class MotionCharacter : public OrientationListener {
  public:
    virtual bool isPlayReactionAnim() const = 0;
    virtual bool isOffended() const = 0;
    virtual bool isAboutToOffended() const = 0;
    virtual bool isEating() const = 0;
    virtual bool isSleeping() const = 0;
    virtual bool isShaking() const = 0;
    virtual bool isFallOnScreen() const = 0;
    virtual bool isHangFromScreen() const = 0;
    virtual bool isFallOnScreenMoving() const = 0;
    virtual bool isPlayingKendama() const = 0;

    // The controller alone says when he lies on the glass or hangs from it.
    virtual void setFallOnScreen(bool on) = 0;
    virtual void setHangFromScreen(bool on) = 0;
    // A new series of flicks starts: the kendama trick of the last one is over.
    virtual void clearPlayingKendama() = 0;

    virtual void stopAndPlayFallDown() = 0;
    virtual void stopAndPlayTumble(bool mirrored) = 0;
    virtual void stopAndPlayFallOnScreen() = 0;
    virtual void stopAndPlayFallOnScreenMoveLeft() = 0;
    virtual void stopAndPlayFallOnScreenMoveRight() = 0;
    virtual void stopAndPlayLeaveAfterFallOnScreen() = 0;
    virtual void stopAndPlayHangFromScreen() = 0;
    virtual void stopAndPlayHangFromScreenMoveLeft() = 0;
    virtual void stopAndPlayHangFromScreenMoveRight() = 0;
    virtual void stopAndPlayLeaveAfterHangFromScreen() = 0;
    virtual void stopAndPlayShaking() = 0;
    virtual void stopAndPlayNausea() = 0;
    virtual void stopAndPlayDizzy() = 0;
};

}  // namespace dz
