// Falls and tumbles, lying on the glass, hanging from the edge, and being shaken.
#include "anim_def.h"
#include "base/animation_ids.h"
#include "poses.h"
#include "rig.h"

namespace dz::assetgen {

namespace {

// Pose for being in the air, reused by the drop, the fall onto the glass and the start of hanging.
// It leaves y alone, so the steps that move him down set it themselves. aL and aR take the same
// wave with opposite signs: a wave of 1 gives 170 and 130, a wave of -1 gives 130 and 170. The
// periods of 4 and 6 frames meet again after 12, the length of START_FALL_FRONT.
Pose falling(double f) {
    // The lambda captures nothing, so it can hold just the values that stay the same throughout;
    // whatever depends on f is set on the result afterwards.
    Pose p = make([](Pose& q) {
        q.eyes = Eyes::Wide;
        q.brows = Brows::Raised;
        q.mouth = Mouth::O;
        q.mouthOpen = 1;
        q.hairUp = 0.5;
        q.armLen = 2;  // flailing above his head
    });
    p.aL = 150 + 20 * wave(f, 4);
    p.aR = 150 - 20 * wave(f, 4);
    p.eL = p.eR = 30;
    p.lL = 20 + 10 * wave(f, 6);
    p.lR = 20 - 10 * wave(f, 6);
    p.kL = p.kR = 30;
    return p;
}

// Used in two ways: FALL_ON_SCREEN_LOOP_FRONT passes it as the frame function for its 24 frames,
// while the neighbouring glass steps call onGlass(1) for one fixed pose to blend with or adjust. A
// change here therefore also moves the ends of those steps.
Pose onGlass(double f) {
    // Spread out against the glass, closer to the player than usual.
    Pose p = make([](Pose& q) {
        q.sx = q.sy = 1.3;
        q.y = -30;
        q.aL = q.aR = 115;
        q.eL = q.eR = 10;
        q.lL = q.lR = 25;
        q.headSx = 1.12;
        q.eyes = Eyes::Squeeze;
        q.mouth = Mouth::Grimace;
        q.mouthOpen = 0.3;
        q.armsOverHead = true;
    });
    // The commas tie all three assignments to the one if. In the first half of the 24 frames the
    // squeezed eyes from above stay; in the second half he looks about, sadly. Splitting this into
    // statements without braces would make the last two run on every frame.
    if (phase(f, 24) > 0.5)
        p.eyes = Eyes::Open, p.lookX = wave(f, 24), p.brows = Brows::Sad;
    return p;
}

// Base of the hanging steps: one loop uses it as it is, handOverHand and HANG_DOWN_LOOP2 build on
// it, and the transitions call it with frame 1. Its waves and effectPhase share a period of 24,
// the length of HANG_DOWN_FALL_LOOP, so that loop runs back into its own start.
Pose hanging(double f) {
    // Holding the top edge with both hands, feet dangling over the ground far below.
    Pose p = make([](Pose& q) {
        q.aL = q.aR = 170;
        q.eL = q.eR = 0;
        q.armLen = 2;  // arms up behind his head, so his face stays in view
        q.eyes = Eyes::Wide;
        q.brows = Brows::Sad;
        q.mouth = Mouth::Grimace;
        q.lookY = 1;
        q.mouthOpen = 0.2;
    });
    // lL and lR add up to 12 on every frame: a wave of 1 gives 12 and 0, a wave of -1 gives 0 and
    // 12. Neither drops below 0 because the offset equals the amplitude.
    p.lL = 6 + 6 * wave(f, 24);
    p.lR = 6 - 6 * wave(f, 24);
    p.kL = 10;
    p.kR = 10;
    p.rot = 2 * wave(f, 24);
    p.effect = Effect::Sweat;
    p.effectPhase = phase(f, 24);
    return p;
}

// Takes the whole hanging pose and overwrites what the climb moves. The face, kL, kR and the sweat
// effect carry over, so changing them in hanging changes them here too.
Pose handOverHand(double f) {
    // Reaching toward the user's left, one hand after the other.
    Pose p = hanging(f);
    // One angle covers the 16-frame cycle, and x, rot and the values below all derive from its
    // sine, so they cannot drift out of step with each other.
    const double a = kTau * phase(f, 16);
    p.x = -6 + 3 * std::sin(a);
    // Cutting the sine off at 0 lets aL move in the positive half of the cycle and aR in the
    // negative half, while the other holds still. At a sine of 0 they are 160 and 172, at 1 they
    // are 172 and 172, at -1 they are 160 and 158.
    p.aL = 160 + 12 * std::max(0.0, std::sin(a));
    p.aR = 172 - 14 * std::max(0.0, -std::sin(a));
    p.rot = -3 * std::sin(a);
    p.lookX = -0.8;
    p.lookY = 0.2;
    p.lL = 10 + 10 * std::sin(a);
    p.lR = 10 - 10 * std::sin(a);
    return p;
}

// Frame function of DIZZY3_LOOP_FRONT, and dizzy(1) is the fixed end that the transitions to and
// from nausea blend with. The 8-frame waves fit twice into the 16-frame ones, so the 16-frame loop
// closes.
Pose dizzy(double f) {
    Pose p = stand();
    p.eyes = Eyes::Spiral;
    p.effectPhase = phase(f, 16);
    p.mouth = Mouth::Frown;
    p.brows = Brows::Sad;
    p.rot = 6 * wave(f, 16);
    // Equal and opposite to rot, so the head always works against the sway; change both amplitudes
    // together to keep that balance.
    p.headRot = -6 * wave(f, 16);
    p.aL = 30 + 10 * wave(f, 8);
    p.aR = 30 - 10 * wave(f, 8);
    p.lL = p.lR = 8;
    p.effect = Effect::Stars;
    return p;
}

// Apart from rot, which has a period of 16 like NAUSEA_FRONT, this pose is constant. Three
// transitions blend with sick(1), so its values are their shared start or end.
Pose sick(double f) {
    Pose p = stand();
    p.sick = 1;
    p.mouth = Mouth::Puff;
    p.eyes = Eyes::Half;
    p.brows = Brows::Sad;
    p.aR = 150;
    p.eR = 85;
    p.armsOverHead = true;
    p.aL = 10;
    p.eL = -100;
    p.rot = 3 * wave(f, 16);
    p.headDy = 2;
    return p;
}

// Shared by all the HANG_DOWN steps, so a pose keeps its place when one of them follows another.
// Giving one step its own box could make him jump at the join.
const Box kHangBox{320, 170, 160, 0, 160, 140};
// Both drop steps use this box because the second carries on from the y where the first stops.
const Box kDropBox{100, 300, 50, 300, 50, 300};

}  // namespace

// Appends one entry per step: the animation id, the number of frames, a function from frame to
// pose, and where needed a box and further settings. Frames count from 1, which is why the ramps
// begin at 1 and often end at the frame count. Steps that play in sequence meet through equal
// values or through a shared pose taken at frame 1, so an edit to one end needs the same edit at
// its neighbour. Calling this twice on one list would add the entries twice.
void addFalls(AnimList& out) {
    // From the top of the world down (the game puts this box at the top edge).
    out.push_back({START_FALL_FRONT, 12,
                   [](double f) {
                       Pose p = falling(f);
                       // With the ramp going from 0 to 1, y runs from -168 to -68, gathering
                       // speed. FALL_FRONT starts at -68, so the two numbers have to change
                       // together.
                       p.y = -168 + 100 * ramp(f, 1, 12, Ease::In);
                       return p;
                   },
                   kDropBox});
    // On down to the ground, splat, and he lies there.
    out.push_back({FALL_FRONT, 20,
                   [](double f) {
                       // Frames 1 to 3 finish the drop and are returned as they are, since y is
                       // set by hand. From frame 4, where this ramp would bring y to 0, the lying
                       // pose takes over.
                       if (f < 4) {
                           Pose p = falling(f);
                           p.y = -68 + 68 * ramp(f, 1, 4, Ease::In);
                           p.sy = 1.08;
                           return p;
                       }
                       Pose p = lying(stand());
                       // Crossed eyes at the impact turn to spirals at frame 12, which is also how
                       // STAND_UP_FRONT begins.
                       p.eyes = f < 12 ? Eyes::Cross : Eyes::Spiral;
                       p.mouth = Mouth::Grimace;
                       p.effect = Effect::Stars;
                       p.effectPhase = phase(f, 16);
                       // The impact: sy is 1.08 during the drop, 0.8 on frames 4 to 6, then 1 for
                       // the rest of the step.
                       p.sy = f < 7 ? 0.8 : 1;
                       p.aL = p.aR = 60;
                       p.lL = p.lR = 20;
                       return rested(p);
                   },
                   kDropBox});
    // Getting up from lying on his back: he sits up, draws his feet in under him, pushes up
    // from a crouch, wobbles, and dusts off his shirt, cross.
    out.push_back({STAND_UP_FRONT, 26, [](double f) {
                       // Repeats the eyes, aL, aR, lL and lR that FALL_FRONT ends with, so that
                       // getting up starts from the way he was left lying.
                       Pose lyingDown = with(lying(stand()), [](Pose& p) {
                           p.eyes = Eyes::Spiral;
                           p.aL = p.aR = 60;
                           p.lL = p.lR = 20;
                       });
                       // Sitting: the legs still along the ground, the upper body upright.
                       Pose sitting = with(lying(stand()), [](Pose& p) {
                           p.lean = -90;
                           p.aL = 30;
                           p.aR = 20;
                           p.lL = p.lR = 8;
                           p.kL = p.kR = 20;
                           p.eyes = Eyes::Half;
                           p.brows = Brows::Sad;
                       });
                       // Crouching on his feet, hands on his knees.
                       Pose crouch = with(stand(), [](Pose& p) {
                           // Built on stand() where the two poses before it are built on lying(),
                           // so the blend from sitting to here is what brings him onto his feet.
                           // The lean of 0 takes back the -90 of the sitting pose.
                           p.lL = p.lR = 40;
                           p.kL = p.kR = 85;
                           p.lean = 0;
                           p.aL = p.aR = 30;
                           p.eL = p.eR = -20;
                           p.eyes = Eyes::Half;
                           p.brows = Brows::Sad;
                       });
                       Pose p;
                       // Each ramp starts on the frame where the one before it ends (9, 15), and
                       // each blend starts from the pose the last one reached. At frame 9, for
                       // example, the first blend would arrive at sitting and the second has not
                       // yet left it, so there is no jump. Move a limit and its partner together.
                       if (f < 3)
                           p = lyingDown;
                       else if (f < 9)
                           p = mix(lyingDown, sitting, ramp(f, 3, 9));
                       else if (f < 15)
                           p = mix(sitting, crouch, ramp(f, 9, 15));
                       else if (f < 19)
                           p = mix(crouch, with(stand(), [](Pose& q) { q.brows = Brows::Sad; }),
                                   ramp(f, 15, 19));
                       else {
                           p = with(stand(), [](Pose& q) {
                               q.brows = Brows::Angry;
                               q.mouth = Mouth::Frown;
                           });
                           p.aL = p.aR = 30;
                           // eL and eR share the centre of -60 and move in opposite directions: a
                           // wave of 1 gives -40 and -80.
                           p.eL = -60 + 20 * wave(f, 4);  // dusting off the shirt
                           p.eR = -60 - 20 * wave(f, 4);
                           // Tilted on frames 19 and 20, then straight.
                           p.rot = f < 21 ? 3 : 0;
                       }
                       return rested(p);
                   }});
    // The ground turned under him: he topples over, rolls and gets up.
    out.push_back({TUMBLE_90_DEGREE_FRONT, 28,
                   onGround(keyed(Keys{{1, with(stand(),
                                                [](Pose& p) {
                                                    p.eyes = Eyes::Wide;
                                                    p.mouth = Mouth::O;
                                                    p.aL = p.aR = 90;
                                                })},
                                       {8,
                                        with(stand(),
                                             [](Pose& p) {
                                                 // Rotation goes past the horizontal to -95 by frame
                                                 // 8, comes back to -80 at 12 and to -30 at 20, and
                                                 // the last key leaves it as stand() has it. y
                                                 // follows the same course with 30, 26 and 6, so the
                                                 // two should be edited as a pair.
                                                 p.rot = -95;
                                                 p.y = 30;
                                                 p.x = -10;
                                                 p.eyes = Eyes::Squeeze;
                                                 p.mouth = Mouth::Grimace;
                                                 p.aL = p.aR = 120;
                                             }),
                                        Ease::In},
                                       {12, with(stand(),
                                                 [](Pose& p) {
                                                     p.rot = -80;
                                                     p.y = 26;
                                                     p.x = -10;
                                                     p.eyes = Eyes::Cross;
                                                     p.mouth = Mouth::Grimace;
                                                     p.effect = Effect::Stars;
                                                 })},
                                       {20, with(stand(),
                                                 [](Pose& p) {
                                                     p.rot = -30;
                                                     p.y = 6;
                                                     p.eyes = Eyes::Spiral;
                                                     p.kL = p.kR = 40;
                                                     p.effect = Effect::Stars;
                                                     // A phase of its own makes the stars differ from
                                                     // those in the key at frame 12, which sets none.
                                                     p.effectPhase = 0.6;
                                                 })},
                                       {28, with(stand(), [](Pose& p) {
                                            // The same cross face that STAND_UP_FRONT ends with.
                                            p.brows = Brows::Angry;
                                            p.mouth = Mouth::Frown;
                                        })}}))});
    out.push_back({FALL_ON_SCREEN_START_FRONT, 14, [](double f) {
                       // Blends the flailing into the fixed glass pose, speeding up toward the
                       // impact at frame 10.
                       Pose p = mix(falling(f), onGlass(1), ramp(f, 1, 10, Ease::In));
                       // From the impact on, the blend is dropped for the glass pose with headSx
                       // raised from 1.12 to 1.25 and sy lowered from 1.3 to 1.25. Those
                       // differences last to the end of the step, and the commas keep them under
                       // the if.
                       if (f >= 10)
                           p = onGlass(1), p.headSx = 1.25, p.sy = 1.25;
                       return p;
                   }});
    out.push_back({FALL_ON_SCREEN_LOOP_FRONT, 24, onGlass});
    out.push_back({FALL_ON_SCREEN_MOVE_FRONT, 8, [](double f) {
                       Pose p = onGlass(1);
                       p.rot = -6;
                       p.eyes = Eyes::Wide;
                       p.mouth = Mouth::O;
                       // aL and aR are moved 10 to either side of the 115 in onGlass and then
                       // swing by 5, giving 100 to 110 and 120 to 130. One wave fills the 8
                       // frames.
                       p.aL = 105 + 5 * wave(f, 8);
                       p.aR = 125 - 5 * wave(f, 8);
                       return p;
                   }});
    out.push_back({FALL_ON_SCREEN_STILL_FRONT, 8, [](double f) {
                       Pose p = onGlass(1);
                       p.eyes = Eyes::Spiral;
                       p.effectPhase = phase(f, 8);
                       return p;
                   }});
    // He peels himself off the glass and drops to the ground.
    out.push_back({FALL_ON_SCREEN_END_FRONT, 20,
                   keyed(Keys{{1, onGlass(1)},
                              {6, with(onGlass(1),
                                       [](Pose& p) {
                                           // Starting from onGlass(1) keeps its y of -30 while sx
                                           // and sy shrink from 1.3 to 1.15. The next key starts
                                           // from stand() and so gives up that y, which is the
                                           // drop to the ground.
                                           p.sx = p.sy = 1.15;
                                           p.eyes = Eyes::Wide;
                                           p.mouth = Mouth::O;
                                       })},
                              {11,
                               with(stand(),
                                    [](Pose& p) {
                                        p.sy = 0.85;
                                        p.sx = 1.1;
                                        p.eyes = Eyes::Squeeze;
                                    }),
                               Ease::In},
                              {20, with(stand(), [](Pose& p) { p.brows = Brows::Sad; })}})});
    // Hanging: the game puts these boxes at the user's top-left corner of the world.
    out.push_back({HANG_DOWN_FALL, 18,
                   [](double f) {
                       Pose p = hanging(f);
                       if (f < 5) {
                           // Replaces the hanging pose altogether for frames 1 to 4, while y rises
                           // from -90 toward 0. At frame 5, where the ramp ends, he has hold of
                           // the edge.
                           p = falling(f);
                           p.y = -90 * (1 - ramp(f, 1, 5, Ease::In));
                           return p;
                       }
                       // A swing that dies out. The cosine makes one and a half turns over the 13
                       // frames from 5 to 18, starting at its peak so that he swings out by 14 as
                       // he catches hold. The second factor fades from 1 to 0, so the swing is
                       // gone at frame 18. This replaces the gentle sway from hanging().
                       p.rot = 14 * std::cos((f - 5) / 13 * 3 * 3.14159) * (1 - ramp(f, 5, 18));
                       p.sy = f < 7 ? 1.08 : 1;
                       return p;
                   },
                   kHangBox});
    out.push_back({HANG_DOWN_FALL_LOOP, 24, hanging, kHangBox});
    out.push_back({HANG_DOWN_LOOP2, 20,
                   [](double f) {
                       Pose p = hanging(f);
                       p.eyes = Eyes::Squeeze;
                       p.brows = Brows::Angry;
                       // Runs between 0.2 and 1, so the shouting mouth never quite closes.
                       p.mouthOpen = 0.6 + 0.4 * wave(f, 4);
                       p.lL = 20 * wave(f, 6);
                       p.lR = -20 * wave(f, 6);
                       p.kL = p.kR = 30;
                       p.effect = Effect::Anger;
                       p.effectPhase = phase(f, 4);
                       return p;
                   },
                   kHangBox});
    // Both ends are fixed at frame 1, so this finishes on the first frame of
    // HANG_DOWN_WALK_PART1_LOOP. Passing f instead would blend two moving poses and miss that
    // match. HANG_DOWN_WALK_PART2 is the same blend in reverse.
    out.push_back({HANG_DOWN_WALK_PART1, 12,
                   [](double f) { return mix(hanging(1), handOverHand(1), ramp(f, 1, 12)); },
                   kHangBox});
    out.push_back({HANG_DOWN_WALK_PART1_LOOP, 16, handOverHand, kHangBox});
    out.push_back({HANG_DOWN_WALK_PART2, 12,
                   [](double f) { return mix(handOverHand(1), hanging(1), ramp(f, 1, 12)); },
                   kHangBox});
    // Shaken about: arms flung out, wobbling.
    out.push_back({DIZZY_FRONT, 10,
                   onGround(
                       [](double f) {
                           Pose p = stand();
                           p.eyes = Eyes::Wide;
                           p.mouth = Mouth::O;
                           p.mouthOpen = 0.8;
                           p.brows = Brows::Raised;
                           // The 5-frame waves fit twice into the step's 10 frames and the
                           // 10-frame ones once, so it can repeat without a jump. aL and aR each
                           // range from 60 to 140, in opposition.
                           p.aL = 100 + 40 * wave(f, 5);
                           p.aR = 100 - 40 * wave(f, 5);
                           p.eL = p.eR = 20;
                           p.rot = 8 * wave(f, 10);
                           p.headRot = -10 * wave(f, 10);
                           p.hairUp = 0.3 + 0.3 * wave(f, 5);
                           return p;
                       },
                       Support::Feet),
                   standBox(), 1});
    out.push_back({NAUSEA_FRONT, 16, sick});
    out.push_back({TRANSITION_NAUSEA_BREATH, 12, [](double f) {
                       Pose p = mix(sick(1), dizzy(1), ramp(f, 1, 12));
                       // Overrides the blended value: it falls from 1 to 0.4, and
                       // DIZZY_BREATH_FRONT takes it from 0.4 down to 0. The two factors must stay
                       // in agreement.
                       p.sick = 1 - 0.6 * ramp(f, 1, 12);
                       return p;
                   }});
    out.push_back({DIZZY_BREATH_FRONT, 24, [](double f) {
                       Pose p = breathing(dizzy(f), f, 24);
                       p.sick = 0.4 * (1 - ramp(f, 1, 24));
                       // Takes the place of the stars that dizzy() sets; the effectPhase from
                       // dizzy() stays.
                       p.effect = Effect::Swirl;
                       return p;
                   }});
    out.push_back({DIZZY3_LOOP_FRONT, 16, dizzy});
    out.push_back({DIZZY3_START_FRONT, 12, [](double f) {
                       Pose p = mix(dizzy(1), sick(1), ramp(f, 1, 12));
                       p.sick = ramp(f, 1, 12);
                       // Goes from 1 to 0.94 over the second half, and 0.94 is the value
                       // DIZZY3_THROW_UP_FRONT holds.
                       p.sy = 1 - 0.06 * ramp(f, 6, 12);
                       return p;
                   }});
    out.push_back({DIZZY3_THROW_UP_FRONT, 12, [](double f) {
                       Pose p = sick(f);
                       // Undoes the hand-to-mouth part of sick(), including armsOverHead two lines
                       // down, so the mouth is clear for the prop.
                       p.aR = 20;
                       p.eR = -90;
                       p.armsOverHead = false;
                       p.mouth = Mouth::O;
                       p.mouthOpen = 1;
                       p.eyes = Eyes::Squeeze;
                       p.headDy = 6;
                       p.sy = 0.94;
                       p.prop = Prop::Puke;
                       p.p = 0.6 + 0.4 * wave(f, 12);
                       return p;
                   }});
    out.push_back({DIZZY3_END_FRONT, 16, [](double f) {
                       Pose p = mix(sick(1), stand(), ramp(f, 1, 16));
                       // Starts from the full value that sick() sets and reaches 0 on the last
                       // frame.
                       p.sick = 1 - ramp(f, 1, 16);
                       p.aR = 120 + 20 * wave(f, 8);  // wiping his mouth
                       p.eR = 70;
                       p.mouth = Mouth::Line;
                       return p;
                   }});
}

}  // namespace dz::assetgen
