#pragma once

#include <cmath>
#include <functional>

#include "pose.h"
#include "rig.h"

// Starting poses and small helpers shared by the animation definitions.
namespace dz::assetgen {

inline constexpr double kTau = 6.28318530717958647692;

// Phase 0..1 of frame f in a loop of `period` frames that starts at frame 1.
inline double phase(double f, double period) {
    return std::fmod((f - 1) / period, 1.0);
}
inline double wave(double f, double period, double offset = 0) {
    return std::sin(kTau * (phase(f, period) + offset));
}
inline double clamp01(double t) {
    return t < 0 ? 0 : t > 1 ? 1 : t;
}
// 0 before frame a, 1 after frame b, eased between.
inline double ramp(double f, double a, double b, Ease e = Ease::InOut) {
    return ease(e, clamp01((f - a) / (b - a)));
}

// A copy of `base` changed by `edit`.
inline Pose with(Pose base, const std::function<void(Pose&)>& edit) {
    edit(base);
    return base;
}
inline Pose make(const std::function<void(Pose&)>& edit) {
    return with(Pose{}, edit);
}

inline Pose stand() {
    return Pose{};
}

inline Pose sideStand() {
    return make([](Pose& p) {
        p.facing = Facing::Side;
        p.aL = p.aR = 0;
        p.eL = p.eR = -8;
        p.lL = p.lR = 0;
    });
}

inline Pose backStand() {
    return make([](Pose& p) { p.facing = Facing::Back; });
}

// Breathing on top of any pose: the chest rises and the head follows.
inline Pose breathing(Pose p, double f, double period) {
    const double b = 0.5 - 0.5 * std::cos(kTau * phase(f, period));
    p.breath += b;
    p.headDy -= b * 0.8;
    p.aL += b * 2;
    p.aR += b * 2;
    return p;
}

// Lying on his back on the ground, head toward screen right (use mirror() for the left).
inline Pose lying(Pose p) {
    p.rot = 90;
    p.aL = 20;
    p.aR = 20;
    p.lL = p.lR = 6;
    return rested(p);
}

// Hands at the cheeks / eyes (crying, shock).
inline void handsToFace(Pose& p) {
    p.aL = p.aR = 165;
    p.eL = p.eR = 55;
    p.armsOverHead = true;
}
// Hands on the belly.
inline void handsOnBelly(Pose& p) {
    p.aL = p.aR = 10;
    p.eL = p.eR = -100;
}
// Arms crossed over the chest.
inline void armsCrossed(Pose& p) {
    p.aL = p.aR = 35;
    p.eL = p.eR = -150;
}
// Fists on the hips.
inline void handsOnHips(Pose& p) {
    p.aL = p.aR = 50;
    p.eL = p.eR = -95;
}

}  // namespace dz::assetgen
