/*
 * Turns a keyframed track into the pose for one frame. Keys::at finds the two keys around the
 * frame and works out how far it lies between them, ease bends that share, and mix blends the two
 * poses with the result. The functions keep no state, so frames can be asked for in any order.
 */
#include "pose.h"

#include <cmath>

namespace dz::assetgen {

double ease(Ease e, double t) {
    switch (e) {
        case Ease::Linear:
            return t;
        case Ease::In:
            return t * t;
        case Ease::Out:
            return 1 - (1 - t) * (1 - t);
        case Ease::InOut:
            // The two halves meet at t = 0.5, where both give 0.5.
            return t < 0.5 ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::Hold:
            // Keeps the earlier pose for the whole stretch and jumps on reaching the later key.
            return t < 1 ? 0 : 1;
    }
    return t;
}

Pose mix(const Pose& a, const Pose& b, double t) {
    // Copying the nearer pose brings its facing, face, props and flags along. A new numeric field
    // needs its own line below, or it jumps at halfway instead of blending.
    Pose r = t < 0.5 ? a : b;
    auto m = [t](double u, double v) { return u + (v - u) * t; };
    r.x = m(a.x, b.x);
    r.y = m(a.y, b.y);
    r.rot = m(a.rot, b.rot);
    r.sx = m(a.sx, b.sx);
    r.sy = m(a.sy, b.sy);
    r.lean = m(a.lean, b.lean);
    r.headRot = m(a.headRot, b.headRot);
    r.headDx = m(a.headDx, b.headDx);
    r.headDy = m(a.headDy, b.headDy);
    r.headScale = m(a.headScale, b.headScale);
    r.headSx = m(a.headSx, b.headSx);
    r.bodySx = m(a.bodySx, b.bodySx);
    r.breath = m(a.breath, b.breath);
    r.aL = m(a.aL, b.aL);
    r.eL = m(a.eL, b.eL);
    r.aR = m(a.aR, b.aR);
    r.eR = m(a.eR, b.eR);
    r.armLen = m(a.armLen, b.armLen);
    r.fistL = m(a.fistL, b.fistL);
    r.fistR = m(a.fistR, b.fistR);
    r.lL = m(a.lL, b.lL);
    r.kL = m(a.kL, b.kL);
    r.lR = m(a.lR, b.lR);
    r.kR = m(a.kR, b.kR);
    r.lookX = m(a.lookX, b.lookX);
    r.lookY = m(a.lookY, b.lookY);
    r.mouthOpen = m(a.mouthOpen, b.mouthOpen);
    r.blush = m(a.blush, b.blush);
    r.hairUp = m(a.hairUp, b.hairUp);
    r.sick = m(a.sick, b.sick);
    r.p = m(a.p, b.p);
    r.q = m(a.q, b.q);
    r.effectPhase = m(a.effectPhase, b.effectPhase);
    return r;
}

Pose Keys::at(double frame) const {
    if (keys_.empty())
        return {};
    if (frame <= keys_.front().frame)
        return keys_.front().pose;
    // Relies on keys in ascending frame order: the first key at or past the frame ends the
    // stretch. With keys at 1 and 5, frame 2 gives t = 0.25, which InOut eases to 0.125.
    for (std::size_t i = 1; i < keys_.size(); ++i) {
        const Key& k = keys_[i];
        if (frame <= k.frame) {
            const Key& prev = keys_[i - 1];
            const double span = k.frame - prev.frame;
            const double t = span <= 0 ? 1 : (frame - prev.frame) / span;
            return mix(prev.pose, k.pose, ease(k.ease, t));
        }
    }
    return keys_.back().pose;
}

}  // namespace dz::assetgen
