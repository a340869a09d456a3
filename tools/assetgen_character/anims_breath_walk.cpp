// Breathing in the three moods, walking and the turn into the walk.
#include "anim_def.h"
#include "base/animation_ids.h"
#include "poses.h"

namespace dz::assetgen {

namespace {

// Equal to the length in frames of the three breathing animations, so one breath fills the loop
// and its end meets its start.
constexpr double kBreathPeriod = 38;  // 1.6 s at 24 fps

// The side walk with the hands clasped behind the back: one step every 6 frames, the feet
// planted on frames 2 and 8 (where the step sounds are).
Pose walkPose(double f, Pose base) {
    // Subtracting 2 puts the widest stride on frame 2: a is 0, the legs are at 22 and -22 and both
    // knees are straight. At frame 5 the legs pass each other with kR at 34, and at frame 8 the
    // stride is mirrored.
    const double a = kTau * (f - 2) / 12.0;
    Pose p = base;
    p.lL = 22 * std::cos(a);
    p.lR = -p.lL;
    // max() cuts off half of the sine, so each knee bends only while its own leg swings and stays
    // straight for the other half of the cycle.
    p.kL = 34 * std::max(0.0, -std::sin(a));
    p.kR = 34 * std::max(0.0, std::sin(a));
    // abs() makes the body bob twice per cycle, once per step: -2 at frames 5 and 11, 0 when the
    // feet are planted. headDy moves the other way to soften it.
    p.y = -2.0 * std::abs(std::sin(a));
    p.headDy = 0.8 * std::abs(std::sin(a));
    p.lean = -4;
    return p;
}

Pose walkBase() {
    return with(sideStand(), [](Pose& p) {
        p.aL = p.aR = -22;
        p.eL = p.eR = -28;
        p.lookX = -0.6;
    });
}

}  // namespace

void addBreathAndWalk(AnimList& out) {
    out.push_back({BREATHE_FRONT, 38, [](double f) {
                       Pose p = breathing(stand(), f, kBreathPeriod);
                       p.lookX = phase(f, kBreathPeriod) > 0.55 && phase(f, kBreathPeriod) < 0.8
                                     ? 0.5
                                     : 0;
                       // The blink lasts 0.07 of 38 frames, about 2.7. Drawings are 2 frames apart
                       // by default, so a much shorter window could fall between two of them and
                       // never show.
                       p.eyes = phase(f, kBreathPeriod) > 0.88 && phase(f, kBreathPeriod) < 0.95
                                    ? Eyes::Closed
                                    : Eyes::Open;
                       return p;
                   }});
    out.push_back({BREATHE_CONCERNED_FRONT, 38, [](double f) {
                       Pose p = breathing(stand(), f, kBreathPeriod);
                       p.brows = Brows::Sad;
                       p.mouth = Mouth::Line;
                       p.lookX = -0.4 + 0.8 * ramp(f, 10, 24);
                       p.lookY = 0.3;
                       p.headRot = -3;
                       p.aL = 20;
                       p.eL = -110;  // a hand rubs the other arm
                       return p;
                   }});
    out.push_back({BREATHE_ANNOYED_FRONT, 38, [](double f) {
                       Pose p = breathing(stand(), f, kBreathPeriod);
                       armsCrossed(p);
                       p.brows = Brows::Angry;
                       p.mouth = Mouth::Frown;
                       p.eyes = Eyes::Half;
                       p.lookX = 0.5;
                       p.headRot = 4;
                       p.effect = Effect::Anger;
                       p.effectPhase = 0.5 + 0.5 * std::sin(kTau * phase(f, kBreathPeriod));
                       // A period of 19 is half the loop, which gives two taps per breath and
                       // still closes cleanly. max() holds the foot at 4 between taps.
                       p.lR = 4 + 10 * std::max(0.0, wave(f, 19));  // a tapping foot
                       return p;
                   }});
    // The box is the default one, spelled out only to reach the last field: a hold of 1 gives
    // every frame of the short stride its own drawing.
    out.push_back({WALK_SIDE, 12, [](double f) { return walkPose(f, walkBase()); }, standBox(), 1});
    // From facing the player to walking toward his left; played backwards to turn back.
    out.push_back({WALK_TURN_ROUND, 12,
                   onGround(keyed(Keys{{1, stand()},
                                       {4, with(stand(),
                                                [](Pose& p) {
                                                    // Eyes and head lead the turn while the body is
                                                    // still the front view; the side view comes in with
                                                    // walkBase() at the next key.
                                                    p.lookX = -1;
                                                    p.headRot = -6;
                                                    p.y = 2;
                                                    p.lL = 2;
                                                    p.kL = 10;
                                                })},
                                       {6, with(walkBase(),
                                                [](Pose& p) {
                                                    // Close to walkPose(1), where the left leg is at
                                                    // about 19 and its knee at 17. Keys 9 and 12 both
                                                    // hold that pose, the first frame of WALK_SIDE, so
                                                    // the walk takes over without a jump.
                                                    p.lL = 10;
                                                    p.kL = 20;
                                                    p.y = 1;
                                                })},
                                       {9, walkPose(1, walkBase())},
                                       {12, walkPose(1, walkBase())}}),
                            Support::Feet)});
}

}  // namespace dz::assetgen
