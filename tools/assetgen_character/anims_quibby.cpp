// His naughty tricks, the laugh after them and the refusal of a trick asked too often.
#include <algorithm>

#include "anim_def.h"
#include "base/animation_ids.h"
#include "poses.h"
#include "rig.h"

namespace dz::assetgen {

namespace {

Pose cheeky() {
    return make([](Pose& p) {
        p.mouth = Mouth::Grin;
        p.brows = Brows::Raised;
        p.eyes = Eyes::Half;
        p.blush = 0.4;
    });
}

Pose laughing(double f) {
    Pose p = stand();
    handsOnBelly(p);
    p.eyes = Eyes::Happy;
    p.mouth = Mouth::Grin;
    p.mouthOpen = 0.6 + 0.4 * wave(f, 4);
    p.lean = 3 * wave(f, 8);
    p.y = -1.5 * std::abs(wave(f, 8));
    p.blush = 0.8;
    p.headRot = -4 * wave(f, 8);
    return p;
}

}  // namespace

void addQuibby(AnimList& out) {
    // A blast on the vuvuzela toward the user's right (the game mirrors it near the border).
    out.push_back({QUIBBY_VUVUZELA_FRONT, 48, [](double f) {
                       Pose p = cheeky();
                       p.prop = Prop::Vuvuzela;
                       p.aR = 70;
                       p.eR = 70;
                       p.aL = 40;
                       p.eL = 80;
                       p.mouth = Mouth::Puff;
                       p.eyes = Eyes::Squeeze;
                       p.headRot = 6;
                       if (f < 8) {
                           p.mouth = Mouth::Grin;
                           p.eyes = Eyes::Half;
                           p.prop = f < 4 ? Prop::None : Prop::Vuvuzela;
                       } else {
                           p.p = 0.5 + 0.5 * wave(f, 4);
                           p.lean = -3 - 2 * wave(f, 8);
                           p.sx = 1 + 0.03 * wave(f, 4);
                       }
                       return p;
                   }});
    // He snaps a photo of the player: camera up to his eye, flash, a look at the result; both
    // hands hold the camera by its ends throughout.
    out.push_back({QUIBBY_TAKE_PIC_FRONT, 40, [](double f) {
                       Pose p = cheeky();
                       p.prop = Prop::Camera;
                       p.armsOverHead = true;
                       // The camera's middle: at his chest, raised to his eye, and lowered to
                       // look at the picture.
                       const double up = ramp(f, 1, 8) * (1 - ramp(f, 24, 30));
                       const QPointF camera(0, -58 - 40 * up);
                       reach(p, Side::Left, camera + QPointF(-15, 4));
                       reach(p, Side::Right, camera + QPointF(15, 4));
                       p.eyes = f >= 8 && f < 24 ? Eyes::Squeeze : Eyes::Half;
                       p.p = f >= 18 && f < 22 ? 1 : 0;
                       if (f >= 26) {
                           p.lookY = 1;
                           p.eyes = Eyes::Open;
                           p.mouth = f > 32 ? Mouth::Grin : Mouth::Smile;
                       }
                       return p;
                   }});
    // Thumbs at his temples, fingers waggling, tongue out.
    out.push_back({QUIBBY_TONGUE_FRONT, 36, [](double f) {
                       Pose p = cheeky();
                       p.aL = p.aR = 165;
                       p.eL = p.eR = 50 + 12 * wave(f, 4);
                       p.armsOverHead = true;
                       p.mouth = Mouth::Tongue;
                       p.mouthOpen = 0.5 + 0.5 * wave(f, 8);
                       p.eyes = Eyes::Squeeze;
                       p.headRot = 6 * wave(f, 12);
                       p.lean = 3 * wave(f, 12);
                       if (f < 6)
                           p = mix(stand(), p, ramp(f, 1, 6));
                       return p;
                   }});
    // A finger up his nose, a look at the find, and a flick at the glass.
    out.push_back({QUIBBY_NOSE_PICK_FRONT, 44, [](double f) {
                       Pose p = cheeky();
                       p.mouth = Mouth::Line;
                       p.eyes = Eyes::Half;
                       p.aR = 150 + 4 * wave(f, 6);
                       p.eR = 88;
                       p.armsOverHead = true;
                       p.lookX = -0.6;
                       p.lookY = 0.6;
                       if (f < 6)
                           p = mix(stand(), p, ramp(f, 1, 6));
                       if (f >= 22) {
                           p.aR = 100;
                           p.eR = 40;
                           p.lookX = 0.6;
                           p.lookY = 0;
                           p.eyes = Eyes::Open;
                           p.mouth = Mouth::O;
                       }
                       if (f >= 32) {
                           p.aR = 125;
                           p.eR = 10;
                           p.prop2 = Prop::Pebble;
                           p.q = ramp(f, 32, 40);
                           p.mouth = Mouth::Grin;
                           p.eyes = Eyes::Happy;
                       }
                       return p;
                   }});
    // He turns his back and wiggles his bottom at the player: the hips swing wide from side to
    // side under a counter-swaying back, knees giving in turn; then he turns round grinning.
    out.push_back({QUIBBY_BUTT_WIGGLE_FRONT, 40, [](double f) {
                       if (f < 3)
                           return cheeky();
                       if (f < 5)
                           return with(sideStand(), [](Pose& q) { q.mouth = Mouth::Grin; });
                       if (f > 34)
                           return with(sideStand(), [](Pose& q) {
                               q.mouth = Mouth::Grin;
                               q.eyes = Eyes::Happy;
                           });
                       Pose p = backStand();
                       // Held at each side for a drawing or two, not passing through the middle.
                       const double w = std::clamp(1.5 * wave(f - 5, 8), -1.0, 1.0) * ramp(f, 5, 9);
                       p.x = 14 * w;
                       p.lean = -20 * w;
                       p.headRot = 12 * w;
                       if (std::abs(w) > 0.9) {
                           p.effect = Effect::Wiggle;
                           p.effectPhase = w > 0 ? 1 : 0;
                       }
                       p.lL = 6 - 6 * w;
                       p.lR = 6 + 6 * w;
                       p.kL = 16 * std::max(0.0, -w);
                       p.kR = 16 * std::max(0.0, w);
                       p.aL = 40 + 20 * w;
                       p.aR = 40 - 20 * w;
                       p.eL = p.eR = 30;
                       return rested(p, Support::Feet);
                   }});
    // Face pressed flat against the glass, cheeks spread, then he pops off.
    out.push_back({QUIBBY_GLASS_FACE_FRONT, 36, [](double f) {
                       Pose p = cheeky();
                       const double press = ramp(f, 4, 10) * (1 - ramp(f, 28, 32));
                       p.headScale = 1 + 0.12 * press;
                       p.headSx = 1 + 0.25 * press;
                       p.eyes = press > 0.5 ? Eyes::Wide : Eyes::Half;
                       p.mouth = press > 0.5 ? Mouth::Grimace : Mouth::Grin;
                       p.mouthOpen = press;
                       p.aL = p.aR = 8 + 150 * press;
                       p.eL = p.eR = 6 + 50 * press;
                       p.armsOverHead = true;
                       p.blush = press;
                       p.headRot = 4 * wave(f, 12) * press;
                       return p;
                   }});
    out.push_back({QUIBBY_END_LAUGH_FRONT, 24, laughing});
    // Arms crossed, head shaken: not again.
    out.push_back({QUIBBY_REFUSE_FRONT, 30, [](double f) {
                       Pose p = stand();
                       armsCrossed(p);
                       p.brows = Brows::Angry;
                       p.eyes = Eyes::Closed;
                       p.mouth = Mouth::Frown;
                       p.headRot = 10 * wave(f, 10) * (1 - ramp(f, 20, 30));
                       p.headDx = 2 * wave(f, 10) * (1 - ramp(f, 20, 30));
                       if (f < 5)
                           p = mix(stand(), p, ramp(f, 1, 5));
                       return p;
                   }});
}

}  // namespace dz::assetgen
