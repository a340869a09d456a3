// The title page, its two animations per language, its buttons, the intro pages and the
// new-game notice.
#include <QLinearGradient>
#include <QPainterPath>
#include <QRadialGradient>
#include <cmath>

#include "anim_data_writer.h"
#include "catalogue.h"
#include "little_man.h"
#include "ui_kit.h"

namespace dz::scenery_gen {

namespace {

using assetgen::AnimDataWriter;

// The '|' marks show breakLines where a Japanese or Chinese line may break; they are never drawn.
// A phrase without one stays whole, even when it is too wide.
const Texts kSubtitle{"the little man in your phone", "l'omino nel tuo telefono",
                      "スマホの|中の|小さな|人", "手机里的|小人"};
const Texts kNew{"New", "Nuovo", "はじめから", "新游戏"};
const Texts kResume{"Resume", "Continua", "つづき", "继续"};
const Texts kHelp{"Help", "Aiuto", "ヘルプ", "帮助"};
// Indexed by page, 0 to 2. The picture chosen in introPage, the row of three dots and the loop in
// addStartScreen count the same three pages, so a further page means changing all of them.
const Texts kIntro[3] = {
    {"Hello! I live in your phone. Poke me, stroke me, drag me about: I will answer.",
     "Ciao! Vivo nel tuo telefono. Toccami, accarezzami, trascinami: ti risponderò.",
     "こんにちは！|ぼくは|きみの|スマホに|住んでいるよ。|つついたり、|なでたり、|引っぱったり|してね。",
     "你好！|我住在|你的|手机里。|戳我、|摸我、|拖我，|我都会|回应你。"},
    {"Tilt, turn and shake the phone. Try two fingers, or even five!",
     "Inclina, gira e scuoti il telefono. Prova con due dita, o anche cinque!",
     "スマホを|かたむけたり、|回したり、|ふったり|してみて。|指を|2本、|5本でも|使ってね！",
     "倾斜、|旋转、|摇晃|手机。|试试|用两根|手指，|甚至|五根！"},
    {"Find all 26 things I can do. Each one lights a coin, and new worlds open up.",
     "Scopri tutte le 26 cose che so fare. Ognuna accende una moneta e apre nuovi mondi.",
     "ぼくが|できる|26の|ことを|全部|見つけよう。|見つける|たびに|コインが|光り、|新しい|世界が|開くよ。",
     "找出|我会做的|全部|26件事。|每发现|一件|就点亮|一枚|硬币，|还会|打开|新世界。"}};
const Texts kNewGame{"New game!", "Nuova partita!", "新しい|ゲーム！", "新游戏！"};
const Texts kNewGameText{"Find all 26 things I can do. Stuck? Tap the bulb for a hint.",
                         "Scopri tutte le 26 cose che so fare. Bloccato? Tocca la lampadina.",
                         "ぼくが|できる|26の|ことを|見つけてね。|困ったら|電球を|タップ！",
                         "找出|我会做的|26件事。|卡住了？|点灯泡|看提示。"};

// Both kinds of animation are written with this rate. Their lengths are counted in frames, so a
// new value alters the pace of the wave, the float and the jump together.
constexpr int kFrameRate = 12;
// Where the little man stands on the title page: in front of the turning light.
constexpr double kManX = 127;
// The stage in titlePage, the waving layer and the start of the jump all use this pair, so they
// move together. The landing point (250, 212) is written separately in the transition.
constexpr double kManFeetY = 405;

// Painted from back to front: sky, clouds, two hills, then the stage, with later shapes covering
// earlier ones. The order of the calls is therefore the depth order.
void titlePage(QPainter& p) {
    QLinearGradient sky(0, 0, 0, 480);
    sky.setColorAt(0, QColor(0x8C, 0xC8, 0xEC));
    sky.setColorAt(0.55, QColor(0xD6, 0xEE, 0xF6));
    sky.setColorAt(1, QColor(0xFF, 0xF1, 0xD6));
    p.fillRect(QRectF(0, 0, 320, 480), sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 170));
    // A cloud is three overlapping ellipses. They are drawn one by one in half-transparent white,
    // so the overlaps come out denser than the edges.
    for (const QPointF c : {QPointF(50, 230), QPointF(270, 260), QPointF(235, 215)}) {
        p.drawEllipse(c, 28, 11);
        p.drawEllipse(c + QPointF(14, -7), 17, 11);
        p.drawEllipse(c + QPointF(-13, -4), 13, 9);
    }
    p.setBrush(QColor(0xB5, 0xDC, 0x9A));
    // The hill's centre is near the bottom edge: its top is at 455 - 70 = 385, and whatever falls
    // below 480 is cut off by the canvas.
    p.drawEllipse(QPointF(60, 455), 170, 70);
    p.setBrush(QColor(0xA3, 0xD1, 0x88));
    p.drawEllipse(QPointF(290, 470), 160, 75);
    // The stage the little man stands on.
    p.setBrush(QColor(0x8E, 0xC0, 0x76));
    // The ellipse reaches from 393 to 421, so feet at 405 stand inside it and not on its upper
    // rim.
    p.drawEllipse(QPointF(kManX, kManFeetY + 2), 70, 14);
    p.setBrush(QColor(0x7E, 0xB0, 0x68));
    p.drawEllipse(QPointF(kManX, kManFeetY + 4), 52, 8);
}

// The pattern is centred on its 300 by 300 canvas and reaches no further than 150 from the middle,
// so it can turn about that point without its tips leaving the picture.
void lightRays(QPainter& p) {
    const QPointF c(150, 150);
    QRadialGradient g(c, 150);
    g.setColorAt(0, QColor(255, 252, 225, 190));
    g.setColorAt(0.6, QColor(255, 246, 200, 90));
    // Full transparency at radius 150 makes the rays fade away before the canvas ends, so no hard
    // edge shows.
    g.setColorAt(1, QColor(255, 246, 200, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    QPainterPath rays;
    for (int i = 0; i < 14; ++i) {
        const double a0 = i * 2 * M_PI / 14;
        // A ray is 10 degrees wide and a new one starts about every 25.7 degrees (360 / 14), which
        // leaves gaps of some 15.7 degrees.
        const double a1 = a0 + M_PI / 18;
        rays.moveTo(c);
        rays.lineTo(c + QPointF(150 * std::cos(a0), 150 * std::sin(a0)));
        rays.lineTo(c + QPointF(150 * std::cos(a1), 150 * std::sin(a1)));
        rays.closeSubpath();
    }
    p.drawPath(rays);
    // The disc uses the same gradient brush over the rays, so the centre is brighter where the two
    // overlap.
    p.drawEllipse(c, 42, 42);
}

// The game's name in bouncing coloured letters, the same in every language.
void titleLetters(QPainter& p) {
    // One colour for each of the seven letters, picked by position. A longer name needs more
    // entries here, or the index runs past the end.
    static const QColor kLetters[] = {ui::kRed,  ui::kOrange, ui::kGold, ui::kGreen,
                                      ui::kTeal, ui::kBlue,   ui::kRed};
    const QString name = "Dezevod";
    // The Latin font is requested whatever language the title is made for, which keeps the
    // lettering identical.
    const QFont font = fontFor(Lang::En, 54, true);
    const QFontMetricsF fm(font);
    // Half of the width left over on the 300-wide canvas, so the word is centred. The baselines
    // then alternate between 74 and 82.
    double x = (300 - fm.horizontalAdvance(name)) / 2;
    for (int i = 0; i < name.size(); ++i) {
        const double bob = (i % 2 ? 4 : -4);
        QPainterPath glyph;
        glyph.addText(QPointF(x, 78 + bob), font, name.mid(i, 1));
        p.save();
        // Three passes build a letter. The ink pen of 7 reaches 3.5 outside the outline and is
        // shifted down by 3; the white pen of 5 reaches 2.5. Below a letter the ink shows for 6.5
        // - 2.5 = 4 points, while above it the white hides it.
        p.setPen(QPen(ui::kInk, 7, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.setBrush(ui::kInk);
        p.drawPath(glyph.translated(0, 3));
        p.setPen(QPen(Qt::white, 5, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
        p.drawPath(glyph);
        p.setPen(Qt::NoPen);
        // Filling last, without a pen, covers the inner half of the white stroke, so the letter
        // keeps its full shape.
        p.setBrush(kLetters[i]);
        p.drawPath(glyph);
        p.restore();
        x += fm.horizontalAdvance(name.mid(i, 1));
    }
}

// Draws on the 300 by 140 canvas that addTitleAnimation registers. The subtitle box starts at 96,
// under the lowest letter baseline of 82.
void title(QPainter& p, Lang l) {
    titleLetters(p);
    drawOutlinedText(p, QRectF(10, 96, 280, 34), kSubtitle.in(l), l, 20, ui::kInk, Qt::white, 2.5);
}

// The step must be 0 to 3, as it indexes kArm. Steps 1 and 3 share the arm value 130 and differ in
// the eyes: step 3 is the blink.
ManPose waving(int step) {
    ManPose pose;
    pose.armLeft = 12;
    static const double kArm[] = {115, 130, 145, 130};
    pose.armRight = kArm[step];
    pose.mouth = step == 2 ? ManPose::Mouth::Grin : ManPose::Mouth::Smile;
    pose.lookX = -0.3;
    pose.eyesClosed = step == 3;
    return pose;
}

// Man pictures are drawn on a canvas of 120 x 160 with his feet at (60, 152).
constexpr int kManW = 120;
constexpr int kManH = 160;
// Subtracting this pair from the point where he should stand gives the picture's position. On the
// title page that is 127 - 60 = 67 and 405 - 152 = 253.
constexpr double kManFootX = 60;
constexpr double kManFootY = 152;

// The pose is captured by value, so the painter does not depend on the caller's variable still
// existing. The picture is registered under "animpic/", while the animations name it without that
// folder.
void manPicture(Catalogue& c, const std::string& name, const ManPose& pose) {
    c.picture("animpic/" + name, kManW, kManH,
              [pose](QPainter& p) { drawMan(p, QPointF(kManFootX, kManFootY), pose); });
}

// The four waving pictures carry no text, so they are registered once and shared. The title
// picture and the animation data are made per language.
void addTitleAnimation(Catalogue& c) {
    for (int step = 0; step < 4; ++step)
        manPicture(c, "splash_man_wave_0" + std::to_string(step + 1) + ".png", waving(step));
    for (Lang l : kLangs) {
        const std::string titlePic = "splash_title_" + code(l) + ".png";
        c.picture("animpic/" + titlePic, 300, 140, [l](QPainter& p) { title(p, l); });

        AnimDataWriter w({"splash_page_" + code(l), 320, 480, kFrameRate, 160, 240});
        // A layer is begun, given its frames and added before the next one is begun; the text is
        // taken from the writer after both are in.
        const int titleLayer = w.layer("layer_title");
        // The title floats up and down, a point at a time, over 24 frames.
        for (int i = 0; i < 24; ++i) {
            // The height swings between 36 and 44: i = 6 gives 44 and i = 18 gives 36. Dividing by
            // 24 and not 23 means the step after the last equals the first, so a repeat neither
            // jumps nor holds a position twice.
            const double y = 40 + 4 * std::sin(i * 2 * M_PI / 24);
            w.frame(titleLayer, i + 1, 1, 10, y, titlePic);
        }
        w.add(titleLayer);
        const int manLayer = w.layer("layer_man");
        // Waves twice, then stands and blinks.
        static const int kSteps[] = {1, 2, 3, 2, 1, 2, 3, 2, 0, 0, 4, 0};
        for (int i = 0; i < 12; ++i) {
            // Entries above 0 are picture numbers, which are one more than the step given to
            // waving: 4 is the blink, waving(3). Entry 0 means standing still and uses the same
            // picture as 1.
            const std::string pic = kSteps[i] == 0
                                        ? "splash_man_wave_01.png"
                                        : "splash_man_wave_0" + std::to_string(kSteps[i]) + ".png";
            // Twelve entries of two frames fill frames 1 to 24, the same length as the title's
            // float, so both layers end together.
            w.frame(manLayer, i * 2 + 1, 2, kManX - kManFootX, kManFeetY - kManFootY, pic);
        }
        w.add(manLayer);
        c.data.push_back({"anim_splash_page_" + code(l) + ".data", w.text()});
    }
}

// Adds three poses shared by all languages and one data file per language. It also shows the title
// pictures that addTitleAnimation registers, so their names must stay the same in both places.
void addTransitionAnimation(Catalogue& c) {
    // He crouches, jumps up and lands on the top edge of the first intro page.
    ManPose crouch;
    crouch.squash = 0.82;
    crouch.widen = 1.08;
    crouch.armLeft = 35;
    crouch.armRight = 35;
    crouch.mouth = ManPose::Mouth::Open;
    manPicture(c, "splash_man_crouch.png", crouch);
    ManPose jump;
    // The stretch is the reverse of the crouch: squash above 1 with widen below 1.
    jump.squash = 1.1;
    jump.widen = 0.94;
    jump.armLeft = 140;
    jump.armRight = 140;
    jump.mouth = ManPose::Mouth::Grin;
    jump.browLift = 1;
    manPicture(c, "splash_man_jump.png", jump);
    // Starts from a waving pose to keep its arms and smile; the next two lines only turn his gaze.
    ManPose land = waving(1);
    land.lookX = -0.6;
    land.lookY = 0.6;
    manPicture(c, "splash_man_land.png", land);

    for (Lang l : kLangs) {
        AnimDataWriter w({"splash_page_transition_" + code(l), 320, 480, kFrameRate, 160, 240});
        const int titleLayer = w.layer("layer_title");
        // The title flies up and out in 8 frames, easing in.
        for (int i = 0; i < 8; ++i) {
            // The square makes the steps grow: the first frame is at 40 - 200 / 64 = 36.9, the
            // last at -160. The picture is 140 high, so by then it is wholly above the page.
            const double t = (i + 1) / 8.0;
            w.frame(titleLayer, i + 1, 1, 10, 40 - 200 * t * t, "splash_title_" + code(l) + ".png");
        }
        // Gone for the rest of the transition, which would otherwise show it again.
        w.frame(titleLayer, 9, 8, 0, 0, c.blank());
        w.add(titleLayer);
        const int manLayer = w.layer("layer_man");
        // Two frames of crouch, eight of jump and six of landing make 16, matching the title's
        // eight moving and eight blank frames.
        w.frame(manLayer, 1, 2, kManX - kManFootX, kManFeetY - kManFootY, "splash_man_crouch.png");
        // The jump: from (127, 405) to (250, 212) along a parabola, 8 frames.
        for (int i = 0; i < 8; ++i) {
            // Starts at 1/8 because the crouch has already shown the starting point, and ends at
            // exactly 1, on the landing point.
            const double t = (i + 1) / 8.0;
            const double x = kManX + (250 - kManX) * t;
            // A straight line to the landing point, less a lift that is 0 at both ends and 120
            // halfway. At t = 0.5 the feet are at 405 - 96.5 - 120 = 188.5, already above the edge
            // at 212, so he comes down onto it.
            const double y = kManFeetY + (212 - kManFeetY) * t - 120 * 4 * t * (1 - t);
            // On the last frame he has touched down, so the crouch picture replaces the jump.
            w.frame(manLayer, 3 + i, 1, x - kManFootX, y - kManFootY,
                    i == 7 ? "splash_man_crouch.png" : "splash_man_jump.png");
        }
        w.frame(manLayer, 11, 6, 250 - kManFootX, 212 - kManFootY, "splash_man_land.png");
        w.add(manLayer);
        c.data.push_back({"anim_splash_page_transition_" + code(l) + ".data", w.text()});
    }
}

// Moving the origin to the centre before rotating turns the phone about its own middle; restoring
// keeps that transform away from the caller's later drawing.
void phoneIcon(QPainter& p, const QPointF& centre, double angle) {
    p.save();
    p.translate(centre);
    p.rotate(angle);
    p.setPen(QPen(ui::kInk, 2.5));
    p.setBrush(QColor(0x44, 0x44, 0x4C));
    p.drawRoundedRect(QRectF(-22, -38, 44, 76), 8, 8);
    p.setBrush(QColor(0xBF, 0xE4, 0xF5));
    p.drawRoundedRect(QRectF(-17, -30, 34, 56), 3, 3);
    p.restore();
}

// The left part holds a picture and the part from 126 on holds the text and dots. The page must be
// 0 to 2, because it also indexes kIntro.
void introPage(QPainter& p, Lang l, int page) {
    drawCard(p, QRectF(3, 3, 294, 244), 20);
    p.save();
    switch (page) {
        case 0: {
            // He stands on the page himself (the transition leaves him there), so the page
            // shows what to do to him: a finger poking, with the ripple of the touch.
            p.setPen(QPen(ui::kTeal, 3, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            // Qt counts arc angles in sixteenths of a degree, anticlockwise from three o'clock.
            // 200 to 340 degrees is thus the lower part of each ring.
            for (double r : {12.0, 22.0, 32.0})
                p.drawArc(QRectF(62 - r, 92 - r, 2 * r, 2 * r), 200 * 16, 140 * 16);
            drawFingerHand(p, QPointF(62, 96), 0, 1.0);
            drawHeart(p, QPointF(98, 62), 16, QColor(0xF0, 0x5A, 0x7A));
            drawStar(p, QPointF(28, 58), 9, 4, ui::kGold);
            break;
        }
        case 1: {
            phoneIcon(p, QPointF(62, 110), -18);
            p.setPen(QPen(ui::kTeal, 3, Qt::SolidLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            // The two arcs lie on one ellipse, half a turn apart: 100 to 170 degrees at the upper
            // left, -80 to -10 at the lower right.
            p.drawArc(QRectF(14, 56, 96, 110), 100 * 16, 70 * 16);
            p.drawArc(QRectF(14, 56, 96, 110), -80 * 16, 70 * 16);
            drawFingerHand(p, QPointF(66, 176), 0, 0.8);
            break;
        }
        default: {
            for (int i = 0; i < 6; ++i) {
                const QPointF c(28 + i * 14, 100 + (i % 2) * 10);
                p.setPen(QPen(ui::kInk, 1.6));
                // Four gold coins and two dull ones show some things found and others still to
                // find.
                p.setBrush(i < 4 ? ui::kGold : QColor(0x9C, 0x8E, 0x80));
                p.drawEllipse(c, 7, 7);
            }
            drawStar(p, QPointF(62, 160), 22, 9, ui::kGold);
            break;
        }
    }
    p.restore();
    // The play button covers the lower right corner of the page: the text stays clear of it.
    drawText(p, QRectF(126, 22, 156, 166), kIntro[page].in(l), l, 19, ui::kInk,
             Qt::AlignLeft | Qt::AlignVCenter);
    for (int i = 0; i < 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(i == page ? ui::kOrange : ui::kCreamShade.darker(110));
        p.drawEllipse(QPointF(130 + i * 16, 222), 5, 5);
    }
}

// Centred at (160, 160): the picture's origin is at (20, 30) on the screen.
void newGameNotice(QPainter& p, Lang l) {
    // The card holds the OK button that the game puts at (160, 252), even while it pops.
    drawCard(p, QRectF(3, 18, 274, 236), 20);
    // Shifts what follows but not the card drawn above. The message box of 60 to 172 becomes 75 to
    // 187, well above the button, whose centre falls at 252 - 30 = 222 in the picture.
    p.translate(0, 15);
    ManPose pose;
    pose.scale = 0.62;
    pose.armLeft = 135;
    pose.armRight = 135;
    pose.mouth = ManPose::Mouth::Grin;
    drawMan(p, QPointF(52, 170), pose);
    // The title keeps clear of the card's rim on the right (the Italian one is long).
    drawOutlinedText(p, QRectF(96, 16, 158, 40), kNewGame.in(l), l, 26, ui::kOrange, ui::kInk, 1.8);
    drawText(p, QRectF(98, 60, 166, 112), kNewGameText.in(l), l, 17, ui::kInk,
             Qt::AlignLeft | Qt::AlignVCenter);
}

void playButton(QPainter& p, bool pressed) {
    // Leaves 4 points of the 48-high canvas below the face, for the lip and the outline.
    const QRectF face(2, 2, 60, 42);
    drawButtonFace(p, face, ui::kOrange, pressed, 15);
    QPainterPath tri;
    // The extra 2 balances the triangle by weight: its corners lie at -5, -5 and 12 from the
    // face's centre, averaging 0.67. When pressed it drops by 1, as drawButtonFace moves the face.
    const QPointF c = face.center() + QPointF(2, pressed ? 1 : 0);
    tri.moveTo(c + QPointF(-7, -10));
    tri.lineTo(c + QPointF(10, 0));
    tri.lineTo(c + QPointF(-7, 10));
    tri.closeSubpath();
    p.setPen(QPen(ui::kInk, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(tri);
}

}  // namespace

// The entry point for this screen: it puts the pictures and the animation data into the catalogue.
// Paths and sizes are fixed here, and a painter must draw for the size it is registered with.
void addStartScreen(Catalogue& c) {
    c.picture("uipic/splash_screen_background.png", 320, 480, titlePage);
    // Dark text on a light pill reads over the turning rays of light behind it.
    c.picture("uipic/splash_screen_version.png", 100, 18, [](QPainter& p) {
        p.setPen(QPen(QColor(0x3B, 0x2A, 0x20, 90), 1));
        p.setBrush(QColor(0xFF, 0xF4, 0xDC, 225));
        // The half-point offset centres the 1-point outline on a row of pixels, which keeps it
        // sharp.
        p.drawRoundedRect(QRectF(0.5, 0.5, 82, 17), 8.5, 8.5);
        drawText(p, QRectF(7, 1, 70, 16), "version 1.5", Lang::En, 12, ui::kInk, Qt::AlignCenter);
    });
    c.picture("uipic/splash_screen_light.png", 300, 300, lightRays);
    // Both pointers refer to data that lasts for the whole program, a string literal and a
    // constant above, so a copy of this struct stays valid after the function returns.
    struct Btn {
        const char* base;
        const Texts* label;
        int w;
        QColor colour;
    };
    const Btn buttons[] = {{"uipic/splash_new", &kNew, 130, ui::kOrange},
                           {"uipic/splash_resume", &kResume, 130, ui::kTeal},
                           {"uipic/splash_help", &kHelp, 72, ui::kBlue}};
    for (const Btn& b : buttons) {
        for (bool pressed : {false, true}) {
            c.perLangSuffix(std::string(b.base) + (pressed ? "_on" : ""), b.w, 48,
                            [b, pressed](QPainter& p, Lang l) {
                                // The narrow help button starts from a smaller size: its label has
                                // 72 - 4 - 16 - 3.2 = 48.8 points of width, against 106.8 on the
                                // wide ones.
                                drawLabelButton(p, QSizeF(b.w, 48), b.label->in(l), l, b.colour,
                                                pressed, b.w > 100 ? 21 : 16);
                            });
        }
    }
    // The triangle needs no translation, so one pair of pictures serves every language.
    c.picture("uipic/splash_play.png", 64, 48, [](QPainter& p) { playButton(p, false); });
    c.picture("uipic/splash_play_on.png", 64, 48, [](QPainter& p) { playButton(p, true); });
    addTitleAnimation(c);
    addTransitionAnimation(c);
    for (int page = 0; page < 3; ++page)
        c.perLangFolder("intro/", "intro" + std::to_string(page + 1) + ".png", 300, 250,
                        [page](QPainter& p, Lang l) { introPage(p, l, page); });
    c.perLangFolder("intro/", "start.png", 280, 260, newGameNotice);
}

}  // namespace dz::scenery_gen
