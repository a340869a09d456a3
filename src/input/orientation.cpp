#include "input/orientation.h"

#include <algorithm>
#include <cmath>

#include "base/globals.h"
#include "platform/platform.h"
#include "scenery/background.h"

namespace dz {

namespace {

OrientationRecord upright(std::string name, std::string type, double x, double y, double rot,
                          OrientationBounds bounds) {
    return {std::move(name), std::move(type), x, y, 0, rot, bounds};
}

}  // namespace

OrientationController::OrientationController(Platform& platform, Background* background)
    : portrait(
          upright("portrait", "portrait", 0, -1, 0, {'x', 0, WORLD_WIDTH, 'y', 0, WORLD_HEIGHT})),
      portraitUpsideDown(upright("portraitUpsideDown", "portrait", 0, 1, 180,
                                 {'x', WORLD_WIDTH, 0, 'y', WORLD_HEIGHT, 0})),
      landscapeLeft(upright("landscapeLeft", "landscape", -1, 0, 90,
                            {'y', 0, WORLD_HEIGHT, 'x', WORLD_WIDTH, 0})),
      landscapeRight(upright("landscapeRight", "landscape", 1, 0, -90,
                             {'y', WORLD_HEIGHT, 0, 'x', 0, WORLD_WIDTH})),
      faceUp{"faceUp", "face", 0, 0, -1, 0, {}},
      faceDown{"faceDown", "face", 0, 0, 1, 0, {}},
      current(&portrait),
      platform_(platform),
      background_(background) {}

Vect OrientationController::getMoveLeftDirection() const {
    // The gravity vector of the neighbouring orientation, read in content axes.
    const OrientationRecord* left = &portraitUpsideDown;
    if (isPortrait())
        left = &landscapeLeft;
    else if (isLandscapeLeft())
        left = &portrait;
    else if (isPortraitUpsideDown())
        left = &landscapeRight;
    return left->vector();
}

Vect OrientationController::getMoveRightDirection() const {
    Vect left = getMoveLeftDirection();
    Vect right{-left.x, -left.y};
    if (left.z)
        right.z = -*left.z;
    return right;
}

double OrientationController::getOrientationDeltaAngle(const OrientationRecord& target) const {
    if (!target.upright())
        return 0;
    const OrientationRecord& from = *current;
    double dot = target.x * from.x + target.y * from.y + target.z * from.z;
    double angle = std::acos(std::clamp(dot, -1.0, 1.0)) * 180.0 / M_PI;
    double crossZ = target.x * from.y - target.y * from.x;
    if (crossZ != 0)
        angle *= crossZ;
    // The vectors are axis-aligned: the result is a whole quarter turn.
    return std::round(angle);
}

void OrientationController::rotateToOrientation(const OrientationRecord& target) {
    if (!target.upright())
        return;
    double angle = getOrientationDeltaAngle(target);
    if (angle == 0)
        return;
    lastChangeTime = platform_.engine.now();
    if (character_)
        character_->rotate(angle);
    if (background_)
        background_->rotate(angle);
    listeners_.dispatch(angle);
    current = &target;
}

Subscription OrientationController::addOrientationChangedListener(OrientationListener& listener) {
    return listeners_.add([&listener](double degrees) { listener.rotate(degrees); });
}

void OrientationController::destroy() {
    character_ = nullptr;
    background_ = nullptr;
    listeners_.clear();
}

}  // namespace dz
