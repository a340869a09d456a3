// The idle steps: the newspaper, the chewing gum and knocking on the glass.
#include "anim_def.h"
#include "base/animation_ids.h"
#include "poses.h"
#include "rig.h"

namespace dz::assetgen {

namespace {

// Takes how far the newspaper is open and hands it on through p without limiting it. The callers
// use 0.1 for nearly folded and 1 for fully open. Taking the paper out goes from 0.1 to 1 and
// putting it away goes from 1 to 0.1, so both meet READ_FRONT at reading(1).
Pose reading(double open) {
    // The value is captured by copy, so the lambda does not depend on the parameter's lifetime.
    return make([open](Pose& p) {
        p.prop = Prop::Newspaper;
        p.p = open;
        p.aL = p.aR = 40;
        p.eL = p.eR = -95;
        p.lookY = 0.6;
        p.mouth = Mouth::Line;
    });
}

// Mouth and head share a 6-frame wave, so the head shifts in time with the jaw: mouthOpen runs
// from 0 to 1 while headDx runs from -0.8 to 0.8. Four chews fit into one 24-frame breath, which
// lets CHEW_GUM_FRONT loop.
Pose chewing(double f) {
    Pose p = breathing(stand(), f, 24);
    p.mouth = Mouth::Chew;
    p.mouthOpen = 0.5 + 0.5 * wave(f, 6);
    p.headDx = 0.8 * wave(f, 6);
    p.eyes = Eyes::Half;
    p.lookX = 0.4;
    return p;
}

// The fist held up beside his face toward the glass, clear of the face so it never reads as a
// hand at the nose. Knocking, it comes at the player: it grows as it meets the glass on the
// frames of the sound cues (33, 48, 52), with marks around it, and draws back before each tap.
Pose knockPose(double f) {
    Pose p = make([](Pose& q) {
        q.fistR = 0.7;
        q.armsOverHead = true;
        q.headScale = 1.04;
        q.lookY = -0.2;
        q.mouth = Mouth::Line;
        q.brows = Brows::Raised;
        q.prop = Prop::Glass;
    });
    // The resting place of the fist, kept on every frame outside the tap windows.
    QPointF fist(44, -104);
    // Each tap owns the two frames before it and the two from it on. For 33 that means winding up
    // on 31 and 32 and touching on 33 and 34. The taps at 48 and 52 are exactly 4 apart, so their
    // windows meet at frame 50 without overlapping. Taps any closer would let the later one
    // overwrite the earlier one.
    for (double tap : {33.0, 48.0, 52.0}) {
        const double d = f - tap;
        if (d >= -2 && d < 0) {  // wind-up: back and a little smaller
            fist = QPointF(47, -100);
            p.fistR = 0.45;
        }
        if (d >= 0 && d < 2) {
            fist = QPointF(41, -106);
            p.fistR = 1.5;
            // Fades after contact: 1 on the frame of the tap and 0.5 on the next.
            p.p = 1 - d / 2;
            p.headDy = -1;
            p.lean = -2;
        }
    }
    // Comes after the loop because the loop decides both the fist's position and the lean.
    // Reaching earlier would use the resting point even during a tap.
    reach(p, Side::Right, fist);
    return p;
}

}  // namespace

// Appends the idle steps in the same form throughout. Steps with a few set positions list them as
// keys, and steps with steady movement compute the pose from the frame. Each activity has its own
// way in from stand(), and its parts join through reading(1) or the chewing pose.
void addIdle(AnimList& out) {
    out.push_back({TAKE_NEWSPAPER_FRONT, 24,
                   keyed(Keys{{1, stand()},
                              {6, with(stand(),
                                       [](Pose& p) {
                                           p.aR = -30;
                                           p.eR = -40;
                                           p.lean = 4;
                                           p.lookX = 0.8;
                                       })},
                              {12, with(reading(0.1), [](Pose& p) { p.lookY = 0; })},
                              {18, reading(1)},
                              {24, reading(1)}})});
    out.push_back({READ_FRONT, 48, [](double f) {
                       Pose p = breathing(reading(1), f, 48);
                       // Sweeps from -0.8 to 0.8 three times in 48 frames, going back to the start
                       // at once after each line.
                       p.lookX = -0.8 + 1.6 * phase(f, 16);  // line after line
                       // The floor gives 0, 1 and 2 for the three thirds of the step, so lookY is
                       // 0.5, 0.6 and 0.7. Each third lasts 16 frames, the length of one sweep, so
                       // the eyes step down just as they return to the start of a line.
                       p.lookY = 0.5 + 0.1 * std::floor(phase(f, 48) * 3);
                       p.headRot = 2 * wave(f, 48);
                       if (phase(f, 48) > 0.8)
                           p.brows = Brows::Raised, p.mouth = Mouth::O;
                       return p;
                   }});
    out.push_back({PUT_AWAY_NEWSPAPER_FRONT, 20,
                   keyed(Keys{{1, reading(1)},
                              {7, reading(0.1)},
                              {13, with(stand(),
                                        [](Pose& p) {
                                            // Matches the reach used when taking the paper out, so
                                            // it goes back where it came from.
                                            p.aR = -30;
                                            p.eR = -40;
                                            p.lean = 4;
                                        })},
                              {20, stand()}})});
    out.push_back({TAKE_GUM_FRONT, 24,
                   keyed(Keys{{1, stand()},
                              {6, with(stand(),
                                       [](Pose& p) {
                                           p.aR = 10;
                                           p.eR = -30;
                                           p.lookX = 0.5;
                                           p.lookY = 1;
                                       })},
                              {10, with(stand(),
                                        [](Pose& p) {
                                            p.aR = 60;
                                            p.eR = 60;
                                            // The pack first appears in this key; the reach at
                                            // frame 6 has no prop.
                                            p.prop = Prop::GumPack;
                                            p.lookX = 0.6;
                                            p.mouth = Mouth::Grin;
                                        })},
                              {18, with(stand(),
                                        [](Pose& p) {
                                            p.aR = 150;
                                            p.eR = 70;
                                            p.armsOverHead = true;
                                            p.mouth = Mouth::O;
                                            p.mouthOpen = 0.6;
                                            p.prop = Prop::GumPack;
                                        })},
                              {24, with(stand(), [](Pose& p) { p.mouth = Mouth::Chew; })}})});
    out.push_back({START_CHEW_GUM_FRONT, 12, [](double f) {
                       Pose p = chewing(f);
                       // Scales the chewing instead of replacing it, so the movement grows from
                       // nothing to full strength at frame 12 and runs on into CHEW_GUM_FRONT.
                       p.mouthOpen *= ramp(f, 1, 12);
                       p.eyes = f < 6 ? Eyes::Open : Eyes::Half;
                       return p;
                   }});
    out.push_back({CHEW_GUM_FRONT, 24, chewing});
    // The bubble grows, bursts on frame 16 over his face, and he peels it off.
    out.push_back({BLOW_BUBBLE_FRONT, 36, [](double f) {
                       Pose p = stand();
                       p.prop = Prop::Bubble;
                       p.mouth = Mouth::Puff;
                       p.eyes = f < 12 ? Eyes::Open : Eyes::Wide;
                       p.lookY = 0.7;
                       p.lookX = 0;
                       if (f < 16) {
                           // Rises quickly and then slows, reaching 1 at frame 15, one frame
                           // before the burst. The head goes back by the same amount, from 0 to
                           // -1.
                           p.p = ramp(f, 1, 15, Ease::Out);
                           p.headDy = -p.p;
                       } else {
                           // A value the growing part never reaches, held from the burst onward.
                           p.p = 2;
                           p.eyes = f < 22 ? Eyes::Squeeze : Eyes::Half;
                           p.mouth = f < 22 ? Mouth::Grimace : Mouth::Frown;
                           p.brows = Brows::Sad;
                           const double wipe = ramp(f, 24, 32);
                           // Half a sine wave goes out and back: with wipe at 0, 0.5 and 1 this
                           // gives 20, 155 and 20, while eL and eR go 0, 60, 0. The hands
                           // therefore end where they started.
                           p.aL = p.aR = 20 + 135 * std::sin(wipe * 3.14159);
                           p.eL = p.eR = 60 * std::sin(wipe * 3.14159);
                           p.armsOverHead = true;
                           // Removed while the wipe, which ends at 32, is still under way, so the
                           // bubble goes with the hands near his face.
                           if (f > 30)
                               p.prop = Prop::None;
                       }
                       return p;
                   }});
    // He steps up to the glass, squeaks his palm on it, then knocks: one tap, a pause, two.
    out.push_back({KNOCK_FRONT, 72,
                   [](double f) {
                       // Stages follow one another by early return, so each test relies on the
                       // ones above it: standing to frame 2, the palm to 8, waiting to 29, the
                       // knocks to 57, then the way back.
                       if (f < 3)
                           return stand();
                       if (f < 9) {
                           // The open palm squeaks on the glass beside his face.
                           Pose p = with(stand(), [](Pose& q) {
                               q.fistR = 0.25;
                               q.armsOverHead = true;
                               q.headScale = 1.06;
                               q.mouth = Mouth::O;
                               q.brows = Brows::Raised;
                           });
                           // Slides from (44, -96) at frame 3 to (39, -106) at frame 8, one across
                           // and two up per frame.
                           reach(p, Side::Right, QPointF(44 - (f - 3), -96 - 2 * (f - 3)));
                           p.p = f < 5 ? 0.6 : 0;
                           p.prop = Prop::Glass;
                           return p;
                       }
                       if (f < 30) {
                           // The first wind-up begins at frame 31, so up to 29 this gives the
                           // resting fist, and the look can be changed without disturbing a tap.
                           Pose p = knockPose(f);
                           p.lookX = wave(f, 20);
                           p.lookY = -0.4;
                           return p;
                       }
                       if (f < 58)
                           return knockPose(f);
                       // Frame 58 is past the last tap window, which ends before 54, so the blend
                       // starts from the resting fist. It is done by 68, leaving the final frames
                       // for him to stand there with the sad face set below.
                       Pose p = mix(knockPose(58), stand(), ramp(f, 58, 68));
                       p.brows = Brows::Sad;
                       p.mouth = Mouth::Line;
                       p.lookY = -0.5;
                       return p;
                   },
                   standBox(), 1});
}

}  // namespace dz::assetgen
