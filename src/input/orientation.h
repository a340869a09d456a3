#pragma once

#include "anim/vectmath.h"
#include "base/orientation_records.h"
#include "platform/listener_list.h"
#include "platform/subscription.h"

namespace dz {

class Background;
struct Platform;

class OrientationController {
  public:
    OrientationController(Platform& platform, Background* background);
    OrientationController(const OrientationController&) = delete;
    OrientationController& operator=(const OrientationController&) = delete;

    const OrientationRecord portrait;
    const OrientationRecord portraitUpsideDown;
    const OrientationRecord landscapeLeft;
    const OrientationRecord landscapeRight;
    const OrientationRecord faceUp;
    const OrientationRecord faceDown;

    // The current upright orientation; never a face one.
    const OrientationRecord* current;
    double lastChangeTime = 0;
    bool orientationLocked = false;
    // The vine swing's own lock, apart from the dialogs' one; samples turn nothing while
    // either is set.
    bool swingLocked = false;

    // The character reads the controller from his construction on, so he is made after it and
    // handed to it here, before anything turns.
    void setCharacter(OrientationListener& character) { character_ = &character; }

    bool isPortrait() const { return current == &portrait; }
    bool isPortraitUpsideDown() const { return current == &portraitUpsideDown; }
    bool isLandscapeLeft() const { return current == &landscapeLeft; }
    bool isLandscapeRight() const { return current == &landscapeRight; }
    // The screen direction (content axes, y down) of the world's left, and its opposite.
    Vect getMoveLeftDirection() const;
    Vect getMoveRightDirection() const;
    // The world's rotation in degrees from `current` to `target`; 0 for a face orientation.
    double getOrientationDeltaAngle(const OrientationRecord& target) const;

    // Turns the character, the background and every listener to `target` and makes it current.
    void rotateToOrientation(const OrientationRecord& target);

    // Listeners turn after the character and the background, in the order they were added, for
    // as long as the returned handle lives.
    Subscription addOrientationChangedListener(OrientationListener& listener);
    const ListenerList<void(double)>& orientationChangedListener() const { return listeners_; }

    void destroy();

  private:
    Platform& platform_;
    OrientationListener* character_ = nullptr;
    Background* background_;
    ListenerList<void(double)> listeners_;
};

}  // namespace dz
