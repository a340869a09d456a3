// The dances, the handstand, kendama and the vine swing.
#include "anim_def.h"
#include "base/animation_ids.h"
#include "poses.h"
#include "rig.h"

namespace dz::assetgen {

namespace {

Pose happy() {
    return make([](Pose& p) {
        p.eyes = Eyes::Happy;
        p.mouth = Mouth::Grin;
        p.blush = 0.6;
    });
}

// Fast dance moves, each a short figure of its own.
Pose disco(double f) {
    Pose p = happy();
    const bool up = phase(f, 12) < 0.5;
    p.aR = up ? 165 : 30;
    p.eR = up ? 0 : -60;
    p.aL = up ? 20 : 150;
    p.eL = up ? -40 : 10;
    p.armsOverHead = true;
    p.lean = up ? -6 : 6;
    p.lL = up ? 20 : 4;
    p.kL = up ? 30 : 0;
    p.y = -3 * std::abs(wave(f, 6));
    return p;
}

Pose twist(double f) {
    Pose p = happy();
    const double w = wave(f, 8);
    p.x = 4 * w;
    p.lean = -10 * w;
    p.headRot = 8 * w;
    p.aL = 70 + 20 * w;
    p.aR = 70 - 20 * w;
    p.eL = p.eR = 60;
    p.lL = p.lR = 14;
    p.kL = 20 + 20 * w;
    p.kR = 20 - 20 * w;
    p.y = 3;
    return p;
}

Pose jumpJack(double f) {
    Pose p = happy();
    const double t = std::abs(wave(f, 12));
    p.aL = p.aR = 20 + 150 * t;
    p.eL = p.eR = 0;
    p.armsOverHead = true;
    p.lL = p.lR = 4 + 22 * t;
    p.y = -10 * t;
    p.mouth = Mouth::O;
    p.mouthOpen = t;
    return p;
}

Pose kick(double f) {
    Pose p = happy();
    const double w = wave(f, 8);
    p.lL = w > 0 ? 4 + 60 * w : 4;
    p.kL = w > 0 ? 20 * (1 - w) : 0;
    p.lR = w < 0 ? 4 - 60 * w : 4;
    p.kR = w < 0 ? 20 * (1 + w) : 0;
    handsOnHips(p);
    p.y = -2;
    return p;
}

Pose spin(double f) {
    // A whole turn toward the user's left: front, side, back, the other side (the side drawing
    // mirrored), and round to the front again.
    const double t = phase(f, 12);
    Pose p = t < 0.25 ? happy() : t < 0.5 ? sideStand() : t < 0.75 ? backStand() : sideStand();
    if (t >= 0.75)
        p.sx = -1;
    p.aL = p.aR = 90;
    p.eL = p.eR = 10;
    p.y = -2;
    if (t < 0.25)
        p.eyes = Eyes::Happy, p.mouth = Mouth::Grin;
    return p;
}

Pose finale(double f) {
    // From the arms held out of the turn, up into a V.
    Pose p = happy();
    const double t = ramp(f, 1, 8);
    p.aL = p.aR = 90 + 70 * t;
    p.eL = p.eR = 10 - 20 * t;
    p.armsOverHead = true;
    p.lL = p.lR = 4 + 10 * t;
    p.y = -2 * (1 - t);
    p.effect = Effect::Stars;
    p.effectPhase = ramp(f, 1, 20);
    return p;
}

// Slow dance: a sway with closed eyes and a little music.
Pose sway(double f, double period, double arms) {
    Pose p = happy();
    p.eyes = Eyes::Closed;
    p.mouth = Mouth::Smile;
    const double w = wave(f, period);
    p.x = 3 * w;
    p.rot = 4 * w;
    p.headRot = -6 * w;
    p.aL = arms + 20 * w;
    p.aR = arms - 20 * w;
    p.eL = p.eR = 40;
    p.lL = 4 + 6 * std::max(0.0, w);
    p.lR = 4 + 6 * std::max(0.0, -w);
    p.effect = Effect::Note;
    p.effectPhase = phase(f, period);
    return p;
}

// The handstand: on his hands with the arms long and straight beside his head, legs up and
// wobbling for balance. `turn` is the whole figure's turn, -180 upside down.
Pose upsideDownFree(double f) {
    Pose p = stand();
    p.rot = -180;
    p.aL = p.aR = 176;
    p.eL = p.eR = 0;
    p.armLen = 2.35;
    p.lL = 12 + 6 * wave(f, 12);
    p.lR = 12 - 6 * wave(f, 12);
    p.kL = p.kR = 10;
    p.lean = 1.5 * wave(f, 12);
    p.mouth = Mouth::Grin;
    p.eyes = Eyes::Happy;
    p.blush = 1;
    p.armsOverHead = true;
    return p;
}

// Where he goes over from: a hop to the user's right first, so that the handstand, a long way
// toward his hands, ends up about his own place.
constexpr double kTakeOff = 50;

// Bent over toward the user's left with straight arms reaching down past his head, standing at
// kTakeOff: `lean` is the turn of his upper body, `reachLen` how far the arms have stretched.
Pose foldedOver(double lean, double reachLen) {
    Pose p = stand();
    p.x = kTakeOff;
    p.lean = lean;
    p.aL = p.aR = 175;
    p.eL = p.eR = 0;
    p.armLen = reachLen;
    p.lL = p.lR = 10;
    p.kL = p.kR = 25;
    p.lookX = -0.8;
    p.lookY = 0.6;
    p.brows = Brows::Raised;
    p.mouth = Mouth::Line;
    p.armsOverHead = true;
    return rested(p, Support::Feet);
}

// How far he bends over until his left hand touches the ground.
double plantingLean() {
    double lo = -160, hi = -60;  // the hand is below the ground at lo, above it at hi
    for (int i = 0; i < 40; ++i) {
        const double mid = (lo + hi) / 2;
        (supportPoint(foldedOver(mid, 2.35), Support::LeftHand).y() > 0 ? lo : hi) = mid;
    }
    return hi;
}

const double kPlantLean = plantingLean();
const QPointF kHandsAt = supportPoint(foldedOver(kPlantLean, 2.35), Support::LeftHand);

Pose upsideDown(double f) {
    return planted(upsideDownFree(f), Support::LeftHand, kHandsAt);
}

// t from 0 (bent over, hands down, feet down) to 1 (on his hands): the legs swing up from the
// user's right over the top, tucked on the way, about the planted left hand.
Pose swingOver(double t) {
    Pose p = foldedOver(0, 2.35);
    p.rot = -180 * t;
    p.lean = kPlantLean + (-180 - kPlantLean) * t - p.rot;
    p.kL = p.kR = 25 + 35 * std::sin(t * 3.14159);
    p.lL = 10 + 25 * std::sin(t * 3.14159);
    p.lR = 10;
    p.eyes = t > 0.5 ? Eyes::Happy : Eyes::Open;
    p.mouth = t > 0.5 ? Mouth::Grin : Mouth::Line;
    return planted(p, Support::LeftHand, kHandsAt);
}

// In the air between his place and kTakeOff, arms up.
Pose hopping(double x) {
    Pose p = stand();
    p.x = x;
    p.aL = p.aR = 110;
    p.eL = p.eR = 20;
    p.kL = p.kR = 30;
    p.lL = p.lR = 14;
    p.brows = Brows::Raised;
    p.mouth = Mouth::O;
    p.mouthOpen = 0.5;
    p = rested(p, Support::Feet);
    p.y -= 14;
    return p;
}

// The way up, one drawing for every two frames (1 standing .. 15 on his hands): a crouch, a hop
// to the right, bending over, the hands put down, and only then do the feet leave the ground.
Pose handstandWayUp(double f) {
    switch (static_cast<int>((f - 1) / 2)) {
        case 0:
            return stand();
        case 1:
            return rested(with(stand(),
                               [](Pose& p) {
                                   p.kL = p.kR = 30;
                                   p.lL = p.lR = 12;
                                   p.aL = p.aR = 30;
                                   p.eL = p.eR = -30;
                                   p.lookX = -0.6;
                                   p.brows = Brows::Raised;
                               }),
                          Support::Feet);
        case 2:
            return hopping(kTakeOff / 2);
        case 3:
            return foldedOver(-55, 1.5);
        case 4:
            return foldedOver(kPlantLean, 2.35);
        case 5:
            return swingOver(0.35);
        case 6:
            return swingOver(0.7);
        default:
            return upsideDown(1);
    }
}

// The way down: the legs come back over, the feet land where they left, he straightens, hops
// back to his place and cheers.
Pose handstandWayDown(double f) {
    const int drawing = static_cast<int>((f - 1) / 2);
    if (drawing <= 4)
        return handstandWayUp(16 - f);
    switch (drawing) {
        case 5:
            return hopping(kTakeOff / 2);
        case 6:
            return rested(with(happy(),
                               [](Pose& p) {
                                   p.sy = 0.9;
                                   p.kL = p.kR = 25;
                                   p.lL = p.lR = 12;
                                   p.aL = p.aR = 70;
                               }),
                          Support::Feet);
        default:
            return with(happy(), [](Pose& p) {
                p.aL = p.aR = 125;
                p.eL = p.eR = -15;
            });
    }
}

Pose kendama(double ballHeight, double ballX) {
    Pose p = stand();
    p.prop = Prop::Kendama;
    p.aR = 45;
    p.eR = 95;
    p.p = ballHeight;
    p.q = ballX;
    p.lookX = 0.6;
    p.lookY = -ballHeight;
    p.mouth = Mouth::Line;
    p.brows = Brows::Raised;
    p.kL = p.kR = 6 + 6 * ballHeight;
    return p;
}

// His fists on the vine over his head, one above the other; the arms go up behind his head,
// long with his weight.
constexpr double kVineArm = 2.8;
const QPointF kUpperFist(-1, -158), kLowerFist(1, -146);

// t from 0 (arms at his sides) to 1 (fists on the vine): the hands come up beside his head,
// where they can be seen, and meet over it.
Pose reachingUp(double t) {
    Pose p = stand();
    p.armLen = 1 + (kVineArm - 1) * t;
    const auto path = [t](QPointF rest, QPointF beside, QPointF fist) {
        return t < 0.6 ? rest + (beside - rest) * (t / 0.6)
                       : beside + (fist - beside) * ((t - 0.6) / 0.4);
    };
    reach(p, Side::Left, path(QPointF(-21.3, -31.2), QPointF(-42, -112), kUpperFist));
    reach(p, Side::Right, path(QPointF(21.3, -31.2), QPointF(42, -112), kLowerFist));
    p.fistL = p.fistR = 0.35 * t;
    return p;
}

// Hanging from the vine; the game swings the whole box about its top.
Pose onVine(double f) {
    Pose p = reachingUp(1);
    p.prop = Prop::Vine;
    p.eyes = Eyes::Happy;
    p.mouth = Mouth::O;
    p.mouthOpen = 1;
    p.lL = 20 + 8 * wave(f, 8);
    p.lR = 10 - 8 * wave(f, 8);
    p.kL = 30;
    p.kR = 40;
    return p;
}

// Standing under the vine with his fists on it.
Pose holdingVine() {
    Pose p = reachingUp(1);
    p.prop = Prop::Vine;
    p.eyes = Eyes::Happy;
    p.mouth = Mouth::Grin;
    return p;
}

const Box kVineBox{100, 280, 50, 0, 50, 240};
const Box kVineGround{100, 280, 50, 280, 50, 280};

}  // namespace

void addPerformances(AnimList& out) {
    out.push_back(
        {DANCE_FAST_PART1, 12, [](double f) { return mix(stand(), disco(1), ramp(f, 1, 6)); }});
    out.push_back({DANCE_FAST_PART2, 24, disco});
    out.push_back({DANCE_FAST_PART3, 16, onGround(twist, Support::Feet)});
    out.push_back({DANCE_FAST_PART4, 12, jumpJack});
    out.push_back({DANCE_FAST_PART5, 16, kick});
    out.push_back(
        {DANCE_FAST_PART6, 20, [](double f) { return f <= 12 ? spin(f) : finale(f - 12); }});
    out.push_back({DANCE_SLOW_PART1, 16,
                   [](double f) { return mix(stand(), sway(1, 32, 60), ramp(f, 1, 16)); }});
    out.push_back({DANCE_SLOW_PART2, 32, [](double f) { return sway(f, 32, 60); }});
    out.push_back({DANCE_SLOW_PART3, 32, [](double f) {
                       Pose p = sway(f, 32, 150);
                       p.armsOverHead = true;
                       return p;
                   }});
    // A slow turn toward the user's left (played mirrored for the right).
    out.push_back({DANCE_SLOW_PART4, 24, [](double f) {
                       Pose p = sway(f, 24, 90);
                       if (f > 8 && f < 18)
                           p.facing = Facing::Side;
                       p.x = -6 * std::sin(ramp(f, 1, 24) * 3.14159);
                       return p;
                   }});
    out.push_back({DANCE_SLOW_PART5, 20, [](double f) {
                       Pose p = mix(sway(1, 32, 60), happy(), ramp(f, 1, 10));
                       p.aR =
                           20 + 120 * std::sin(ramp(f, 8, 20) * 3.14159);  // a bow with a flourish
                       p.headDy = 6 * std::sin(ramp(f, 8, 20) * 3.14159);
                       p.effect = Effect::None;
                       return p;
                   }});
    // The handstand, drawn going over toward the user's left (mirrored for the right).
    out.push_back({HANDSTAND_START, 16, handstandWayUp});
    out.push_back({HANDSTAND_LOOP, 12, upsideDown});
    out.push_back({HANDSTAND_END, 16, handstandWayDown});
    out.push_back({TAKE_KENDAMA_FRONT, 16, [](double f) {
                       if (f < 8) {
                           Pose p = stand();
                           p.aR = -25;
                           p.eR = -30;
                           p.lookX = 0.8;
                           p.lean = 4;
                           return p;
                       }
                       return mix(stand(), kendama(0, 0), ramp(f, 8, 16));
                   }});
    // The ball goes up and comes down into the cup, over and over.
    out.push_back({KENDAMA_FRONT, 16,
                   [](double f) {
                       const double t = phase(f, 16);
                       return kendama(std::sin(t * 3.14159), 0.3 * std::sin(t * kTau));
                   },
                   standBox(), 1});
    out.push_back({KENDAMA_WIN_FRONT, 22, [](double f) {
                       Pose p = kendama(0.8 * (1 - ramp(f, 1, 8, Ease::In)), 0);
                       if (f > 8) {
                           p = with(happy(), [](Pose& q) {
                               q.prop = Prop::Kendama;
                               q.aR = 150;
                               q.eR = 20;
                               q.aL = 150;
                               q.armsOverHead = true;
                               q.effect = Effect::Stars;
                           });
                           p.y = -8 * std::sin(ramp(f, 8, 16) * 3.14159);
                           p.effectPhase = ramp(f, 8, 22);
                       }
                       return p;
                   }});
    out.push_back({KENDAMA_LOSE_FRONT, 22, [](double f) {
                       Pose p = kendama(1.05, -0.6 * ramp(f, 1, 8));
                       if (f > 8) {
                           p.eyes = Eyes::Cross;
                           p.mouth = Mouth::Grimace;
                           p.effect = Effect::Stars;
                           p.effectPhase = ramp(f, 8, 22);
                           p.p = 0.9;  // the ball bounced off his head
                           p.q = -0.8;
                           p.headDy = 2;
                           p.brows = Brows::Sad;
                       }
                       if (f > 16)
                           p.eyes = Eyes::Squeeze, p.mouth = Mouth::Frown;
                       return p;
                   }});
    out.push_back({PUT_KENDAMA_BACK_FRONT, 16, [](double f) {
                       Pose p = mix(kendama(0, 0), stand(), ramp(f, 1, 10));
                       if (f > 8)
                           p.prop = Prop::None, p.aR = -25, p.eR = -30, p.lean = 4;
                       if (f > 13)
                           p = stand();
                       return p;
                   }});
    // The vine drops from the sky over him; he looks up, reaches up and takes hold.
    out.push_back({RATTAN_FRONT, 16,
                   [](double f) {
                       const double t = ramp(f, 9, 15);
                       Pose p = t < 1 ? reachingUp(t) : holdingVine();
                       p.prop = Prop::Vine;
                       // Its end comes down to just above his reach, and he takes it there.
                       p.p = t < 1 ? 320 - 150 * ramp(f, 1, 8, Ease::Out) : 0;
                       p.lookY = -1;
                       p.eyes = f < 9 ? Eyes::Wide : Eyes::Happy;
                       p.mouth = f < 9 ? Mouth::O : Mouth::Grin;
                       p.brows = Brows::Raised;
                       return p;
                   },
                   kVineGround});
    // The vine lifts him off his feet (the yodel starts with the swing).
    out.push_back({TARZAN_PART1_FRONT, 16,
                   [](double f) {
                       Pose p = mix(holdingVine(), onVine(f), ramp(f, 3, 9));
                       p.y = -40 * ramp(f, 4, 16, Ease::Out);
                       p.mouth = f < 8 ? Mouth::Grin : Mouth::O;
                       p.mouthOpen = 1;
                       return p;
                   },
                   kVineGround});
    out.push_back({TARZAN_LOOP_FRONT, 8, onVine, kVineBox});
    // He lets go, drops, lands on frame 5 (the step on 6) with bent knees, and beats his chest;
    // the vine springs back up out of sight.
    out.push_back({TARZAN_STAND_FRONT, 24,
                   [](double f) {
                       if (f < 3) {
                           Pose p = onVine(f);
                           p.y = -40;
                           return p;
                       }
                       const double vineEnd = 175 + 250 * ramp(f, 3, 11, Ease::In);
                       if (f < 5) {
                           // Let go: open hands still up over his head as he drops.
                           Pose p = onVine(1);
                           p.armLen = 2.2;
                           reach(p, Side::Left, QPointF(-16, -150));
                           reach(p, Side::Right, QPointF(16, -150));
                           p.fistL = p.fistR = 0;
                           p.lL = p.lR = 6;
                           p.kL = p.kR = 10;
                           p.eyes = Eyes::Wide;
                           p.y = -22;
                           p.p = vineEnd;
                           return p;
                       }
                       Pose p = happy();
                       p.prop = f < 11 ? Prop::Vine : Prop::None;
                       p.p = vineEnd;
                       if (f < 7) {  // the landing, squashed
                           p.sy = 0.86;
                           p.sx = 1.08;
                           p.lL = p.lR = 14;
                           p.kL = p.kR = 30;
                           p.aL = p.aR = 70;
                           p.eL = p.eR = 20;
                           p.mouth = Mouth::O;
                           return rested(p, Support::Feet);
                       }
                       if (f < 9) {
                           p.sy = 0.96;
                           p.aL = p.aR = 45;
                           p.eL = p.eR = -40;
                           return rested(p, Support::Feet);
                       }
                       // Beating his chest.
                       p.aL = p.aR = 30;
                       p.eL = -110 + 20 * wave(f, 4);
                       p.eR = -110 - 20 * wave(f, 4);
                       p.mouth = Mouth::O;
                       p.mouthOpen = 1;
                       return p;
                   },
                   kVineGround});
}

}  // namespace dz::assetgen
