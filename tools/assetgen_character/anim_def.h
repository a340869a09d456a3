#pragma once

#include <functional>
#include <string>
#include <vector>

#include "pose.h"
#include "rig.h"

namespace dz::assetgen {

// The animation's box in points, its pivot and the anchor where his feet stand.
struct Box {
    double w = 100, h = 150;
    double xref = 50, yref = 150;
    double ax = 50, ay = 150;
};

// The usual box: 100 points wide so that his middle is 50 points from the origin in every
// standing animation (placement keeps the origin, so the body does not jump between them).
inline Box standBox(double h = 150) {
    return {100, h, 50, h, 50, h};
}

struct AnimDef {
    std::string value;  // the identifier's value, "anim_..."
    int frames = 1;
    std::function<Pose(double frame)> pose;
    Box box = standBox();
    int hold = 2;  // frames per drawing
};

using AnimList = std::vector<AnimDef>;

// Each file of definitions adds its animations.
void addBreathAndWalk(AnimList& out);
void addIdle(AnimList& out);
void addQuibby(AnimList& out);
void addMood(AnimList& out);
void addPunches(AnimList& out);
void addShapes(AnimList& out);
void addDragAndClean(AnimList& out);
void addFalls(AnimList& out);
void addRoutine(AnimList& out);
void addTricks(AnimList& out);
void addPerformances(AnimList& out);

// A track from keyframes (frames counted from 1).
inline std::function<Pose(double)> keyed(Keys keys) {
    return [k = std::move(keys)](double f) { return k.at(f); };
}

// A track whose every drawing rests on the ground (on the support given): for poses that roll,
// tip or crouch, where placing him by hand would leave him floating or sunk in.
inline std::function<Pose(double)> onGround(std::function<Pose(double)> track,
                                            Support on = Support::Body) {
    return [t = std::move(track), on](double f) { return rested(t(f), on); };
}

}  // namespace dz::assetgen
