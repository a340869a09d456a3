// Complaints, sadness, crying and whining, and sulking with his back turned.
#include "anim_def.h"
#include "base/animation_ids.h"
#include "poses.h"

namespace dz::assetgen {

namespace {

// Sets the anger effect but no effectPhase, which the moving steps add for themselves at their own
// speed.
Pose angry() {
    return make([](Pose& p) {
        p.brows = Brows::Angry;
        p.mouth = Mouth::Grimace;
        p.effect = Effect::Anger;
    });
}

// The still base for SAD_FRONT, crying and whining. Both of those overwrite parts of it, so a new
// field set here shows up in them unless they reset it.
Pose sad() {
    return make([](Pose& p) {
        p.brows = Brows::Sad;
        p.mouth = Mouth::Frown;
        p.lookY = 0.7;
        p.headRot = -4;
        p.headDy = 2;
        p.lean = 2;
        p.aL = p.aR = 3;
        p.eL = p.eR = -4;
    });
}

// The hands are placed before the face and movement are set, so the values written afterwards win.
// Its periods of 6 and 12 fit the 12 frames of CRY_FRONT, which passes this function directly.
Pose crying(double f) {
    Pose p = sad();
    handsToFace(p);
    p.eyes = Eyes::Squeeze;
    p.mouth = Mouth::Sob;
    p.mouthOpen = 0.5 + 0.5 * wave(f, 6);
    p.tears = true;
    p.effectPhase = phase(f, 12);
    // The absolute value turns one wave into two bobs, so y dips to -1 twice in 6 frames and never
    // goes above 0.
    p.y = -1 * std::abs(wave(f, 6));
    p.headRot = 3 * wave(f, 12);
    return p;
}

// Starts from sad() but takes back its lowered look: headRot and lookY return to 0 and headDy
// changes from 2 to -2, so he lifts his face where crying hides it.
Pose whining(double f) {
    Pose p = sad();
    p.eyes = Eyes::Closed;
    p.mouth = Mouth::Sob;
    p.mouthOpen = 0.7 + 0.3 * wave(f, 6);
    p.tears = true;
    p.effectPhase = phase(f, 12);
    p.headRot = 0;
    p.headDy = -2;
    p.lookY = 0;
    p.aL = p.aR = 15 + 3 * wave(f, 6);
    p.eL = p.eR = 10;
    return p;
}

// Seen from behind, so no face is set. Frame function of OFFENDED_LOOP; sulking(1) is the fixed
// pose where turning away ends and turning back begins.
Pose sulking(double f) {
    Pose p = breathing(backStand(), f, 24);
    armsCrossed(p);
    p.headRot = -3;
    // Cutting the wave off at 0 makes a tap with a rest: lR rises from 4 to 12 in one half of the
    // 12 frames and stays at 4 in the other.
    p.lR = 4 + 8 * std::max(0.0, wave(f, 12));
    return p;
}

}  // namespace

// Appends the mood steps. Most start from angry(), sad() or sulking() and change what they need.
// The ways in and out blend with stand() or end on frame 1 of the loop that follows, so those
// poses must stay in step with the keys here.
void addMood(AnimList& out) {
    // Fists shaken at the player.
    out.push_back({COMPLAIN_FRONT, 30, [](double f) {
                       Pose p = angry();
                       p.aL = 40;
                       p.eL = -95;
                       p.aR = 135 + 12 * wave(f, 6);
                       p.eR = 50;
                       p.mouth = Mouth::Grimace;
                       p.mouthOpen = 0.5 + 0.5 * wave(f, 6);
                       p.lean = 3 * wave(f, 12);
                       p.effectPhase = phase(f, 6);
                       // The moving pose is worked out first and then blended in, so the fists
                       // already shake while they come up. At frame 1 this is purely stand(), and
                       // from frame 5 it is purely the complaint.
                       if (f < 5)
                           p = mix(stand(), p, ramp(f, 1, 5));
                       return p;
                   }});
    out.push_back({COMPLAIN_SCREAM_FRONT, 30, [](double f) {
                       Pose p = angry();
                       p.aL = p.aR = 150 + 10 * wave(f, 4);
                       p.eL = p.eR = -20;
                       p.mouth = Mouth::O;
                       p.mouthOpen = 1;
                       p.eyes = Eyes::Squeeze;
                       p.headScale = 1.05;
                       p.sy = 1.04;
                       // Never above 0, with two hops in each 4-frame wave.
                       p.y = -2 * std::abs(wave(f, 4));
                       p.effectPhase = phase(f, 4);
                       if (f < 4)
                           p = mix(stand(), p, ramp(f, 1, 4));
                       // The counterpart of the blend at the start: from 26 to 30 he returns to
                       // stand(), still shaking as he calms down.
                       if (f > 26)
                           p = mix(p, stand(), ramp(f, 26, 30));
                       return p;
                   }});
    // A stamp of the foot.
    out.push_back({ANGRY_SHORT_FRONT, 20,
                   keyed(Keys{{1, stand()},
                              {5, with(angry(),
                                       [](Pose& p) {
                                           // Called in each key after the first, because every key
                                           // begins again from angry() and would otherwise lose
                                           // the hands on the hips.
                                           handsOnHips(p);
                                           p.lL = 20;
                                           p.kL = 40;
                                           p.y = -3;
                                       })},
                              {8,
                               with(angry(),
                                    [](Pose& p) {
                                        handsOnHips(p);
                                        // The foot comes down: the lL, kL and y of the key before
                                        // are left out here, and sy dips to 0.96. Ease::In makes
                                        // it land with speed.
                                        p.sy = 0.96;
                                        p.mouthOpen = 1;
                                    }),
                               Ease::In},
                              {16, with(angry(), [](Pose& p) { handsOnHips(p); })},
                              {20, with(angry(), [](Pose& p) { handsOnHips(p); })}})});
    // Drawing a finger across his throat, eyes narrowed.
    out.push_back({ANGRY_THREAT_FRONT, 28, [](double f) {
                       Pose p = angry();
                       p.eyes = Eyes::Half;
                       p.mouth = Mouth::Frown;
                       // aR goes from 60 to 90 and eR from 80 to 70 between frames 6 and 16. The
                       // blend from stand() is over by frame 5, so the hand is in place before the
                       // stroke begins.
                       p.aR = 60 + 30 * ramp(f, 6, 16);
                       p.eR = 80 - 10 * ramp(f, 6, 16);
                       p.aL = 40;
                       p.eL = -95;
                       p.headDy = 2;
                       p.lookY = -0.3;
                       if (f < 5)
                           p = mix(stand(), p, ramp(f, 1, 5));
                       return p;
                   }});
    out.push_back({SAD_FRONT, 24, [](double f) { return breathing(sad(), f, 24); }});
    out.push_back({START_CRY_FRONT, 16, [](double f) {
                       // He holds the sad pose until frame 6 and reaches crying(1), the first
                       // frame of CRY_FRONT, at 16.
                       Pose p = mix(sad(), crying(1), ramp(f, 6, 16));
                       // Mouth and tears are set after the blend so that they switch on chosen
                       // frames, the mouth at 8 and the tears after 10.
                       p.mouth = f < 8 ? Mouth::Frown : Mouth::Sob;
                       p.tears = f > 10;
                       p.headDx = f < 8 ? 0.8 * wave(f, 2) : 0;  // a trembling lip
                       return p;
                   }});
    out.push_back({CRY_FRONT, 12, crying});
    out.push_back({START_WHINE_FRONT, 12, [](double f) {
                       Pose p = mix(sad(), whining(1), ramp(f, 1, 12));
                       // The mouth switches at frame 6, midway through the blend, instead of being
                       // left to the mix.
                       p.mouth = f < 6 ? Mouth::Frown : Mouth::Sob;
                       return p;
                   }});
    out.push_back({WHINE_FRONT, 12, whining});
    // Turning his back on the player, and back again.
    out.push_back({OFFENDED_TURN_AROUND1, 14,
                   keyed(Keys{{1, angry()},
                              {5, with(sideStand(),
                                       [](Pose& p) {
                                           p.brows = Brows::Angry;
                                           p.mouth = Mouth::Frown;
                                           p.headRot = -8;
                                       })},
                              {9, with(backStand(), [](Pose& p) { p.headRot = -3; })},
                              {14, sulking(1)}})});
    out.push_back({OFFENDED_LOOP, 24, sulking});
    // From his back he glances over his shoulder and grumbles.
    out.push_back({OFFENDED_COMPLAIN_FRONT, 20, [](double f) {
                       // The first three and last three frames are the plain sulk, so this step
                       // can be put between two rounds of OFFENDED_LOOP. In between, the view cuts
                       // straight to the side without blending.
                       if (f < 4 || f > 17)
                           return sulking(f);
                       Pose p = sideStand();
                       // Needed again because this pose starts afresh from sideStand() and has
                       // nothing from sulking().
                       armsCrossed(p);
                       p.brows = Brows::Angry;
                       p.mouth = Mouth::Grimace;
                       p.mouthOpen = 0.5 + 0.5 * wave(f, 4);
                       p.lookX = 1;
                       p.headRot = 6;
                       p.effect = Effect::Anger;
                       p.effectPhase = phase(f, 4);
                       return p;
                   }});
    out.push_back({OFFENDED_TURN_AROUND2, 14,
                   keyed(Keys{{1, sulking(1)},
                              {6, with(sideStand(),
                                       [](Pose& p) {
                                           // Turning back he is sad where he was angry on the way
                                           // round, and this face carries over to the front view
                                           // at frame 10 before stand() clears it.
                                           p.brows = Brows::Sad;
                                           p.mouth = Mouth::Line;
                                       })},
                              {10, with(stand(),
                                        [](Pose& p) {
                                            p.brows = Brows::Sad;
                                            p.mouth = Mouth::Line;
                                        })},
                              {14, stand()}})});
}

}  // namespace dz::assetgen
