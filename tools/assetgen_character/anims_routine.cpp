// Lunch at noon, the night in bed, the idle yawn and the nap standing up.
#include "anim_def.h"
#include "base/animation_ids.h"
#include "poses.h"
#include "rig.h"

namespace dz::assetgen {

namespace {

// The meal's shared starting pose. The eating clips up to the burp build on it and then overwrite
// what differs, so a change to the right arm here moves the food in those that don't set that arm
// again. EAT_END_FRONT starts from stand() instead and so has no food in hand.
Pose holdingFood() {
    return make([](Pose& p) {
        p.prop = Prop::Food;
        p.aR = 70;
        p.eR = 70;
        p.eyes = Eyes::Happy;
        p.mouth = Mouth::Grin;
        p.blush = 0.5;
    });
}

// EAT_LOOP1_FRONT runs this over 16 frames, the same length as the cycle below, so one bite and
// its chewing fill the clip and it can repeat.
Pose biting(double f) {
    // The drumstick to the mouth, a bite, then chewing with full cheeks.
    Pose p = holdingFood();
    // Place in the cycle: below 0.4 is the bite, the rest is chewing. 0.4 of 16 frames is about 6
    // frames.
    const double t = phase(f, 16);
    // Half a sine over the bite: 0 at t = 0, 1 at t = 0.2 and back to about 0 at t = 0.4, so the
    // arm is down again when the chewing begins and does not jump. The hand target goes from (41,
    // -70) at 0 to (7, -67) at 1.
    const double toMouth = t < 0.4 ? std::sin(t / 0.4 * 3.14159) : 0;
    // The meat sits above and beside the hand: with the hand here it is at his mouth.
    reach(p, Side::Right, QPointF(7 + 34 * (1 - toMouth), -67 - 3 * (1 - toMouth)));
    p.armsOverHead = true;
    // Mouth, opening and eyes test the same 0.6, so they switch on the same frame. The sine is
    // above 0.6 from about t = 0.08 to t = 0.32.
    p.mouth = toMouth > 0.6 ? Mouth::O : Mouth::Chew;
    p.mouthOpen = toMouth > 0.6 ? 1 : 0.5 + 0.5 * wave(f, 4);
    p.eyes = toMouth > 0.6 ? Eyes::Squeeze : Eyes::Happy;
    p.headRot = 4 * toMouth;
    // The head sways for chewing after the bite is over, so it does not slide away while the food
    // is at the mouth.
    p.headDx = t > 0.4 ? 0.8 * wave(f, 4) : 0;
    return p;
}

// Where he lies on the mattress (props.cpp draws its top a point higher: it gives a little).
constexpr double kMattressTop = 12.5;

// The frame drives nothing but the breath. The clips for lying down, waking and getting up pass a
// fixed 1 to hold the body still, and the night loop passes its own frame.
Pose inBed(double f) {
    // Lying in bed on his back, head on the pillow on the user's left: the head is raised a
    // little off the line of his body so that it rests on the pillow with him on the mattress.
    Pose p = stand();
    p.rot = -90;
    p.x = 8;
    p.headDx = 12;
    p.aL = p.aR = 6;
    p.eyes = Eyes::Closed;
    p.mouth = Mouth::Line;
    p.prop = Prop::Bed;
    // With the bed, p is how far the blanket is drawn up: 1 here, while the clips before and after
    // the night ramp it from and to 0.
    p.p = 1;
    // One breath takes 48 frames, the length of SLEEP_NIGHT_LOOP_FRONT, so the loop closes without
    // a jump in the chest.
    p.breath = 0.5 + 0.5 * wave(f, 48);
    // Rest him on the floor first, then lift him by the mattress height: the offset is measured
    // from the floor, and a negative y is up.
    p = rested(p);
    p.y -= kMattressTop;
    return p;
}

// The yawn loop plays this directly. The start clip blends into yawning(1) and the end clip blends
// out of it, so a change here carries through to both joins.
Pose yawning(double f) {
    // One arm stretched up and out, the other hand patting the wide-open mouth.
    Pose p = stand();
    p.aR = 150 + 6 * wave(f, 16);
    p.eR = -15;
    // The patting has a period of 8 against 16 for the stretching arm, so the hand pats twice per
    // loop and both movements still end where they began.
    reach(p, Side::Left, QPointF(-17, -66 + 2 * wave(f, 8)));
    p.armsOverHead = true;
    p.eyes = Eyes::Squeeze;
    p.brows = Brows::Sad;
    p.mouth = Mouth::O;
    // Stays between 0.7 and 1, so the mouth does not close during the loop.
    p.mouthOpen = 0.85 + 0.15 * wave(f, 16);
    p.sy = 1.03 + 0.01 * wave(f, 16);
    p.headRot = -5 + 3 * wave(f, 16);
    p.lean = -3;
    return p;
}

// The breath and the Zzz both take 24 frames, the length of SLEEPING_FRONT. Falling asleep blends
// into dozing(1), and waking holds that same pose for its first two frames.
Pose dozing(double f) {
    Pose p = stand();
    p.eyes = Eyes::Closed;
    p.mouth = Mouth::O;
    p.mouthOpen = 0.2;
    p.headRot = 10;
    p.headDy = 3;
    p.lean = 3;
    p.effect = Effect::Zzz;
    p.effectPhase = phase(f, 24);
    p.breath = 0.5 + 0.5 * wave(f, 24);
    return p;
}

}  // namespace

void addRoutine(AnimList& out) {
    out.push_back({EAT_PART1_FRONT, 16, [](double f) {
                       // Before frame 8 he reaches away for the food. From frame 8 the blend
                       // starts at plain stand(), so nothing of the reaching pose is carried into
                       // it.
                       if (f < 8) {
                           Pose p = stand();
                           p.aR = -25;
                           p.eR = -30;
                           p.lookX = 0.8;
                           p.lookY = 0.3;
                           p.lean = 4;
                           return p;
                       }
                       return mix(stand(), holdingFood(), ramp(f, 8, 16));
                   }});
    out.push_back({EAT_PART2_FRONT, 12, [](double f) {
                       Pose p = holdingFood();
                       // The half sine takes the arm from 70 up to 120 and back to 70, so the clip
                       // ends with the food where holdingFood() keeps it.
                       p.aR = 70 + 50 * std::sin(ramp(f, 1, 12) * 3.14159);  // a sniff
                       p.eyes = Eyes::Closed;
                       p.mouth = Mouth::Smile;
                       p.effect = Effect::Hearts;
                       p.effectPhase = phase(f, 12);
                       return p;
                   }});
    out.push_back({EAT_LOOP1_FRONT, 16, biting});
    // A bone comes out and flies off over his shoulder.
    out.push_back({EAT_LOOP1_SPIT_BONE_FRONT, 20, [](double f) {
                       Pose p = holdingFood();
                       p.mouth = f < 6 ? Mouth::Puff : Mouth::O;
                       p.mouthOpen = 0.6;
                       p.eyes = f < 6 ? Eyes::Half : Eyes::Open;
                       // A short jerk of the head on frames 6 to 8, as the bone leaves the mouth.
                       p.headDy = f >= 6 && f < 9 ? -2 : 0;
                       if (f >= 6) {
                           p.prop2 = Prop::Bone;
                           // For the second prop, q is the progress of its flight. It is linear so
                           // that the bone keeps an even pace, and it is complete on frame 18, two
                           // frames before the clip ends.
                           p.q = ramp(f, 6, 18, Ease::Linear);
                       }
                       p.lookX = f >= 6 ? -1 : 0;
                       return p;
                   }});
    out.push_back({EAT_LOOP2_FRONT, 16, [](double f) {
                       Pose p = holdingFood();
                       p.mouth = Mouth::Chew;
                       // The jaw and the sideways head movement below share a period of 4, which
                       // fits four times into the 16 frames.
                       p.mouthOpen = 0.5 + 0.5 * wave(f, 4);
                       p.headSx = 1.06;
                       p.eyes = Eyes::Happy;
                       p.headDx = 0.8 * wave(f, 4);
                       p.aL = 10;
                       p.eL = -100;
                       return p;
                   }});
    out.push_back({EAT_BURP_FRONT, 20, [](double f) {
                       Pose p = holdingFood();
                       p.aL = 10;
                       p.eL = -100;
                       // A single pulse, 0 until frame 4 and 0 again from frame 14. It drives the
                       // mouth, the stretch of the body and the blush together, and the 0.2
                       // threshold switches the face and the steam on and off.
                       const double burp = std::sin(ramp(f, 4, 14) * 3.14159);
                       p.mouth = burp > 0.2 ? Mouth::O : Mouth::Smile;
                       p.mouthOpen = burp;
                       p.sy = 1 + 0.05 * burp;
                       p.eyes = burp > 0.2 ? Eyes::Squeeze : Eyes::Happy;
                       p.effect = burp > 0.2 ? Effect::Steam : Effect::None;
                       // The steam follows the plain ramp and not the pulse, so it goes on rising
                       // while the mouth is already closing.
                       p.effectPhase = ramp(f, 4, 14);
                       p.blush = burp;
                       return p;
                   }});
    out.push_back({EAT_END_FRONT, 20, [](double f) {
                       Pose p = stand();
                       handsOnBelly(p);
                       // Must come after handsOnBelly(), which places the arms. The angle then
                       // swings between -115 and -85.
                       p.eL = -100 + 15 * wave(f, 6);  // patting the belly
                       p.eyes = Eyes::Happy;
                       p.mouth = Mouth::Grin;
                       p.blush = 0.7;
                       p.bodySx = 1.08;
                       return p;
                   }});
    // Going to bed: a stretch, the bed, lying down, the blanket.
    out.push_back({SLEEP_NIGHT_PART1_FRONT, 24, [](double f) {
                       // The weight goes from 0 to 1 and back to 0, so the stretch begins and ends
                       // in stand(), which is where the next clip starts.
                       return mix(stand(), yawning(f), std::sin(ramp(f, 1, 24) * 3.14159));
                   }});
    out.push_back({SLEEP_NIGHT_PART2_FRONT, 20, [](double f) {
                       // He tips onto the bed: resting on the floor in front of it, and last on
                       // the mattress.
                       Pose p = rested(mix(stand(), inBed(1), ramp(f, 6, 18)));
                       // The lift uses the same ramp as the blend: 0 up to frame 6, 6.25 when the
                       // ramp is half way, and the full 12.5 from frame 18, the height inBed()
                       // uses.
                       p.y -= kMattressTop * ramp(f, 6, 18);
                       // Set after the blend, so the bed is there from frame 1 while he still
                       // stands in front of it, with the blanket down throughout.
                       p.prop = Prop::Bed;
                       p.p = 0;
                       p.eyes = f < 14 ? Eyes::Half : Eyes::Closed;
                       p.mouth = Mouth::Smile;
                       return p;
                   }});
    out.push_back({SLEEP_NIGHT_PART3_FRONT, 16, [](double f) {
                       Pose p = inBed(1);
                       // Takes the blanket from the 0 of the clip before to the 1 of inBed(), so
                       // the night loop can follow.
                       p.p = ramp(f, 1, 12);
                       p.eyes = f < 10 ? Eyes::Half : Eyes::Closed;
                       return p;
                   }});
    out.push_back({SLEEP_NIGHT_LOOP_FRONT, 48, [](double f) {
                       Pose p = inBed(f);
                       p.effect = Effect::Zzz;
                       p.effectPhase = phase(f, 48);
                       return p;
                   }});
    out.push_back({SLEEP_NIGHT_SNORE_FRONT, 24, [](double f) {
                       Pose p = inBed(f);
                       // One snore per clip: the mouth and the chest swell and sink together. This
                       // replaces the slow breath from inBed().
                       const double snore = std::sin(ramp(f, 1, 24) * 3.14159);
                       p.mouth = Mouth::O;
                       p.mouthOpen = snore;
                       p.breath = 1.5 * snore;
                       p.effect = Effect::Zzz;
                       p.effectPhase = phase(f, 12);
                       return p;
                   }});
    out.push_back({SLEEP_NIGHT_WAKE_FRONT, 20, [](double f) {
                       Pose p = inBed(1);
                       p.eyes = f < 8 ? Eyes::Closed : Eyes::Half;
                       // The arm goes from 10 up to 160 and back to 10 between frames 6 and 20.
                       p.aR = 10 + 150 * std::sin(ramp(f, 6, 20) * 3.14159);  // a stretch
                       p.mouth = f > 8 ? Mouth::O : Mouth::Line;
                       p.mouthOpen = 0.6;
                       return p;
                   }});
    out.push_back({SLEEP_NIGHT_END_FRONT, 20, [](double f) {
                       Pose p = rested(mix(inBed(1), stand(), ramp(f, 1, 14)));
                       // Lying down in reverse: the full mattress height on frame 1, shrinking to
                       // 0 on frame 14 as he comes upright.
                       p.y -= kMattressTop * (1 - ramp(f, 1, 14));
                       // The bed goes on frame 14, when the blend is complete and the lift is 0.
                       // Taken away sooner, it would leave him hanging in the air. The blanket is
                       // already off by frame 6.
                       p.prop = f < 14 ? Prop::Bed : Prop::None;
                       p.p = 1 - ramp(f, 1, 6);
                       p.eyes = f < 14 ? Eyes::Half : Eyes::Open;
                       p.mouth = Mouth::Smile;
                       return p;
                   }});
    out.push_back(
        {YAWN_START_FRONT, 12, [](double f) { return mix(stand(), yawning(1), ramp(f, 1, 12)); }});
    out.push_back({YAWN_LOOP_FRONT, 16, yawning});
    out.push_back({YAWN_END_FRONT, 12, [](double f) {
                       Pose p = mix(yawning(1), stand(), ramp(f, 1, 12));
                       // Set after the blend, so the eyes stay half shut for the whole clip
                       // instead of following either pose.
                       p.eyes = Eyes::Half;
                       return p;
                   }});
    out.push_back({FALL_ASLEEP_FRONT, 20, [](double f) {
                       Pose p = mix(stand(), dozing(1), ramp(f, 1, 16));
                       // Open up to frame 7, half shut from 8 to 13, closed from 14. The Zzz below
                       // waits for frame 14 too, so it does not show over open eyes.
                       p.eyes = f < 8 ? Eyes::Open : f < 14 ? Eyes::Half : Eyes::Closed;
                       p.effect = f < 14 ? Effect::None : Effect::Zzz;
                       return p;
                   }});
    out.push_back({SLEEPING_FRONT, 24, dozing});
    // A start: he jerks awake and looks about.
    out.push_back({WAKE_UP_FRONT, 16, [](double f) {
                       if (f < 3)
                           return dozing(1);
                       Pose p = stand();
                       p.eyes = f < 9 ? Eyes::Wide : Eyes::Open;
                       p.brows = Brows::Raised;
                       p.mouth = Mouth::O;
                       p.mouthOpen = 0.4;
                       // The reactions end one after another: the jump covers frames 3 to 5, the
                       // hair stands up to frame 6, the eyes are wide up to frame 8, and he looks
                       // about from frame 10.
                       p.hairUp = f < 7 ? 0.6 : 0;
                       p.y = f < 6 ? -5 : 0;
                       p.lookX = f > 9 ? wave(f, 8) : 0;
                       return p;
                   }});
}

}  // namespace dz::assetgen
