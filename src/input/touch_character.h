#pragma once

#include <string>
#include <utility>

#include "anim/vectmath.h"
#include "platform/display.h"

namespace dz {

// The character as the touch gesture detector sees him: what it asks him before a gesture may
// start, and the operations a gesture calls. He decides what each call does.
class TouchCharacter {
  public:
    virtual ~TouchCharacter() = default;

    // Tests on the current animation: its rectangle, and one of its layers grown by `border`.
    virtual bool containsPoint(double x, double y) const = 0;
    virtual bool containsPointAt(double x, double y, const std::string& layerName,
                                 double border) = 0;
    // Walking: the second answer tells whether he faces the user's left.
    virtual std::pair<bool, bool> isWalking() const = 0;
    virtual bool isInLoopState() const = 0;
    // The top-left corner of the current animation.
    virtual Point getCurrentPosition() const = 0;
    virtual bool allowForceWalk() const = 0;
    // Whether the current animation is drawn mirrored (horizontal scale below 0).
    virtual bool isMirrored() const = 0;
    virtual bool isPlayReactionAnim() const = 0;
    virtual bool isFallOnScreen() const = 0;
    virtual bool isHangFromScreen() const = 0;
    virtual bool isOffended() const = 0;
    virtual bool isEating() const = 0;
    virtual bool isSleeping() const = 0;
    virtual bool isMakeFat() const = 0;

    virtual void moveTo(double x, double y) = 0;
    virtual void recoverFromLoopState() = 0;
    // A finger holds the inflated character: he stops rising until it lets go.
    virtual void disableMakeFatRaising() = 0;
    virtual void enableMakeFatRaising() = 0;
    // A print left on the glass; he decides when the glass is wiped.
    virtual void addFingerprint(DisplayPtr print) = 0;

    virtual void stopAndPlayBreathing() = 0;
    virtual void stopAndPlayWalk(bool toLeft) = 0;
    virtual void stopAndPlayPunchFace() = 0;
    virtual void stopAndPlayPunchStomach() = 0;
    virtual void stopAndPlayKickFoot(bool leftLeg) = 0;
    virtual void stopAndPlayStrokeBelly() = 0;
    virtual void stopAndPlayStartPressFlat(bool reversed) = 0;
    virtual void stopAndPlayStartStretch(bool reversed) = 0;
    virtual void stopAndPlayStretchLoop() = 0;
    virtual void stopAndPlayPressFlat() = 0;
    virtual void stopAndPlayStretch() = 0;
    virtual void stopAndPlayMakeThin() = 0;
    virtual void stopAndPlayMakeFat() = 0;
    // `clockwise`: the head finger turned clockwise on the screen.
    virtual void stopAndPlayHandstand(bool clockwise) = 0;
    virtual void stopAndPlayRain() = 0;
    virtual void stopAndPlayKiss() = 0;
    virtual void stopAndPlayStartDragFromHair() = 0;
    virtual void stopAndPlayStopDragFromHair() = 0;
    virtual void stopAndPlayThrowDragFromHair(double speed, Vect throwVector) = 0;
    virtual void stopAndPlayStartDragFromShirt(bool toRight) = 0;
    virtual void stopAndPlayStopDragFromShirt() = 0;
    virtual void stopAndPlayThrowDragFromShirt(double speed, Vect throwVector) = 0;
    virtual void stopAndPlayStartFart() = 0;
    virtual void stopAndPlayFart() = 0;
};

}  // namespace dz
