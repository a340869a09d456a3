// Dragged by the hair and by the shirt, thrown out, the fart, and cleaning the glass.
#include "anim_def.h"
#include "base/animation_ids.h"
#include "poses.h"
#include "rig.h"

namespace dz::assetgen {

namespace {

Pose dangling(double f) {
    // Held up by the hair: stretched scalp, legs kicking in the air.
    Pose p = make([](Pose& q) {
        q.hairUp = 1;
        q.headDy = -3;
        q.eyes = Eyes::Squeeze;
        q.brows = Brows::Sad;
        q.mouth = Mouth::Sob;
        q.mouthOpen = 0.6;
        q.y = -6;
        q.aL = q.aR = 35;
        q.eL = q.eR = 30;
    });
    p.lL = 12 + 14 * wave(f, 8);
    p.lR = 12 - 14 * wave(f, 8);
    p.kL = 25 + 20 * wave(f, 8, 0.25);
    p.kR = 25 - 20 * wave(f, 8, 0.25);
    p.aL += 15 * wave(f, 8);
    p.aR -= 15 * wave(f, 8);
    p.rot = 3 * wave(f, 16);
    p.tears = true;
    p.effectPhase = phase(f, 16);
    return p;
}

Pose heldByShirt(double f) {
    // Hanging from the back of his collar, pulled toward the user's left.
    Pose p = make([](Pose& q) {
        q.facing = Facing::Side;
        q.lean = -12;
        q.rot = -10;
        q.y = -6;
        q.eyes = Eyes::Wide;
        q.brows = Brows::Raised;
        q.mouth = Mouth::O;
        q.mouthOpen = 0.7;
        q.effect = Effect::Sweat;
    });
    p.aL = 90 + 30 * wave(f, 6);
    p.aR = 70 - 30 * wave(f, 6);
    p.eL = p.eR = 20;
    p.lL = 20 * wave(f, 8);
    p.lR = -20 * wave(f, 8);
    p.kL = 30 + 20 * wave(f, 8, 0.25);
    p.kR = 30 - 20 * wave(f, 8, 0.25);
    p.effectPhase = phase(f, 12);
    return p;
}

Pose landed(double f, bool hair) {
    // Dropped: a squash on landing, then he rubs where it hurt.
    if (f < 3)
        return with(hair ? dangling(1) : heldByShirt(1), [](Pose& p) { p.y = -10; });
    Pose p = stand();
    const double squash = 1 - ramp(f, 3, 9);
    p.sy = 1 - 0.2 * squash;
    p.sx = 1 + 0.15 * squash;
    p.brows = Brows::Sad;
    p.mouth = Mouth::Frown;
    if (f > 9) {
        if (hair) {
            p.aR = 170;
            p.eR = 20 + 15 * wave(f, 4);
            p.armsOverHead = true;
        } else {
            p.aL = p.aR = 20 + 10 * wave(f, 6);
            p.eL = p.eR = -70;  // tugging the shirt straight
        }
        p.eyes = Eyes::Half;
    }
    return p;
}

Pose wiping(double f) {
    Pose p = stand();
    p.prop = Prop::Cloth;
    const double a = kTau * phase(f, 16);
    p.aR = 135 + 20 * std::sin(a);
    p.eR = 40 + 25 * std::cos(a);
    p.armsOverHead = true;
    p.aL = 40;
    p.eL = -95;
    p.mouth = Mouth::Line;
    p.brows = Brows::Angry;
    p.lookX = 0.4 + 0.3 * std::sin(a);
    p.lookY = -0.3;
    p.lean = 2 * std::sin(a);
    return p;
}

}  // namespace

void addDragAndClean(AnimList& out) {
    out.push_back({DRAG_FROM_HAIR_LOOP_FRONT, 16, dangling});
    out.push_back({DRAG_FROM_HAIR_END_FRONT, 22, [](double f) { return landed(f, true); }});
    out.push_back({DRAG_FROM_SHIRT_LOOP_FRONT, 16, heldByShirt});
    out.push_back({DRAG_FROM_SHIRT_END_FRONT, 22, [](double f) { return landed(f, false); }});
    // Far off and small, he tumbles across the sky; the game turns the whole box at random.
    out.push_back({THROW_OUT_MOVING_FRONT, 24,
                   [](double f) {
                       const double t = ramp(f, 1, 24, Ease::Linear);
                       Pose p = dangling(f);
                       p.x = -150 + 300 * t;
                       p.y = -40 * std::sin(t * 3.14159) + 20;
                       p.sx = p.sy = 0.55 - 0.3 * t;
                       p.rot = 720 * t;
                       p.mouth = Mouth::O;
                       p.mouthOpen = 1;
                       p.eyes = Eyes::Wide;
                       return p;
                   },
                   Box{320, 320, 160, 160, 160, 180}});
    // Holding it back: knees together, red in the face.
    out.push_back({FART_PART1_FRONT, 12, [](double f) {
                       Pose p = stand();
                       p.lL = p.lR = -4;
                       p.kL = p.kR = 8;
                       p.eyes = Eyes::Squeeze;
                       p.brows = Brows::Sad;
                       p.mouth = Mouth::Grimace;
                       p.blush = 1;
                       p.sy = 0.97 + 0.02 * wave(f, 4);
                       p.x = 0.8 * wave(f, 2);
                       handsOnBelly(p);
                       p.effect = Effect::Sweat;
                       p.effectPhase = phase(f, 12);
                       return p;
                   }});
    // Let go: the cloud, relief, and a wave of the hand at the smell.
    out.push_back({FART_PART2_FRONT, 32, [](double f) {
                       Pose p = stand();
                       p.prop = Prop::Cloud;
                       p.p = ramp(f, 1, 12, Ease::Out);
                       p.eyes = f < 14 ? Eyes::Happy : Eyes::Half;
                       p.mouth = f < 14 ? Mouth::O : Mouth::Grin;
                       p.mouthOpen = 0.5;
                       p.blush = 0.6;
                       p.y = f < 4 ? -6 * std::sin(f / 4 * 3.14159) : 0;
                       if (f >= 14) {
                           p.aR = 120 + 25 * wave(f, 6);
                           p.eR = 40;
                       }
                       return p;
                   }});
    // Tapping his foot at the smudges on the glass.
    out.push_back({CLEAN1_PART1_FRONT, 4, [](double f) {
                       Pose p = stand();
                       handsOnHips(p);
                       p.brows = Brows::Angry;
                       p.mouth = Mouth::Frown;
                       p.lookY = -0.5;
                       p.lookX = 0.5;
                       p.lR = f < 3 ? 12 : 4;
                       return p;
                   }});
    out.push_back({CLEAN1_PART2_FRONT, 16, [](double f) {
                       Pose p = mix(stand(), wiping(1), ramp(f, 6, 16));
                       if (f < 8) {
                           p.aR = -20;
                           p.eR = -30;
                           p.lookX = 0.8;
                           p.lookY = 0.5;
                       }
                       p.prop = f < 8 ? Prop::None : Prop::Cloth;
                       return p;
                   }});
    out.push_back({CLEAN1_LOOP_FRONT, 16, wiping});
    out.push_back({CLEAN1_END_FRONT, 12, [](double f) {
                       Pose p = mix(wiping(1), stand(), ramp(f, 1, 12));
                       p.prop = f < 8 ? Prop::Cloth : Prop::None;
                       return p;
                   }});
    // The bottle in the right hand and the cloth in the left: he holds the bottle out beside
    // his face and sprays the glass (frame 3), brings his hands together to swap them, and wipes
    // a long swipe across with the cloth (frame 13), then lowers his hands to his hips.
    out.push_back({CLEAN2_START_FRONT, 26, [](double f) {
                       Pose p = stand();
                       p.armsOverHead = true;
                       p.brows = Brows::Angry;
                       p.mouth = Mouth::Line;
                       const bool swapped = f >= 11;
                       p.prop = swapped ? Prop::Cloth : Prop::Spray;
                       p.prop2 = swapped ? Prop::Spray : Prop::Cloth;
                       p.p = f >= 3 && f < 9 ? 1 - 0.4 * ramp(f, 3, 9) : 0;
                       QPointF right(38, -52), left(-30, -48);
                       if (f < 3) {
                           right = QPointF(38 + 8 * ramp(f, 1, 3), -52 - 46 * ramp(f, 1, 3));
                       } else if (f < 9) {
                           right = QPointF(46, -98);
                       } else if (f < 13) {
                           // Both hands meet in front of his belly; the bottle changes hands.
                           const double t = ramp(f, 9, 12);
                           right = QPointF(46 - 38 * t, -98 + 44 * t);
                           left = QPointF(-30 + 22 * t, -48 - 6 * t);
                           p.lookY = 0.6;
                       } else if (f < 23) {
                           // The swipe, in a wide arc from his right to past his left.
                           const double t = ramp(f, 13, 22);
                           const double a = 3.14159 * (0.15 + 0.7 * t);
                           right = QPointF(48 * std::cos(a), -96 - 24 * std::sin(a));
                           left = QPointF(-26, -48);
                           p.lean = -4 + 8 * t;
                           p.lookX = 1 - 2 * t;
                       } else {
                           const double t = ramp(f, 23, 26);
                           right = QPointF(-38 + 76 * t, -96 + 44 * t);
                           left = QPointF(-26, -48);
                       }
                       reach(p, Side::Right, right);
                       reach(p, Side::Left, left);
                       return p;
                   }});
    // Done: he admires the clean glass.
    out.push_back({CLEAN2_END_FRONT, 20, [](double f) {
                       Pose p = stand();
                       handsOnHips(p);
                       p.eyes = f > 8 ? Eyes::Happy : Eyes::Open;
                       p.mouth = Mouth::Grin;
                       p.blush = 0.5;
                       p.effect = Effect::Stars;
                       p.effectPhase = phase(f, 20);
                       p.y = -3 * std::sin(ramp(f, 4, 12) * 3.14159);
                       return p;
                   }});
}

}  // namespace dz::assetgen
