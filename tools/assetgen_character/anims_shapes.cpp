// Squashed, stretched, made thin and blown up fat, and tickled on the belly.
#include "anim_def.h"
#include "base/animation_ids.h"
#include "poses.h"

namespace dz::assetgen {

namespace {

// At amount 1 he is 0.28 of his height and 1.7 times his width. At 0 the scales are 1, but the
// grimace and the sad brows remain, so a clip that must end calm blends to stand().
Pose squashed(double amount) {
    // amount 0 standing .. 1 flat as a pancake; the volume stays roughly the same.
    return make([amount](Pose& p) {
        p.sy = 1 - 0.72 * amount;
        p.sx = 1 + 0.7 * amount;
        // PRESS_FLAT_START_FRONT stops at exactly 0.3, which is not above the threshold, so the
        // eyes stay open through it and squeeze shut once PRESS_FLAT_FRONT presses further.
        p.eyes = amount > 0.3 ? Eyes::Squeeze : Eyes::Open;
        p.mouth = Mouth::Grimace;
        p.mouthOpen = amount;
        p.brows = Brows::Sad;
        p.aL = p.aR = 8 + 70 * amount;
        p.lL = p.lR = 4 + 30 * amount;
    });
}

// The counterpart of squashed(): at 1 he is 1.6 times as tall and 0.7 times as wide. The
// spring-back clips alternate between the two with small amounts.
Pose stretched(double amount) {
    return make([amount](Pose& p) {
        p.sy = 1 + 0.6 * amount;
        p.sx = 1 - 0.3 * amount;
        p.eyes = amount > 0.5 ? Eyes::Wide : Eyes::Open;
        p.mouth = Mouth::O;
        p.mouthOpen = amount;
        p.brows = Brows::Raised;
        // The arms stay at his sides, pulled long with him.
        p.aL = p.aR = 8 + 10 * amount;
        p.eL = p.eR = 0;
        p.hairUp = amount * 0.4;
    });
}

// At 1 the width is 0.45 while the height is 1.08. The head has a milder factor of its own, 0.9.
// The eyes go wide once the amount passes 0.6.
Pose thin(double amount) {
    return make([amount](Pose& p) {
        p.sx = 1 - 0.55 * amount;
        p.headSx = 1 - 0.1 * amount;
        p.eyes = amount > 0.6 ? Eyes::Wide : Eyes::Open;
        p.mouth = Mouth::Flat;
        p.brows = Brows::Sad;
        p.aL = p.aR = 4;
        p.sy = 1 + 0.08 * amount;
    });
}

// At 1 the body is 2.5 times as wide, while the head grows much less. Body and head have separate
// factors here, where squashed() and stretched() scale the figure through sx and sy.
Pose fat(double amount) {
    return make([amount](Pose& p) {
        p.bodySx = 1 + 1.5 * amount;
        p.headScale = 1 + 0.12 * amount;
        p.headSx = 1 + 0.35 * amount;
        p.breath = 2 * amount;
        p.aL = p.aR = 8 + 60 * amount;
        p.eL = p.eR = 20 * amount;
        p.lL = p.lR = 4 + 10 * amount;
        // Above half the cheeks puff and the eyes go wide. In the blowing-up clip the steps 0.25
        // and 0.45 stay below this, and 0.7 is the first to cross it.
        p.mouth = amount > 0.5 ? Mouth::Puff : Mouth::O;
        p.eyes = amount > 0.5 ? Eyes::Wide : Eyes::Open;
        p.brows = Brows::Raised;
        p.blush = 0.6 * amount;
    });
}

// Starts from the fully blown-up pose and replaces its arms, legs, mouth and height, so changes to
// those in fat() do not show here.
Pose floating(double f) {
    Pose p = fat(1);
    p.y = -12;  // off the ground
    // The legs paddle in opposite directions between 0 and 20. The knees are shifted by a quarter
    // of a cycle, so they bend out of step with the thighs and it looks like treading water.
    p.lL = 10 + 10 * wave(f, 16);
    p.lR = 10 - 10 * wave(f, 16);
    p.kL = 20 + 10 * wave(f, 16, 0.25);
    p.kR = 20 - 10 * wave(f, 16, 0.25);
    // The arms flap twice in the 16 frames of the loop, and the legs and the glance go round once.
    p.aL = 70 + 8 * wave(f, 8);
    p.aR = 70 - 8 * wave(f, 8);
    p.lookX = wave(f, 16);
    p.lookY = -0.3;
    p.mouth = Mouth::Smile;
    return p;
}

Pose tickled(double f) {
    Pose p = stand();
    handsOnBelly(p);
    p.eyes = Eyes::Happy;
    p.mouth = Mouth::Grin;
    p.mouthOpen = 0.6 + 0.4 * wave(f, 6);
    p.blush = 1;
    p.lean = 5 * wave(f, 12);
    p.x = 2 * wave(f, 12);
    p.headRot = -6 * wave(f, 12);
    // max() splits one wave between the legs: the left lifts in the positive half, to 10 with the
    // knee at 12, and the right in the negative half. The other leg meanwhile stays at 4 with a
    // straight knee, so he shifts from foot to foot.
    p.lL = 4 + 6 * std::max(0.0, wave(f, 12));
    p.kL = 12 * std::max(0.0, wave(f, 12));
    p.lR = 4 + 6 * std::max(0.0, -wave(f, 12));
    p.kR = 12 * std::max(0.0, -wave(f, 12));
    p.effect = Effect::Hearts;
    p.effectPhase = phase(f, 12);
    return p;
}

}  // namespace

void addShapes(AnimList& out) {
    out.push_back(
        {PRESS_FLAT_START_FRONT, 8, [](double f) { return squashed(0.3 * ramp(f, 1, 8)); }});
    // Pressed all the way (the squash sound on frame 1); his eyes pop out on frame 13.
    out.push_back({PRESS_FLAT_FRONT, 18, [](double f) {
                       // Picks up at the 0.3 where the start clip ended and is fully flat on frame
                       // 10, quickest at first.
                       Pose p = squashed(0.3 + 0.7 * ramp(f, 1, 10, Ease::Out));
                       if (f >= 13) {
                           p.eyes = Eyes::Wide;
                           // The head jumps to 1.1 as the eyes pop and is back to 1 on frame 18,
                           // so the loop can take over at normal size.
                           p.headScale = 1 + 0.1 * (1 - ramp(f, 13, 18));
                       }
                       return p;
                   }});
    out.push_back({PRESS_FLAT_LOOP_FRONT, 12, [](double f) {
                       Pose p = squashed(1);
                       // Added to the flat pose with opposite signs: he is widest, 1.75, when he
                       // is lowest, 0.26, and so wobbles like jelly.
                       p.sx += 0.05 * wave(f, 12);
                       p.sy -= 0.02 * wave(f, 12);
                       p.eyes = Eyes::Wide;
                       p.lookX = wave(f, 12);
                       return p;
                   }});
    // He pops back up (a bubble sound on frame 1, the pop on 19) and shakes himself.
    out.push_back({PRESS_FLAT_STAND_FRONT, 26,
                   keyed(Keys{{1, squashed(1)},
                              {8, squashed(0.9)},
                              {12, with(stretched(0.3), [](Pose& p) { p.y = -10; }), Ease::Out},
                              {16, squashed(0.2), Ease::In},
                              {19, with(stretched(0.1), [](Pose& p) { p.mouth = Mouth::O; })},
                              {26, with(stand(), [](Pose& p) { p.brows = Brows::Sad; })}})});
    // The four stretch clips share this box because he is up to 1.63 times his height in them. It
    // has to leave room for the tallest pose in the loop.
    const Box tall = standBox(240);
    out.push_back(
        {STRETCH_START_FRONT, 8, [](double f) { return stretched(0.3 * ramp(f, 1, 8)); }, tall});
    // Continues from the 0.3 of the start clip and is fully stretched on frame 10, holding that to
    // the end.
    out.push_back({STRETCH_FRONT, 12,
                   [](double f) { return stretched(0.3 + 0.7 * ramp(f, 1, 10, Ease::Out)); },
                   tall});
    out.push_back({STRETCH_LOOP_FRONT, 12,
                   [](double f) {
                       Pose p = stretched(1);
                       // Height and width move against each other, between 1.57 and 1.63 and
                       // between 0.68 and 0.72.
                       p.sy += 0.03 * wave(f, 12);
                       p.sx -= 0.02 * wave(f, 12);
                       p.lookX = 0.5 * wave(f, 12);
                       return p;
                   },
                   tall});
    // A spring coming to rest: stretch and squash take turns with shrinking amounts, 1, 0.35,
    // 0.25, 0.12 and 0.05, before he stands still.
    out.push_back({STRETCH_STAND_FRONT, 22,
                   keyed(Keys{{1, stretched(1)},
                              {5, squashed(0.35), Ease::In},
                              {9, stretched(0.25), Ease::Out},
                              {13, squashed(0.12)},
                              {17, stretched(0.05)},
                              {22, stand()}}),
                   tall});
    // Thinner and thinner (a hiss on frame 6, the eyes plop out on 12).
    out.push_back({MAKE_THIN_START_FRONT, 16, [](double f) {
                       Pose p = thin(ramp(f, 1, 14));
                       // The plop is a step in head size and not a ramp, so it lands on one frame
                       // with its sound.
                       if (f >= 12)
                           p.headScale = 1.05;
                       return p;
                   }});
    out.push_back({MAKE_THIN_LOOP_FRONT, 16, [](double f) {
                       Pose p = thin(1);
                       p.rot = 4 * wave(f, 16);
                       p.lookX = wave(f, 16);
                       return p;
                   }});
    // He blows into his thumb (frame 24) and fills out again with a pop (frame 41).
    out.push_back({MAKE_THIN_END_FRONT, 46, [](double f) {
                       Pose p = thin(1);
                       // The stages build on one another: thin to frame 6, thumb raised from 7,
                       // filling out from 23, the pop from 41. Later conditions overwrite earlier
                       // ones, so their order matters.
                       if (f > 6) {
                           p.aR = 150;
                           p.eR = 80;
                           p.armsOverHead = true;
                           p.mouth = Mouth::Puff;
                       }
                       // The comma puts both assignments under the condition. The puffed mouth has
                       // to be set again after the blend, because thin() brings a flat one.
                       if (f > 22)
                           p = mix(p, thin(0.2), ramp(f, 22, 40)), p.mouth = Mouth::Puff;
                       // Drops the pose so far and starts from slightly fat, so he overshoots
                       // before he settles into stand() on frame 46.
                       if (f >= 41)
                           p = mix(with(fat(0.3), [](Pose& q) { q.mouth = Mouth::O; }), stand(),
                                   ramp(f, 41, 46));
                       return p;
                   }});
    // Blown up in puffs (bubbles on frames 4 and 6, the final pop on 14).
    out.push_back({MAKE_FAT_START_FRONT, 18, [](double f) {
                       // The last condition that holds wins, so the thresholds must stay in rising
                       // order: frame 10 passes three of them and gets 0.7. The jumps between
                       // values are the puffs.
                       double a = 0;
                       if (f >= 4)
                           a = 0.25;
                       if (f >= 6)
                           a = 0.45;
                       if (f >= 9)
                           a = 0.7;
                       if (f >= 14)
                           a = 1;
                       Pose p = fat(a);
                       if (f >= 14)
                           p.y = -4 * (1 - ramp(f, 14, 18));
                       return p;
                   }});
    out.push_back({MAKE_FAT_LOOP_FRONT, 16, floating, standBox(), 2});
    // The air rushes out (frame 2), he whizzes down and lands (the phone buzzes on frame 6).
    out.push_back({MAKE_FAT_END_FRONT, 20, [](double f) {
                       // While the air escapes he shrinks from 1 towards 0.2 and sinks from -12,
                       // the height he floats at, to the ground on frame 6. The fast turn has a
                       // period of 3 frames.
                       if (f < 6) {
                           Pose p = fat(1 - 0.8 * ramp(f, 1, 6));
                           p.rot = 25 * wave(f, 3);
                           p.y = -12 * (1 - ramp(f, 1, 6, Ease::In));
                           // Mouth and eyes are set after fat(), which would otherwise change them
                           // as the amount falls past 0.5.
                           p.mouth = Mouth::O;
                           p.eyes = Eyes::Wide;
                           return p;
                       }
                       Pose p = mix(squashed(0.35),
                                    with(stand(),
                                         [](Pose& q) {
                                             q.brows = Brows::Sad;
                                             q.eyes = Eyes::Spiral;
                                         }),
                                    ramp(f, 6, 16));
                       // Overrides the eyes of the blend: they spin up to frame 13 and open on 14,
                       // two frames before he is fully upright.
                       p.eyes = f < 14 ? Eyes::Spiral : Eyes::Open;
                       p.effectPhase = phase(f, 8);
                       return p;
                   }});
    // Ends in tickled(1), the first frame of the loop that follows.
    out.push_back({TRANSITION_SCRATCH_BELLY_FRONT, 10,
                   [](double f) { return mix(stand(), tickled(1), ramp(f, 1, 10)); }});
    out.push_back({SCRATCH_BELLY_FRONT, 12, tickled});
}

}  // namespace dz::assetgen
