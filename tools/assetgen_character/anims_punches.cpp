// Punched, kicked, fighting back and knocked out.
#include "anim_def.h"
#include "base/animation_ids.h"
#include "poses.h"
#include "rig.h"

namespace dz::assetgen {

namespace {

// The shared base of the pained keys below: callers pass it to with() and override only what
// differs, so a change to this face shows in every clip built on it.
Pose hurt() {
    return make([](Pose& p) {
        p.eyes = Eyes::Squeeze;
        p.brows = Brows::Sad;
        p.mouth = Mouth::Grimace;
        p.mouthOpen = 0.6;
    });
}

// Only the bounce depends on f; arms, legs and face are constant. That is why guard(1) can serve
// as a fixed pose for the keys of FIGHT_BACK_START, while FIGHT_BACK_LOOP passes the running
// frame.
Pose guard(double f) {
    // Fists up, bouncing on his toes.
    Pose p = make([](Pose& q) {
        q.aL = q.aR = 120;
        q.eL = q.eR = 95;
        q.armsOverHead = true;
        q.brows = Brows::Angry;
        q.mouth = Mouth::Grimace;
        q.lL = q.lR = 10;
        q.kL = q.kR = 10;
    });
    // Negative y lifts him, and the absolute value keeps y at or below 0, so both halves of the
    // wave give a bounce upward and neither pushes him below his standing height.
    p.y = -2 * std::abs(wave(f, 8));
    return p;
}

}  // namespace

// Appends one entry per clip: id, length in frames, and a function from frame to pose. One-shot
// reactions are mostly keyed, with a first key on frame 1 and a last key on the clip's final
// frame, so changing a length means moving its last key too. The repeating clips compute their
// pose from wave() and phase() instead.
void addPunches(AnimList& out) {
    // Hit from the user's left: on frame 1 the fist lands, on frame 2 his head is knocked to the
    // right and carries on a little further, stars come out, and he comes back upright in small
    // eased steps, swaying once past the middle, never in one snap.
    const Pose knocked = with(hurt(), [](Pose& p) {
        // Used twice: as it stands for the key on frame 2, and as the base of frame 4, which keeps
        // the arms and hair from here and pushes the head slightly further.
        p.headRot = 24;
        p.headDx = 7;
        p.headSx = 0.9;
        p.lean = 10;
        p.x = 4;
        p.aL = 40;
        p.aR = 25;
        p.hairUp = 0.3;
    });
    // The squash of the fist landing comes first, on the frame of the sound: his cheek pushed
    // in, eyes shut, before the head flies.
    const Pose landing = with(hurt(), [](Pose& p) {
        // Kept small against the knocked pose, so that the blow reads as a jump: headRot goes from
        // 5 to 24 and headDx from 2 to 7 between frames 1 and 2, with no frame in between.
        p.headRot = 5;
        p.headDx = 2;
        p.headSx = 0.84;
        p.headScale = 0.97;
        p.lean = 2;
        p.aL = 20;
        p.aR = 15;
    });
    // The head's turn over the keys is 5, 24, 26, 18, 6, -4 and then the plain stand; the negative
    // key is the one sway past the middle. The gaps of two or three frames after the peak are what
    // make the return gradual.
    out.push_back({PUNCH_FACE_FRONT, 14,
                   keyed(Keys{{1, landing},
                              {2, knocked, Ease::Out},
                              {4,
                               with(knocked,
                                    [](Pose& p) {
                                        p.headRot = 26;
                                        p.headDx = 7.5;
                                        p.headSx = 0.95;
                                        p.lean = 10.5;
                                        p.x = 4;
                                        p.eyes = Eyes::Cross;
                                        p.effect = Effect::Stars;
                                        // The phase climbs by hand from key to key, 0.1, 0.35,
                                        // 0.6, 0.8, so the stars run on as a single burst. A key
                                        // moved in time needs its phase moved with it.
                                        p.effectPhase = 0.1;
                                    }),
                               Ease::Out},
                              {6, with(hurt(),
                                       [](Pose& p) {
                                           // From here the keys start from hurt() again and not
                                           // from knocked, so anything left unset, such as hairUp
                                           // and headSx, goes back to the value in hurt(). The
                                           // effect has to be named again in each key for the same
                                           // reason.
                                           p.headRot = 18;
                                           p.headDx = 5;
                                           p.lean = 8;
                                           p.x = 3;
                                           p.aL = 30;
                                           p.eyes = Eyes::Cross;
                                           p.effect = Effect::Stars;
                                           p.effectPhase = 0.35;
                                       })},
                              {9, with(hurt(),
                                       [](Pose& p) {
                                           p.headRot = 6;
                                           p.headDx = 1.5;
                                           p.lean = 3;
                                           p.x = 1;
                                           p.eyes = Eyes::Spiral;
                                           p.mouth = Mouth::Frown;
                                           p.effect = Effect::Stars;
                                           p.effectPhase = 0.6;
                                       })},
                              {11, with(hurt(),
                                        [](Pose& p) {
                                            p.headRot = -4;
                                            p.lean = -2;
                                            p.eyes = Eyes::Spiral;
                                            p.mouth = Mouth::Frown;
                                            p.effect = Effect::Stars;
                                            p.effectPhase = 0.8;
                                        })},
                              {14, with(stand(),
                                        [](Pose& p) {
                                            // Ends on the ordinary stand with only the face still
                                            // sore, so the body is already in place for whatever
                                            // follows.
                                            p.brows = Brows::Sad;
                                            p.mouth = Mouth::Frown;
                                        })}}),
                   standBox(), 1});
    // Punched in the belly, he doubles over around the fist: the head drops forward over his
    // chest, the shoulders come down, the knees give; then he straightens slowly, holding it.
    const Pose doubled = with(hurt(), [](Pose& p) {
        // Not rested here: each key that uses this pose calls rested() on its own finished
        // version, because the bent legs and the squash in sy change where the feet end up.
        p.headDy = 16;
        p.headScale = 1.06;
        p.breath = -1.5;
        p.bodySx = 0.9;
        p.sy = 0.9;
        handsOnBelly(p);
        // Set after handsOnBelly() so that these upper arm angles stand, whatever the helper
        // chose. The later keys that call the helper leave its arms as they are.
        p.aL = p.aR = 25;
        p.mouth = Mouth::O;
        p.mouthOpen = 1;
        p.eyes = Eyes::Wide;
        p.lL = p.lR = 14;
        p.kL = p.kR = 34;
        p.hairUp = 0.4;
    });
    out.push_back({PUNCH_STOMACH_FRONT, 14,
                   keyed(Keys{{1, rested(doubled, Support::Feet)},
                              {3,
                               rested(with(doubled,
                                           [](Pose& p) {
                                               // Two frames after the hit he sinks a little deeper,
                                               // knees from 34 to 40 and head from 16 to 19, before
                                               // he starts to rise. The legs change, so rested()
                                               // must wrap the result again.
                                               p.headDy = 19;
                                               p.kL = p.kR = 40;
                                               p.lL = p.lR = 16;
                                           }),
                                      Support::Feet),
                               Ease::Out},
                              {8, rested(with(hurt(),
                                              [](Pose& p) {
                                                  // About halfway up: headDy falls from 19 to 9 and
                                                  // the knees from 40 to 18, while sy grows from 0.9
                                                  // to 0.95.
                                                  p.headDy = 9;
                                                  p.breath = -0.8;
                                                  p.sy = 0.95;
                                                  handsOnBelly(p);
                                                  p.lL = p.lR = 9;
                                                  p.kL = p.kR = 18;
                                                  p.effect = Effect::Sweat;
                                              }),
                                         Support::Feet)},
                              {14, with(stand(),
                                        [](Pose& p) {
                                            handsOnBelly(p);
                                            p.brows = Brows::Sad;
                                            p.mouth = Mouth::Frown;
                                        })}}),
                   standBox(), 1});
    // The kick lands on the leg on the user's left; he yelps and lifts it.
    out.push_back({KICK_FOOT_FRONT, 12,
                   keyed(Keys{{1, with(hurt(),
                                       [](Pose& p) {
                                           // lL and kL are the struck leg. On this key it is only
                                           // knocked outward, with the knee nearly straight at 10;
                                           // the knee folds to 90 by frame 6, when he pulls the
                                           // foot up.
                                           p.lL = 30;
                                           p.kL = 10;
                                           p.lean = 6;
                                           p.x = 3;
                                           p.aL = 60;
                                           p.aR = 50;
                                           p.mouth = Mouth::O;
                                           p.mouthOpen = 1;
                                           p.eyes = Eyes::Wide;
                                       })},
                              {6, with(hurt(),
                                       [](Pose& p) {
                                           p.lL = 45;
                                           p.kL = 90;
                                           p.y = -6;
                                           p.aL = 20;
                                           p.eL = -60;
                                           p.aR = 70;
                                           p.effect = Effect::Stars;
                                       })},
                              {12, with(hurt(),
                                        [](Pose& p) {
                                            // The raised leg and the arm reaching to it have the
                                            // same angles as in FOOT_HURT_FRONT, so the hopping
                                            // can take over without a jump in those limbs. Change
                                            // both places together.
                                            p.lL = 40;
                                            p.kL = 100;
                                            p.y = -3;
                                            p.aL = 10;
                                            p.eL = -80;
                                            p.aR = 60;
                                        })}}),
                   standBox(), 1});
    // Hopping on one leg, holding the hurt foot.
    out.push_back({FOOT_HURT_FRONT, 12, [](double f) {
                       Pose p = hurt();
                       p.lL = 40;
                       p.kL = 100;
                       p.aL = 10;
                       p.eL = -80;
                       p.aR = 60 + 10 * wave(f, 6);
                       // Height and sideways shift share one 12-frame wave: he is at the top of a
                       // hop, y -8, when x is 2 or -2, and back on the ground as x passes 0. So
                       // successive hops go to opposite sides.
                       p.y = -8 * std::abs(wave(f, 12));
                       p.x = 2 * wave(f, 12);
                       p.tears = true;
                       p.effectPhase = phase(f, 12);
                       // Stays between 0 and 1 as the wave runs from -1 to 1. Its period of 6,
                       // like that of the arm, fits twice into the 12 frames, so the loop closes
                       // cleanly.
                       p.mouthOpen = 0.5 + 0.5 * wave(f, 6);
                       return p;
                   }});
    // He rolls his shoulders and jumps at the glass (the phone buzzes on frame 3).
    out.push_back({FIGHT_BACK_START, 16,
                   keyed(Keys{{1, with(stand(), [](Pose& p) { p.brows = Brows::Angry; })},
                              {3, with(guard(1),
                                       [](Pose& p) {
                                           // The leap at the glass: a bigger head brings him
                                           // nearer and y lifts him. The two equal guard(1) keys
                                           // after it let him settle by frame 8 and then hold
                                           // still until the end.
                                           p.headScale = 1.1;
                                           p.y = -8;
                                           p.mouth = Mouth::O;
                                           p.mouthOpen = 1;
                                       })},
                              {8, guard(1)},
                              {16, guard(1)}})});
    out.push_back({FIGHT_BACK_LOOP, 8,
                   [](double f) {
                       // guard() first puts both arms up at 120 and 95. The jab then overwrites
                       // one side with 150 and 80, so the other arm stays in the guard, and the
                       // sides swap every half cycle.
                       Pose p = guard(f);
                       const bool left = phase(f, 8) < 0.5;
                       // Alternating jabs at the player.
                       (left ? p.aL : p.aR) = 150;
                       (left ? p.eL : p.eR) = 80;
                       (left ? p.fistL : p.fistR) = 1;
                       // Negative lean is toward the user's left, so the body goes with whichever
                       // arm is punching.
                       p.lean = left ? -5 : 5;
                       p.mouthOpen = 0.7;
                       p.effect = Effect::Anger;
                       // A period of 4 runs the anger mark through twice in each 8-frame loop,
                       // once for each jab.
                       p.effectPhase = phase(f, 4);
                       return p;
                   },
                   standBox(), 1});
    // Spun round, he topples over backwards and stays down.
    out.push_back({FIGHT_KO_FRONT, 24,
                   keyed(Keys{{1, with(hurt(),
                                       [](Pose& p) {
                                           p.headRot = 20;
                                           p.lean = 8;
                                           p.eyes = Eyes::Cross;
                                       })},
                              {6, with(hurt(),
                                       [](Pose& p) {
                                           // He is drawn from the side and already tipped by 15
                                           // here, which leads into the lying pose on frame 14.
                                           p.facing = Facing::Side;
                                           p.rot = 15;
                                           p.eyes = Eyes::Spiral;
                                           p.effect = Effect::Stars;
                                           p.aL = 60;
                                           p.aR = -40;
                                       })},
                              {14,
                               with(lying(hurt()),
                                    [](Pose& p) {
                                        // Subtracted from the y that lying() supplies, not
                                        // assigned, so the lift is measured from the lying
                                        // position. The keys go 6 above it, then 4 with a slight
                                        // squash, then 0: a small bounce as he hits the floor.
                                        p.y -= 6;
                                        p.eyes = Eyes::Cross;
                                        p.effect = Effect::Stars;
                                        p.effectPhase = 0.4;
                                    }),
                               Ease::In},
                              {17, with(lying(hurt()),
                                        [](Pose& p) {
                                            p.y -= 4;
                                            p.sy = 0.95;
                                            p.eyes = Eyes::Cross;
                                            p.effect = Effect::Stars;
                                            p.effectPhase = 0.6;
                                        })},
                              {24, with(lying(hurt()), [](Pose& p) {
                                   // Same lying pose, eyes and mouth as FIGHT_KO_LYING_LOOP_FRONT,
                                   // so the loop can follow on from this last key.
                                   p.eyes = Eyes::Cross;
                                   p.mouth = Mouth::Tongue;
                                   p.effect = Effect::Stars;
                                   p.effectPhase = 1;
                               })}})});
    out.push_back({FIGHT_KO_LYING_LOOP_FRONT, 12, [](double f) {
                       Pose p = lying(hurt());
                       p.eyes = Eyes::Cross;
                       p.mouth = Mouth::Tongue;
                       p.mouthOpen = 0.2;
                       p.effect = Effect::Stars;
                       p.effectPhase = phase(f, 12);
                       // Offset so that the breath swings between 0 and 1 instead of going
                       // negative. It shares the 12-frame period of the stars, so both come round
                       // together at the end of the loop.
                       p.breath = 0.5 + 0.5 * wave(f, 12);
                       return p;
                   }});
}

}  // namespace dz::assetgen
