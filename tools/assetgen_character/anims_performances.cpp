// The dances, the handstand, kendama and the vine swing.
#include "anim_def.h"
#include "base/animation_ids.h"
#include "poses.h"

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
    const double t = phase(f, 12);
    Pose p = t < 0.25 ? happy() : t < 0.5 ? sideStand() : t < 0.75 ? backStand() : sideStand();
    p.aL = p.aR = 90;
    p.eL = p.eR = 10;
    p.y = -2;
    if (t < 0.25)
        p.eyes = Eyes::Happy, p.mouth = Mouth::Grin;
    return p;
}

Pose finale(double f) {
    Pose p = happy();
    const double t = ramp(f, 1, 10);
    p.aL = p.aR = 20 + 140 * t;
    p.eL = p.eR = -10;
    p.armsOverHead = true;
    p.lL = p.lR = 4 + 10 * t;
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

Pose upsideDown(double f) {
    // On his hands, legs up and wobbling for balance.
    Pose p = stand();
    p.rot = 180;
    p.y = -12;  // his head just off the ground, long straight arms planted beside it
    p.aL = p.aR = 168;
    p.eL = p.eR = 0;
    p.armLen = 2.35;
    p.lL = 12 + 6 * wave(f, 12);
    p.lR = 12 - 6 * wave(f, 12);
    p.kL = p.kR = 10;
    p.headRot = 0;
    p.mouth = Mouth::Grin;
    p.eyes = Eyes::Happy;
    p.blush = 1;
    p.x = 2 * wave(f, 12);
    return p;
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

Pose onVine(double f) {
    // Hanging from the vine; the game swings the whole box about its top.
    Pose p = stand();
    p.prop = Prop::Vine;
    p.aL = p.aR = 172;
    p.eL = p.eR = -5;
    p.armLen = 2;
    p.eyes = Eyes::Happy;
    p.mouth = Mouth::O;
    p.mouthOpen = 1;
    p.lL = 20 + 8 * wave(f, 8);
    p.lR = 10 - 8 * wave(f, 8);
    p.kL = 30;
    p.kR = 40;
    return p;
}

const Box kVineBox{100, 280, 50, 0, 50, 240};
const Box kVineGround{100, 280, 50, 280, 50, 280};

}  // namespace

void addPerformances(AnimList& out) {
    out.push_back(
        {DANCE_FAST_PART1, 12, [](double f) { return mix(stand(), disco(1), ramp(f, 1, 6)); }});
    out.push_back({DANCE_FAST_PART2, 24, disco});
    out.push_back({DANCE_FAST_PART3, 16, twist});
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
    // The handstand, drawn leaning toward the user's left (mirrored for the right).
    out.push_back({HANDSTAND_START, 16,
                   keyed(Keys{{1, stand()},
                              {5, with(stand(),
                                       [](Pose& p) {
                                           p.sy = 0.92;
                                           p.aL = p.aR = 150;
                                           p.armsOverHead = true;
                                           p.kL = p.kR = 30;
                                           p.lL = p.lR = 15;
                                       })},
                              {10, with(upsideDown(1),
                                        [](Pose& p) {
                                            p.rot = 100;
                                            p.y = -20;
                                        })},
                              {16, upsideDown(1)}})});
    out.push_back({HANDSTAND_LOOP, 12, upsideDown});
    out.push_back({HANDSTAND_END, 16,
                   keyed(Keys{{1, upsideDown(1)},
                              {7, with(upsideDown(1),
                                       [](Pose& p) {
                                           p.rot = 260;
                                           p.y = -20;
                                       })},
                              {11, with(stand(),
                                        [](Pose& p) {
                                            p.rot = 360;
                                            p.sy = 0.9;
                                            p.kL = p.kR = 30;
                                            p.lL = p.lR = 15;
                                            p.aL = p.aR = 120;
                                        })},
                              {16, with(happy(), [](Pose& p) {
                                   p.rot = 360;
                                   p.aL = p.aR = 150;
                                   p.armsOverHead = true;
                               })}})});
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
    // The vine drops from the sky beside him.
    out.push_back({RATTAN_FRONT, 16,
                   [](double f) {
                       Pose p = stand();
                       p.lookY = -1;
                       p.eyes = f < 8 ? Eyes::Open : Eyes::Happy;
                       p.mouth = f < 8 ? Mouth::O : Mouth::Grin;
                       p.brows = Brows::Raised;
                       p.prop = Prop::Vine;
                       p.aL = p.aR = 8 + 160 * ramp(f, 8, 16);
                       p.armsOverHead = true;
                       if (f < 8) {
                           // Until he grabs it the vine hangs in front of his raised hands.
                           p.aL = p.aR = 170;
                           p.eL = p.eR = 0;
                       }
                       return p;
                   },
                   kVineGround});
    // He grabs it and pulls himself up off the ground (the yodel starts with the swing).
    out.push_back({TARZAN_PART1_FRONT, 16,
                   [](double f) {
                       Pose p = onVine(f);
                       p.y = -40 * ramp(f, 4, 16, Ease::Out);
                       p.mouth = f < 8 ? Mouth::Grin : Mouth::O;
                       p.mouthOpen = 1;
                       return p;
                   },
                   kVineGround});
    out.push_back({TARZAN_LOOP_FRONT, 8, onVine, kVineBox});
    out.push_back({TARZAN_STAND_FRONT, 24,
                   [](double f) {
                       if (f < 6) {
                           Pose p = onVine(f);
                           p.y = -40 * (1 - ramp(f, 1, 6, Ease::In));
                           return p;
                       }
                       Pose p = happy();
                       // Beating his chest.
                       p.aL = p.aR = 30;
                       p.eL = -110 + 20 * wave(f, 4);
                       p.eR = -110 - 20 * wave(f, 4);
                       p.mouth = Mouth::O;
                       p.mouthOpen = 1;
                       p.sy = f < 9 ? 0.9 : 1;
                       return p;
                   },
                   kVineGround});
}

}  // namespace dz::assetgen
