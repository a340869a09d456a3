// The moonwalk, the kiss, the umbrella in the rain, the walk with a light in the dark, circling.
#include "anim_def.h"
#include "base/animation_ids.h"
#include "poses.h"

namespace dz::assetgen {

namespace {

Pose moonwalk(double f) {
    // Facing the user's left while gliding backwards: one heel up, the other foot sliding.
    const double a = kTau * phase(f, 16);
    // a makes one full turn in 16 frames, the length of the clip, so the step repeats without a
    // jump.
    Pose p = sideStand();
    p.lL = 8 * std::sin(a);
    p.lR = -8 * std::sin(a);
    // max() lets one knee bend at a time. A quarter of the way round the left leg is at 8 with its
    // knee at 30 while the right knee is straight; half a cycle later they have changed places.
    p.kL = 30 * std::max(0.0, std::sin(a));
    p.kR = 30 * std::max(0.0, -std::sin(a));
    // The arms swing with the leg of the same side, through a wider angle of 20.
    p.aL = 20 * std::sin(a);
    p.aR = -20 * std::sin(a);
    p.eL = p.eR = -20;
    p.eyes = Eyes::Half;
    p.mouth = Mouth::Smile;
    p.lean = -3;
    p.effect = Effect::Note;
    p.effectPhase = phase(f, 16);
    return p;
}

// The frame drives nothing but the hearts, both the effect and the prop, on a cycle of 12. The
// clips before the loop use kissing(1) to keep them still.
Pose kissing(double f) {
    Pose p = stand();
    p.eyes = Eyes::Closed;
    p.mouth = Mouth::Kiss;
    p.blush = 1;
    p.headScale = 1.08;
    p.aL = p.aR = 20;
    p.eL = p.eR = -60;
    p.effect = Effect::Hearts;
    p.effectPhase = phase(f, 12);
    p.prop = Prop::Heart;
    p.q = phase(f, 12);
    return p;
}

// open goes from 0, shut, to 1, fully open, and f moves the rain. The three umbrella clips differ
// mainly in how they drive open.
Pose underUmbrella(double open, double f) {
    Pose p = stand();
    p.prop = Prop::Umbrella;
    p.p = open;
    // The umbrella takes the first prop slot, so the rain uses the second. Before he has the
    // umbrella, RAIN_START_FRONT puts the rain in the first.
    p.prop2 = Prop::Rain;
    // The rain repeats after 8 frames, so it runs twice in a clip of 16 and meets its own start.
    p.q = phase(f, 8);
    p.aR = 35;
    p.eR = 95;
    p.lookY = -0.6;
    p.mouth = Mouth::Smile;
    return p;
}

// The fixed parts are set in with(), and the walk is added on top. The arm with the lantern is
// left out of the swing so that the light is held steady in front of him.
Pose withLight(double f) {
    Pose p = with(sideStand(), [](Pose& q) {
        q.prop = Prop::Lantern;  // held out in the far hand
        q.aR = 60;
        q.eR = 10;
        q.lookX = -0.8;
        q.eyes = Eyes::Wide;
        q.mouth = Mouth::Line;
        q.brows = Brows::Sad;
    });
    const double a = kTau * (f - 1) / 12.0;
    // Frame 1 is the widest step, 20 and -20 with straight knees. On frame 4 the legs pass each
    // other with the right knee at 30, on frame 7 the step is wide again with the sides swapped,
    // and on frame 10 the left knee bends.
    p.lL = 20 * std::cos(a);
    p.lR = -p.lL;
    p.kL = 30 * std::max(0.0, -std::sin(a));
    p.kR = 30 * std::max(0.0, std::sin(a));
    // abs() gives two rises per cycle, one for each step. He is highest as the legs pass and at
    // his normal height when they are apart.
    p.y = -2 * std::abs(std::sin(a));
    // Swings between -40 and 0, forward and back with the left leg.
    p.aL = -20 + 20 * std::cos(a);
    p.p = 0.5 + 0.5 * wave(f, 12);
    return p;
}

Pose ball(double turn) {
    // Curled up tight, knees hugged to his chest, rolling about his middle.
    return make([turn](Pose& q) {
        q.facing = Facing::Side;
        q.limbsFront = true;
        // Degrees. The rolling loop passes -45 * (f - 1), which is 0 on frame 1 and -315 on frame
        // 8, so the next step of 45 brings him back to the start.
        q.rot = turn;
        q.y = -4;
        q.sx = q.sy = 0.85;
        q.headDy = 12;
        q.headRot = -20;
        q.lean = -25;
        q.aL = q.aR = 20;
        q.eL = q.eR = 100;
        q.lL = q.lR = 95;
        q.kL = q.kR = 150;
        q.eyes = Eyes::Squeeze;
        q.mouth = Mouth::Grimace;
    });
}

// Lies down first and then spreads the arms, so that they are not taken from the lying pose. The
// frame moves nothing but the stars.
Pose dazed(double f) {
    Pose p = lying(stand());
    p.eyes = Eyes::Spiral;
    p.mouth = Mouth::Smile;
    p.effect = Effect::Stars;
    p.effectPhase = phase(f, 12);
    p.aL = p.aR = 40;
    return p;
}

}  // namespace

void addTricks(AnimList& out) {
    // Must stay as long as the cycle of 16 in moonwalk(), or the steps would jump at the repeat.
    out.push_back({MOON_WALKING_FRONT, 16, moonwalk});
    // A spin on his toes, and the pose.
    out.push_back({MOON_WALKING_TURN_FRONT, 20,
                   keyed(Keys{{1, moonwalk(1)},
                              {5, with(stand(),
                                       [](Pose& p) {
                                           p.eyes = Eyes::Happy;
                                           p.aL = p.aR = 60;
                                           p.y = -4;
                                       })},
                              {8, with(backStand(),
                                       [](Pose& p) {
                                           // The same arms and height as on frame 5. With nothing
                                           // but the view changed between the two, the turn to his
                                           // back reads as a spin and not as a new pose.
                                           p.aL = p.aR = 60;
                                           p.y = -4;
                                       })},
                              {11, with(stand(),
                                        [](Pose& p) {
                                            // These limbs are repeated on frame 20, so from frame
                                            // 11 he holds the pose while the face changes. Alter
                                            // both keys together, or he will drift between them.
                                            p.aR = 160;
                                            p.eR = 20;
                                            p.aL = 30;
                                            p.lL = 15;
                                            p.kL = 30;
                                            p.eyes = Eyes::Squeeze;
                                            p.mouth = Mouth::O;
                                            p.effect = Effect::Stars;
                                        })},
                              {20, with(stand(), [](Pose& p) {
                                   p.aR = 160;
                                   p.eR = 20;
                                   p.aL = 30;
                                   p.lL = 15;
                                   p.kL = 30;
                                   p.eyes = Eyes::Happy;
                                   p.mouth = Mouth::Grin;
                                   p.effect = Effect::Stars;
                                   // Frame 11 leaves the phase at its default, and here it is 1,
                                   // the end of the stars' run.
                                   p.effectPhase = 1;
                               })}})});
    out.push_back({KISS_START_FRONT, 16, [](double f) {
                       Pose p = mix(stand(), kissing(1), ramp(f, 4, 16));
                       // Eyes and blush are set after the blend and keep their own timing: he
                       // starts to blush on frame 1, closes his eyes on 10 and has leaned in fully
                       // on 16.
                       p.eyes = f < 10 ? Eyes::Open : Eyes::Closed;
                       p.blush = ramp(f, 1, 10);
                       return p;
                   }});
    out.push_back({KISS_TRANSITION_LOOP_FRONT, 8, [](double f) {
                       Pose p = kissing(1);
                       // Grows from the 1.08 of kissing() to 1.14, the middle of the pulse in the
                       // loop, so the head does not change size at the join.
                       p.headScale = 1.08 + 0.06 * ramp(f, 1, 8);
                       return p;
                   }});
    out.push_back({KISS_LOOP_FRONT, 12, [](double f) {
                       Pose p = kissing(f);
                       // Pulses between 1.12 and 1.16.
                       p.headScale = 1.14 + 0.02 * wave(f, 12);
                       p.prop2 = Prop::Lipstick;
                       return p;
                   }});
    // Thunder: he looks up, the rain comes on frame 11, he ducks.
    out.push_back({RAIN_START_FRONT, 16, [](double f) {
                       Pose p = stand();
                       p.lookY = -1;
                       p.brows = Brows::Raised;
                       p.mouth = f < 8 ? Mouth::Line : Mouth::O;
                       p.mouthOpen = 0.6;
                       p.eyes = f < 8 ? Eyes::Open : Eyes::Wide;
                       // On frame 11 the rain, the duck to 0.96 of his height and the hands all
                       // come at once, so he reacts on the frame the first drops fall.
                       if (f >= 11) {
                           p.prop = Prop::Rain;
                           p.q = phase(f, 8);
                           p.sy = 0.96;
                           handsToFace(p);
                       }
                       return p;
                   }});
    out.push_back({RAIN_HOLD_UMBRELLA_FRONT, 16, [](double f) {
                       // Stays shut up to frame 4 and is fully open on frame 14, while the rain
                       // runs on from its own frame count.
                       Pose p = underUmbrella(ramp(f, 4, 14, Ease::Out), f);
                       p.mouth = f < 10 ? Mouth::Line : Mouth::Smile;
                       return p;
                   }});
    out.push_back({RAIN_LOOP_FRONT, 16, [](double f) {
                       Pose p = breathing(underUmbrella(1, f), f, 16);
                       p.effect = Effect::Note;
                       p.effectPhase = phase(f, 16);
                       // Set last, so the eyes do not depend on what breathing() leaves in the
                       // pose.
                       p.eyes = Eyes::Happy;
                       return p;
                   }});
    out.push_back({RAIN_END_FRONT, 16, [](double f) {
                       Pose p = underUmbrella(1 - ramp(f, 2, 12), f);
                       // The rain has stopped, so what underUmbrella() put in the second slot is
                       // taken out again.
                       p.prop2 = Prop::None;
                       p.lookY = -0.8;
                       // The umbrella is shut by frame 12 and goes on 13, so it does not vanish
                       // while still open.
                       if (f > 12)
                           p.prop = Prop::None;
                       return p;
                   }});
    // The light goes: he jumps, then peers into the dark.
    out.push_back({TURN_OFF_LIGHT_FRONT, 16, [](double f) {
                       Pose p = stand();
                       p.eyes = Eyes::Wide;
                       p.brows = Brows::Raised;
                       p.mouth = Mouth::O;
                       p.mouthOpen = 0.8;
                       // The jump and the raised hair share frames 5 to 8, and the peering from
                       // side to side starts on frame 10, once he is down again.
                       p.y = f > 4 && f < 9 ? -5 : 0;
                       p.hairUp = f > 4 && f < 9 ? 0.6 : 0;
                       p.lookX = f > 9 ? wave(f, 8) : 0;
                       handsToFace(p);
                       // Must follow handsToFace(), whose arms it replaces: from frame 11 he
                       // lowers his hands to feel about. The comma keeps both assignments under
                       // the condition.
                       if (f > 10)
                           p.aL = p.aR = 20, p.eL = p.eR = 10;
                       return p;
                   }});
    out.push_back({TURN_OFF_LIGHT_LIGHT_FIRE, 20, [](double f) {
                       Pose p = stand();
                       p.prop = f < 10 ? Prop::None : Prop::Lantern;
                       // Starts from 0 on the frame the lantern appears and is 1 on frame 16, so
                       // it comes up gradually. The arms, eyes and mouth change on frame 10 as
                       // well.
                       p.p = ramp(f, 10, 16);
                       p.aR = 60;
                       p.eR = 20;
                       p.aL = f < 10 ? 60 : 30;
                       p.eL = f < 10 ? -90 : 10;
                       p.eyes = f < 10 ? Eyes::Half : Eyes::Happy;
                       p.mouth = f < 10 ? Mouth::Line : Mouth::Grin;
                       p.lookX = 0.5;
                       p.lookY = 0.5;
                       return p;
                   }});
    out.push_back({TURN_OFF_LIGHT_WALK_SIDE, 12, withLight, standBox(), 1});
    out.push_back({CIRCLE_START_FRONT, 12, [](double f) {
                       // Ends in ball(0), the first frame of the rolling loop.
                       Pose p = mix(stand(), ball(0), ramp(f, 4, 12));
                       p.eyes = f < 6 ? Eyes::Happy : Eyes::Squeeze;
                       p.mouth = f < 6 ? Mouth::Grin : Mouth::Grimace;
                       // A small hop before he curls up: about -3.5 on frame 1, -5.7 on frames 2
                       // and 3, and -3.5 on 4. It replaces the height from the blend, which has
                       // hardly begun by then.
                       p.y = f < 5 ? -6 * std::sin(f / 5 * 3.14159) : 0;
                       return p;
                   }});
    // Rolling toward the user's left; the game plays it backwards to roll the other way.
    out.push_back(
        {CIRCLE_LOOP_SIDE, 8, [](double f) { return ball(-45 * (f - 1)); }, standBox(), 1});
    // Begins in ball(0), the pose in which a full roll ends. The target is dazed(f) and not a
    // fixed frame, so the stars circle during the blend.
    out.push_back({CIRCLE_GET_UP_PART1_FRONT, 12,
                   onGround([](double f) { return mix(ball(0), dazed(f), ramp(f, 1, 12)); })});
    out.push_back({CIRCLE_GET_UP_PART2_FRONT, 12, onGround([](double f) {
                       Pose p = mix(dazed(1),
                                    with(stand(),
                                         [](Pose& q) {
                                             // This tilt, height and leg bend are the ones
                                             // CIRCLE_GET_UP_LOOP_FRONT uses. Change them in both
                                             // places, or he will jump when the loop begins.
                                             q.rot = 35;
                                             q.y = 12;
                                             q.kL = q.kR = 70;
                                             q.lL = q.lR = 35;
                                             q.eyes = Eyes::Spiral;
                                         }),
                                    ramp(f, 1, 12));
                       // Set after the blend, so the stars run evenly through the 12 frames
                       // instead of being blended from the still dazed(1).
                       p.effect = Effect::Stars;
                       p.effectPhase = phase(f, 12);
                       return p;
                   })});
    out.push_back({CIRCLE_GET_UP_LOOP_FRONT, 12, onGround([](double f) {
                       Pose p = stand();
                       // Sways between 31 and 39 about the tilt in which the clip before ends,
                       // while the head turns the other way to balance.
                       p.rot = 35 + 4 * wave(f, 12);
                       p.y = 12;
                       p.kL = p.kR = 70;
                       p.lL = p.lR = 35;
                       p.eyes = Eyes::Spiral;
                       p.effect = Effect::Stars;
                       p.effectPhase = phase(f, 12);
                       p.mouth = Mouth::Smile;
                       p.headRot = -8 * wave(f, 12);
                       return p;
                   })});
}

}  // namespace dz::assetgen
