// Hint pictures, the sequel banner of the hint dialog, and the three hint lessons with their texts.
#include <QPainterPath>
#include <algorithm>
#include <cmath>

#include "anim_data_writer.h"
#include "catalogue.h"
#include "little_man.h"
#include "ui_kit.h"

namespace dz::scenery_gen {

namespace {

using assetgen::AnimDataWriter;

// Chooses the drawing that drawGlyph puts beside a hint's words. The switch there has no default
// branch, so a value added here without a matching case would leave the left side of its card
// empty. The order carries no meaning, as the values are used by name.
enum class Glyph {
    Circle,
    Rhythm,
    Drag,
    FaceDown,
    Spread,
    Pinch,
    Hold,
    Prints,
    Flatten,
    Stretch,
    Handstand,
    Rock,
    Kiss,
    Lamp,
    Moonwalk,
    Rain,
    Shake,
    Stroke,
    Swing,
    Fingers,
    Wait
};

// One hint card: the file name used inside each language's folder, the illustration, and the
// sentence in English, Italian, Japanese and Chinese, in that order. Entries are filled by
// position, so reordering these fields means reordering the whole table.
struct Hint {
    const char* file;
    Glyph glyph;
    Texts text;
};

// The callbacks that addHintPictures registers keep references to these entries rather than
// copies. The table has static storage, so the references hold however late a picture is drawn; a
// table local to a function would not give that.
const Hint kHints[] = {
    {"hint_circle.png",
     Glyph::Circle,
     {"Draw circles around me with your finger.", "Disegna dei cerchi intorno a me col dito.",
      "指で|ぼくの|まわりに|円を|かいてね。", "用手指|在我|周围|画圈。"}},
    {"hint_dance.png",
     Glyph::Rhythm,
     {"Tap a steady rhythm next to me.", "Batti un ritmo regolare accanto a me.",
      "ぼくの|横で|リズムよく|タップして。", "在我|旁边|有节奏地|敲击。"}},
    {"hint_drag.png",
     Glyph::Drag,
     {"Grab my hair or my shirt and drag me.",
      "Prendimi per i capelli o la maglietta e trascinami.", "髪の毛か|シャツを|つかんで|引っぱって。",
      "抓住|我的|头发|或T恤|拖动我。"}},
    {"hint_fallonscreen.png",
     Glyph::FaceDown,
     {"Hold the phone over your head, screen down.",
      "Tieni il telefono sopra la testa, schermo in giù.", "スマホを|頭の|上で、|画面を|下に|向けて。",
      "把手机|举过|头顶，|屏幕|朝下。"}},
    {"hint_fat.png",
     Glyph::Spread,
     {"Spread two fingers beside me to blow me up.", "Allarga due dita accanto a me per gonfiarmi.",
      "ぼくの|横で|2本の|指を|広げて、|ふくらませて。", "在我|旁边|张开|两指，|把我|吹胖。"}},
    {"hint_fart.png",
     Glyph::Hold,
     {"Hold your finger still on my shirt.", "Tieni il dito fermo sulla mia maglietta.",
      "シャツを|指で|じっと|押してみて。", "用手指|按住|我的T恤|别动。"}},
    {"hint_fingerprints.png",
     Glyph::Prints,
     {"Leave lots of fingerprints on the glass.", "Lascia tante impronte sul vetro.",
      "画面に|指の|あとを|たくさん|つけて。", "在屏幕上|留下|很多|指印。"}},
    {"hint_flatten.png",
     Glyph::Flatten,
     {"Fingers on my head and feet: push them together.", "Dita su testa e piedi: avvicinale.",
      "頭と|足に|指を|置いて、|近づけて。", "两指|放在|我的|头和脚上，|向中间压。"}},
    {"hint_handstand.png",
     Glyph::Handstand,
     {"Turn me over with two fingers.", "Capovolgimi con due dita.",
      "2本の|指で|ぼくを|ひっくり返して。", "用两根|手指|把我|翻过来。"}},
    {"hint_kendama.png",
     Glyph::Rock,
     {"Hold the phone sideways and rock it gently.", "Tieni il telefono di lato e dondolalo piano.",
      "スマホを|横にして、|やさしく|ゆらして。", "把手机|横过来，|轻轻|摇摆。"}},
    {"hint_kiss.png",
     Glyph::Kiss,
     {"Hold four or five fingers together on me.",
      "Appoggia su di me quattro o cinque dita insieme.", "4本か|5本の|指を|そろえて|ぼくに|当てて。",
      "把四五根|手指|并拢|按在|我身上。"}},
    {"hint_lightsoff.png",
     Glyph::Lamp,
     {"Double-tap the lamp.", "Tocca due volte la lampada.", "ランプを|ダブルタップして。",
      "双击|台灯。"}},
    {"hint_moonwalk.png",
     Glyph::Moonwalk,
     {"While I walk, swipe the other way.", "Mentre cammino, scorri nel verso opposto.",
      "歩いている|ときに、|反対向きに|スワイプ。", "我走路时，|朝反方向|滑动。"}},
    {"hint_rain.png",
     Glyph::Rain,
     {"Swipe down with three fingers.", "Scorri in giù con tre dita.", "3本の|指で|下に|スワイプ。",
      "三根手指|向下滑。"}},
    {"hint_shake.png",
     Glyph::Shake,
     {"Shake the phone, a little or a lot.", "Scuoti il telefono, poco o tanto.",
      "スマホを|ふってみて。|少しでも、|たくさんでも。", "摇一摇|手机，|轻一点|或|用力一点。"}},
    {"hint_stretchup.png",
     Glyph::Stretch,
     {"Fingers on my head and feet: pull them apart.", "Dita su testa e piedi: allargale.",
      "頭と|足に|指を|置いて、|引きはなして。", "两指|放在|我的|头和脚上，|向外|拉开。"}},
    {"hint_stroke.png",
     Glyph::Stroke,
     {"Stroke my belly gently, back and forth.", "Accarezzami la pancia, avanti e indietro.",
      "おなかを|やさしく、|行ったり|来たり|なでて。", "来回|轻轻|抚摸|我的|肚子。"}},
    {"hint_tarzan.png",
     Glyph::Swing,
     {"Swing the phone from side to side.", "Fai oscillare il telefono da una parte all'altra.",
      "スマホを|左右に|ゆらゆら|ふって。", "把手机|左右|摆动。"}},
    {"hint_thin.png",
     Glyph::Pinch,
     {"Pinch two fingers beside me to make me thin.",
      "Avvicina due dita accanto a me per farmi magro.", "ぼくの|横で|2本の|指を|つまんで、|細くして。",
      "在我|旁边|捏合|两指，|让我|变瘦。"}},
    {"hint_multitouch.png",
     Glyph::Fingers,
     {"Try two, three, even five fingers at once!", "Prova due, tre, anche cinque dita insieme!",
      "2本、|3本、|5本の|指で|いっしょに|さわってみて！", "试试|同时|用两根、|三根，|甚至|五根手指！"}},
    {"hint_wait.png",
     Glyph::Wait,
     {"Leave me alone a while and watch what I do.",
      "Lasciami in pace un po' e guarda cosa faccio.", "しばらく|そっとして、|何を|するか|見ていてね。",
      "让我|独自|待一会儿，|看看|我会|做什么。"}},
};

// Worded apart from the win card's strip, with a call to action of its own, and fitted by
// sequelBanner into a 192 x 74 box.
const Texts kBannerQZ2{"Dezevod 2: new tricks, new friends. Tap to get it!",
                       "Dezevod 2: nuovi trucchi, nuovi amici. Tocca per averlo!",
                       "Dezevod 2：|新しい|ワザと|友だち。|タップして|ゲット！",
                       "Dezevod 2：|新把戏，|新朋友。|点击|下载！"};
const Texts kLessonIntro{"Let me show you something!", "Ti faccio vedere una cosa!",
                         "ちょっと|見てて！", "我来|教你|一招！"};
// Entry k is written into hints(k+1).png and goes with the animation of the same number: 0 with
// the drag lesson, 1 with the punch lesson, 2 with the shake lesson. Changing the order here parts
// the words from the movements.
const Texts kLessons[3] = {
    {"Hold my hair and drag me around.", "Prendimi per i capelli e trascinami.",
     "髪の毛を|つかんで、|引っぱってね。", "抓住|我的|头发，|拖着我走。"},
    {"Double-tap my face… if you dare!", "Tocca due volte la mia faccia… se hai coraggio!",
     "顔を|ダブルタップ…|できるかな？", "双击|我的脸……|你敢吗？"},
    {"Shake the phone hard!", "Scuoti forte il telefono!", "スマホを|強く|ふってみて！",
     "用力|摇晃|手机！"}};
// Goes into hints4.png, which follows the three lesson texts in number but has no animation of its
// own; a small man is drawn in the picture instead.
const Texts kLessonsDone{"That was my last lesson. Now find the rest yourself!",
                         "Era la mia ultima lezione. Ora scopri il resto da solo!",
                         "レッスンは|これで|おしまい。|あとは|自分で|見つけてね！",
                         "课程|结束啦。|剩下的|自己|去发现吧！"};

// Shared by the straight arrows and the curved ones, whose arcs are drawn by hand in drawGlyph, so
// that their lines have the same weight.
QPen arrowPen(const QColor& c = ui::kTeal) {
    return QPen(c, 3, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// The triangle is built with its tip at the origin and its body towards negative x, so 0 degrees
// points right. As y grows downwards, positive angles turn clockwise: 90 points down and -60
// points up to the right. Moving to the tip before rotating keeps the tip exactly where the caller
// asked.
void arrowHead(QPainter& p, const QPointF& tip, double angleDeg, const QColor& c = ui::kTeal) {
    p.save();
    p.translate(tip);
    p.rotate(angleDeg);
    QPainterPath head;
    head.moveTo(0, 0);
    head.lineTo(-9, -5);
    head.lineTo(-9, 5);
    head.closeSubpath();
    p.setPen(Qt::NoPen);
    p.setBrush(c);
    p.drawPath(head);
    p.restore();
}

// The head's angle comes from the line itself, turned from radians into the degrees QPainter uses.
// From (20, 70) to (20, 92) the differences are 0 and 22, which gives 90, a head pointing down.
// The pen set here stays on the painter afterwards, since only arrowHead restores its state.
void arrow(QPainter& p, const QPointF& from, const QPointF& to, const QColor& c = ui::kTeal) {
    p.setPen(arrowPen(c));
    p.drawLine(from, to);
    arrowHead(p, to, std::atan2(to.y() - from.y(), to.x() - from.x()) * 180 / M_PI, c);
}

// Drawn around its own centre, so c stays put whatever the angle. The body is 32 x 56 before
// scaling, and the scale thickens the outline too. The screen leaves 6 points free above and 9
// below, which shows which end is the bottom once the phone is turned.
void phone(QPainter& p, const QPointF& c, double angle, double s = 1) {
    p.save();
    p.translate(c);
    p.rotate(angle);
    p.scale(s, s);
    p.setPen(QPen(ui::kInk, 2.2));
    p.setBrush(QColor(0x44, 0x44, 0x4C));
    p.drawRoundedRect(QRectF(-16, -28, 32, 56), 6, 6);
    p.setBrush(QColor(0xBF, 0xE4, 0xF5));
    p.drawRoundedRect(QRectF(-12, -22, 24, 41), 2, 2);
    p.restore();
}

// Four rings around one centre, growing faster in height than in width: the radii go from 2 x 3 to
// 8 x 10.2, so the mark becomes a tall oval. The pen is half transparent, and no brush is set so
// that the rings stay open.
void fingerprintMark(QPainter& p, const QPointF& c) {
    p.setPen(QPen(QColor(0x6E, 0x64, 0x5E, 150), 1.2));
    p.setBrush(Qt::NoBrush);
    for (int i = 0; i < 4; ++i)
        p.drawEllipse(c, 2 + i * 2.0, 3 + i * 2.4);
}

// The illustration fills a 100 x 100 box at the picture's left.
void drawGlyph(QPainter& p, Glyph g) {
    // A fresh pose for this call, which a case may change before drawing. Changes made for one
    // glyph therefore never reach another.
    ManPose man;
    man.scale = 0.6;
    // The usual standing point: the middle of the box, 2 points above its lower edge. Cases that
    // need room at one side, such as the hearts or the hourglass, give a point of their own.
    const QPointF feet(50, 98);
    // Cases leave their pen and brush behind on the painter; hintPicture wraps the call in save
    // and restore, so nothing leaks into the text drawn next.
    switch (g) {
        case Glyph::Circle:
            drawMan(p, feet, man);
            p.setPen(QPen(ui::kTeal, 3, Qt::DashLine, Qt::RoundCap));
            p.setBrush(Qt::NoBrush);
            // The ellipse reaches x = 50 + 44 = 94 at its right, where the arrow head sits just
            // below the middle and points down, so the finger's path reads as clockwise.
            p.drawEllipse(QPointF(50, 52), 44, 46);
            arrowHead(p, QPointF(94, 56), 90);
            break;
        case Glyph::Rhythm:
            drawMan(p, QPointF(36, 98), man);
            drawFingerHand(p, QPointF(82, 70), 0, 0.6);
            p.setPen(QPen(ui::kInk, 2));
            p.setBrush(ui::kInk);
            for (const QPointF n : {QPointF(70, 20), QPointF(88, 34)}) {
                p.drawEllipse(n, 4, 3);
                p.drawLine(n + QPointF(3.5, 0), n + QPointF(3.5, -14));
            }
            break;
        case Glyph::Drag:
            man.tilt = 14;
            man.mouth = ManPose::Mouth::Open;
            man.browLift = 1;
            // The hand grabs his hair from above and both stay inside the card.
            drawMan(p, QPointF(44, 92), man);
            // The point given is the fingertip, and 180 degrees turns the hand over so that it
            // reaches down from above. The drag lesson uses the same angle for the same grip.
            drawFingerHand(p, QPointF(63, 28), 180, 0.45);
            arrow(p, QPointF(72, 42), QPointF(98, 42));
            break;
        case Glyph::FaceDown:
            phone(p, QPointF(50, 40), 90, 1.1);
            arrow(p, QPointF(20, 70), QPointF(20, 92));
            arrow(p, QPointF(80, 70), QPointF(80, 92));
            break;
        case Glyph::Spread:
            // Spread and Pinch are a pair: the same two arrows with their ends swapped, pointing
            // out while he is widened to 1.45 and in while he is narrowed to 0.6. Change one with
            // the other in mind.
            man.widen = 1.45;
            drawMan(p, feet, man);
            arrow(p, QPointF(30, 60), QPointF(4, 60));
            arrow(p, QPointF(70, 60), QPointF(96, 60));
            break;
        case Glyph::Pinch:
            man.widen = 0.6;
            drawMan(p, feet, man);
            arrow(p, QPointF(4, 60), QPointF(30, 60));
            arrow(p, QPointF(96, 60), QPointF(70, 60));
            break;
        case Glyph::Hold:
            drawMan(p, feet, man);
            drawFingerHand(p, QPointF(52, 76), -20, 0.55);
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xB9, 0xC8, 0x8C, 200));
            p.drawEllipse(QPointF(18, 88), 8, 6);
            p.drawEllipse(QPointF(10, 78), 6, 5);
            break;
        case Glyph::Prints:
            for (const QPointF c : {QPointF(22, 24), QPointF(60, 18), QPointF(40, 54),
                                    QPointF(78, 50), QPointF(20, 80), QPointF(62, 84)})
                fingerprintMark(p, c);
            // The fingertip is 2 points from the print at (78, 50), so the hand seems to be
            // leaving that mark. It is drawn after the prints in order to lie over it.
            drawFingerHand(p, QPointF(78, 52), -25, 0.55);
            break;
        case Glyph::Flatten:
            // Lower and wider together, so he looks pressed rather than merely smaller. His feet
            // stay at the usual point, and the arrow pushes down from the top of the box into the
            // space this frees.
            man.squash = 0.6;
            man.widen = 1.25;
            drawMan(p, feet, man);
            arrow(p, QPointF(50, 2), QPointF(50, 38));
            break;
        case Glyph::Stretch:
            man.squash = 1.25;
            man.widen = 0.85;
            // A smaller scale than the common 0.6 makes up for part of the extra height from the
            // 1.25 stretch, leaving him room in the box.
            man.scale = 0.55;
            drawMan(p, feet, man);
            arrow(p, QPointF(80, 40), QPointF(80, 4));
            break;
        case Glyph::Handstand:
            man.tilt = 180;
            // Tilted by 180 degrees, he has his foot point near the top, at 2, the mirror of the
            // usual 98, and his body extends downwards from it.
            drawMan(p, QPointF(50, 2), man);
            p.setPen(arrowPen());
            p.setBrush(Qt::NoBrush);
            // QPainter takes arc angles in sixteenths of a degree, counted anticlockwise from
            // three o'clock, hence the factors of 16. This arc runs from 30 to 150 degrees around
            // (50, 50) with radii 44 and 40, so it ends near (12, 30), where the arrow head
            // continues it down to the left. Note that arrowHead's angles run the other way,
            // clockwise.
            p.drawArc(QRectF(6, 10, 88, 80), 30 * 16, 120 * 16);
            arrowHead(p, QPointF(12, 32), 120);
            break;
        case Glyph::Rock:
            phone(p, QPointF(50, 52), 80, 1.1);
            p.setPen(arrowPen());
            p.setBrush(Qt::NoBrush);
            // From 60 to 120 degrees on a circle of radius 42 around (50, 50), the arc ends near
            // (71, 14) and (29, 14). Both ends get a head because rocking goes both ways.
            p.drawArc(QRectF(8, 8, 84, 84), 60 * 16, 60 * 16);
            arrowHead(p, QPointF(30, 14), 200);
            arrowHead(p, QPointF(70, 14), -20);
            break;
        case Glyph::Kiss:
            drawMan(p, QPointF(40, 98), man);
            drawHeart(p, QPointF(80, 28), 26, ui::kRed);
            drawHeart(p, QPointF(66, 10), 14, QColor(0xF3, 0x8A, 0xA8));
            break;
        // The braces give shade a scope of its own. Without them the jump to a later case would
        // cross its initialisation, which C++ does not allow. Wait needs them for its hourglass
        // path for the same reason.
        case Glyph::Lamp: {
            p.setPen(QPen(ui::kInk, 2.5));
            p.setBrush(QColor(0x9A, 0x7A, 0x5A));
            p.drawRect(QRectF(34, 40, 4, 54));
            p.drawEllipse(QPointF(36, 94), 14, 4);
            p.setBrush(QColor(0xFF, 0xE6, 0x90));
            QPainterPath shade;
            shade.moveTo(22, 40);
            shade.lineTo(30, 14);
            shade.lineTo(42, 14);
            shade.lineTo(50, 40);
            shade.closeSubpath();
            p.drawPath(shade);
            drawFingerHand(p, QPointF(48, 30), -30, 0.55);
            drawOutlinedText(p, QRectF(62, 2, 38, 26), "×2", Lang::En, 18, ui::kOrange, ui::kInk,
                             1.4);
            break;
        }
        case Glyph::Moonwalk:
            man.stride = 10;
            man.armLeft = 40;
            man.armRight = -10;
            drawMan(p, QPointF(60, 98), man);
            arrow(p, QPointF(40, 20), QPointF(4, 20));
            p.setPen(QPen(ui::kOrange, 3, Qt::DotLine, Qt::RoundCap));
            p.drawLine(QPointF(86, 92), QPointF(96, 92));
            break;
        case Glyph::Rain:
            p.setPen(Qt::NoPen);
            p.setBrush(QColor(0xB8, 0xC4, 0xD2));
            p.drawEllipse(QPointF(40, 22), 24, 14);
            p.drawEllipse(QPointF(64, 20), 20, 13);
            // One arrow per finger of the three that the hint asks for, at x = 26, 48 and 70, so
            // the count must stay in step with the text.
            for (int i = 0; i < 3; ++i)
                arrow(p, QPointF(26 + i * 22, 44), QPointF(26 + i * 22, 90));
            break;
        case Glyph::Shake:
            phone(p, QPointF(50, 52), -12, 1.2);
            p.setPen(QPen(ui::kOrange, 3, Qt::SolidLine, Qt::RoundCap));
            p.drawLine(QPointF(8, 30), QPointF(16, 26));
            p.drawLine(QPointF(6, 46), QPointF(14, 44));
            p.drawLine(QPointF(86, 62), QPointF(94, 60));
            p.drawLine(QPointF(84, 78), QPointF(92, 76));
            break;
        case Glyph::Stroke:
            drawMan(p, feet, man);
            drawFingerHand(p, QPointF(50, 72), 10, 0.5);
            arrow(p, QPointF(34, 100), QPointF(8, 100));
            arrow(p, QPointF(66, 100), QPointF(92, 100));
            break;
        case Glyph::Swing:
            phone(p, QPointF(50, 60), 0, 1.0);
            p.setPen(arrowPen());
            p.setBrush(Qt::NoBrush);
            // A negative start angle puts the arc below the centre, like a pendulum's path: from
            // -150 to -30 degrees around (50, 20) with radius 50. Its ends are near (7, 45) and
            // (93, 45), where the two heads point up and outwards.
            p.drawArc(QRectF(0, -30, 100, 100), -150 * 16, 120 * 16);
            arrowHead(p, QPointF(7, 45), 240);
            arrowHead(p, QPointF(93, 45), -60);
            break;
        case Glyph::Fingers:
            for (int i = 0; i < 5; ++i) {
                // Five touch points fan out above him in steps of 30 degrees, from -60 to 60, with
                // 0 straight up; that is why x takes the sine and y subtracts the cosine. The
                // first lands near (17, 51), the middle one at (50, 32) and the last near (83,
                // 51).
                const double a = (-60 + i * 30) * M_PI / 180;
                const QPointF c(50 + 38 * std::sin(a), 70 - 38 * std::cos(a));
                p.setPen(QPen(ui::kInk, 2));
                p.setBrush(i % 2 ? ui::kTeal : ui::kOrange);
                p.drawEllipse(c, 9, 9);
            }
            // A separate pose, built on the spot, since he must be smaller than the shared one to
            // fit beneath the fan.
            drawMan(p, QPointF(50, 100), [] {
                ManPose m;
                m.scale = 0.4;
                m.mouth = ManPose::Mouth::Open;
                return m;
            }());
            break;
        case Glyph::Wait: {
            man.eyesClosed = true;
            man.mouth = ManPose::Mouth::Line;
            drawMan(p, QPointF(38, 98), man);
            // An hourglass.
            QPainterPath glass;
            glass.moveTo(72, 20);
            glass.lineTo(96, 20);
            glass.lineTo(86, 40);
            glass.lineTo(96, 60);
            glass.lineTo(72, 60);
            glass.lineTo(82, 40);
            glass.closeSubpath();
            p.setPen(QPen(ui::kInk, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            p.setBrush(QColor(0xE8, 0xF4, 0xFA));
            p.drawPath(glass);
            p.setPen(Qt::NoPen);
            p.setBrush(ui::kGold);
            p.drawEllipse(QPointF(84, 55), 7, 3);
            break;
        }
    }
}

// The canvas is 280 x 110. Shifting by (8, 4) puts the 100 x 100 glyph box at 8 to 108 across and
// 4 to 104 down, inside the border, and the words begin 8 points to its right at 116. The restore
// before the text matters: its rectangle is in card coordinates, not in those of the box.
void hintPicture(QPainter& p, const Hint& h, Lang l) {
    p.setPen(QPen(ui::kTeal, 2.5));
    p.setBrush(Qt::white);
    p.drawRoundedRect(QRectF(2, 2, 276, 106), 16, 16);
    p.save();
    p.translate(8, 4);
    drawGlyph(p, h.glyph);
    p.restore();
    drawText(p, QRectF(116, 8, 156, 94), h.text.in(l), l, 17, ui::kInk,
             Qt::AlignLeft | Qt::AlignVCenter);
}

// The man stands in the left 80 points and the words have the rest, up to x = 272, 6 short of the
// border. A wider pose or a larger scale would run into the text.
void sequelBanner(QPainter& p, Lang l) {
    p.setPen(QPen(ui::kInk, 2.5));
    p.setBrush(ui::kBlue);
    p.drawRoundedRect(QRectF(2, 2, 276, 86), 16, 16);
    ManPose pose;
    pose.scale = 0.52;
    pose.armRight = 135;
    pose.mouth = ManPose::Mouth::Grin;
    drawMan(p, QPointF(40, 84), pose);
    drawStar(p, QPointF(70, 20), 9, 4, ui::kGold);
    drawOutlinedText(p, QRectF(80, 8, 192, 74), kBannerQZ2.in(l), l, 17, Qt::white, ui::kInk, 1.5);
}

// Lesson pictures: 140 x 200 canvases, placed at (170, 80) of the dialog (the drag lesson lower).
constexpr double kLessonX = 170;
// Top edge for the punch and shake pictures; the drag lesson adds 20 to it for its standing man.
constexpr double kLessonY = 80;
// At x = 170 a canvas this wide ends at 310, just inside the dialog card, whose right edge is at
// 312.
constexpr int kLessonW = 140;
constexpr int kLessonH = 200;
// Middle of the canvas, 10 points above its lower edge. Pictures that share this point can replace
// one another without his feet jumping.
const QPointF kLessonFeet(70, 190);

// Gives the lesson pictures one canvas size, so that a frame can change picture without changing
// position. The folder is added here, while the animation frames name the same pictures without
// it; a renamed picture must be renamed in both places.
void lessonPicture(Catalogue& c, const std::string& name, std::function<void(QPainter&)> f) {
    c.picture("animpic/" + name, kLessonW, kLessonH, std::move(f));
}

// The common starting pose. Excited or hurt versions change a copy of it, so his size stays the
// same when an animation switches pictures.
ManPose lessonMan() {
    ManPose m;
    m.scale = 0.8;
    return m;
}

// Registers four pictures, then writes 28 frames in two layers. While he is dragged, the hand is
// part of the man's picture, so hair and grip move as one and cannot drift apart.
void addDragLesson(Catalogue& c) {
    lessonPicture(c, "hints1_stand.png", [](QPainter& p) { drawMan(p, kLessonFeet, lessonMan()); });
    lessonPicture(c, "hints1_hand.png",
                  [](QPainter& p) { drawFingerHand(p, QPointF(70, 40), 180, 0.8); });
    for (int side : {-1, 1}) {
        lessonPicture(c, side < 0 ? "hints1_drag_l.png" : "hints1_drag_r.png", [side](QPainter& p) {
            ManPose m = lessonMan();
            // The lean and the shifted feet work together. Pulled right, his feet are at x = 48
            // and he leans 12 degrees to the right, which brings his hair back to roughly x = 70,
            // under the fingertip. Changing the tilt alone would take his hair out of the grip.
            m.tilt = side * 12;
            m.squash = 1.08;
            m.mouth = ManPose::Mouth::Open;
            m.browLift = 1;
            m.armLeft = 40;
            m.armRight = 40;
            // Hanging from his hair, his feet trailing behind the pull, his hair in the hand's
            // grip.
            drawMan(p, QPointF(70 - side * 22, 172), m);
            // Same fingertip, angle and scale as in hints1_hand.png, so the hand does not change
            // shape or place on its canvas when this picture takes over. Drawn after him, it
            // covers the hair it holds.
            drawFingerHand(p, QPointF(70, 40), 180, 0.8);
        });
    }
    // Heights are of the pictures' top edges in the dialog. He stands lower than in the other
    // lessons, so that the hand comes down to his hair below the heading, never over its words:
    // standing, his hair tip is at 175, the height the hand's fingertip (40 below its picture's
    // top) comes down to; at its highest the hand's knuckles are at 88, under the heading.
    constexpr double kManY = kLessonY + 20;
    // The 35 is the height of his hair tip in the standing picture, 75, less that of the fingertip
    // in the hand's picture, 40. With his picture at 100 the grip is at 135, and 135 + 40 gives
    // the 175 where the two meet.
    constexpr double kGrip = kManY + 35;
    constexpr double kHandHigh = 87;
    AnimDataWriter w({"hints1", 320, 320, 12, 160, 160});
    // This layer has no frames from 7 to 22, as the drag pictures bring their own hand. Frames
    // here during the drag would show a second one.
    const int hand = w.layer("layer_hand");
    // The hand comes down (frames 1 - 6), grips and drags (7 - 22), lets go and rises (23 - 28).
    const double step = (kGrip - kHandHigh) / 6;
    // The step is (135 - 87) / 6 = 8, so the hand goes through 87, 95 and so on to 127. It stops
    // one step short of the grip, which the drag pictures take up in frame 7.
    for (int i = 0; i < 6; ++i)
        w.frame(hand, i + 1, 1, kLessonX, kHandHigh + step * i, "hints1_hand.png");
    // The way down in reverse: from 127 in frame 23 back to 87 in frame 28, so the last frame
    // matches the first and a repeat shows no jump.
    for (int i = 0; i < 6; ++i)
        w.frame(hand, 23 + i, 1, kLessonX, kGrip - step * (i + 1), "hints1_hand.png");
    w.add(hand);
    const int man = w.layer("layer_man");
    w.frame(man, 1, 6, kLessonX, kManY, "hints1_stand.png");
    for (int i = 0; i < 16; ++i) {
        // One full swing over the 16 frames: 22 to the right at i = 3, through the middle at i =
        // 7, 22 to the left at i = 11 and back to the middle at i = 15. The sign of dx also picks
        // the picture, so he leans the way he is pulled.
        const double dx = 22 * std::sin((i + 1) * 2 * M_PI / 16);
        // He is raised over the first three frames, by about 6.7, 13.3 and then 20, and stays
        // there. Dividing by 3.0 rather than 3 keeps the fractions; whole-number division would
        // give no lift at all in the first two frames.
        const double lift = 20 * std::min(1.0, (i + 1) / 3.0);
        w.frame(man, 7 + i, 1, kLessonX + dx, kGrip - lift,
                dx < 0 ? "hints1_drag_l.png" : "hints1_drag_r.png");
    }
    w.frame(man, 23, 6, kLessonX, kManY, "hints1_stand.png");
    w.add(man);
    // Taken once both layers have been filled and added, so that the text holds the complete
    // animation.
    c.data.push_back({"anim_hints1.data", w.text()});
}

// The finger and the man are separate layers, because the finger moves while he only switches
// between two pictures at a fixed place. The two timelines are written by hand and must agree: the
// hits belong to the frames in which the finger touches him.
void addPunchLesson(Catalogue& c) {
    lessonPicture(c, "hints2_stand.png", [](QPainter& p) { drawMan(p, kLessonFeet, lessonMan()); });
    lessonPicture(c, "hints2_finger.png",
                  [](QPainter& p) { drawFingerHand(p, QPointF(100, 80), -35, 0.8); });
    lessonPicture(c, "hints2_hit.png", [](QPainter& p) {
        ManPose m = lessonMan();
        m.tilt = 8;
        m.eyesClosed = true;
        m.mouth = ManPose::Mouth::Worried;
        m.browLift = -1;
        m.blush = false;
        drawMan(p, kLessonFeet, m);
        drawStar(p, QPointF(84, 120), 12, 5, ui::kGold);
    });
    AnimDataWriter w({"hints2", 320, 320, 12, 160, 160});
    const int finger = w.layer("layer_finger");
    // The finger's tip (at (100, 80) of its picture) touches his right cheek at (78, 125) of his.
    const QPointF touch(kLessonX - 22, kLessonY + 45);
    // Two quick taps: the finger approaches, taps, lifts, taps again, then rests away from him,
    // never further than the card's right edge allows.
    static const double kReach[] = {24, 12, 0, 10, 0, 12, 20, 24};
    // Each value is the distance to the right of his cheek, and 0.6 of it is the height above, so
    // the finger comes in on a slant. At 24 the picture is at (172, 110.6); at 0 it is at (148,
    // 125), with the tip on his cheek. The zeros at i = 2 and 4 are frames 3 and 5.
    for (int i = 0; i < 8; ++i)
        w.frame(finger, i + 1, 1, touch.x() + kReach[i], touch.y() - kReach[i] * 0.6,
                "hints2_finger.png");
    // The 14.4 is 24 * 0.6, the position of frame 8, so the finger rests from frame 9 to 20
    // without a jerk.
    w.frame(finger, 9, 12, touch.x() + 24, touch.y() - 14.4, "hints2_finger.png");
    w.add(finger);
    const int man = w.layer("layer_man");
    w.frame(man, 1, 2, kLessonX, kLessonY, "hints2_stand.png");
    // The first tap, in frame 3, is one frame long, and he recovers in frame 4 before the second.
    w.frame(man, 3, 1, kLessonX, kLessonY, "hints2_hit.png");
    w.frame(man, 4, 1, kLessonX, kLessonY, "hints2_stand.png");
    // Starts with the second tap in frame 5 and lasts until frame 10, well after the finger has
    // lifted, so the reaction can be seen. The standing picture then fills frames 11 to 20, ending
    // together with the finger's layer.
    w.frame(man, 5, 6, kLessonX, kLessonY, "hints2_hit.png");
    w.frame(man, 11, 10, kLessonX, kLessonY, "hints2_stand.png");
    w.add(man);
    c.data.push_back({"anim_hints2.data", w.text()});
}

// A single layer is enough here, since man, phone and motion lines are drawn into the same picture
// and the movement comes from switching between three tilts.
void addShakeLesson(Catalogue& c) {
    static const char* kNames[] = {"hints3_phone_l.png", "hints3_phone_c.png",
                                   "hints3_phone_r.png"};
    for (int k = 0; k < 3; ++k) {
        // Gives -14, 0 and 14 degrees for k = 0, 1 and 2, matching the left, centre and right
        // order of kNames.
        const double angle = (k - 1) * 14.0;
        lessonPicture(c, kNames[k], [angle](QPainter& p) {
            p.save();
            p.translate(70, 104);
            p.rotate(angle);
            // Small enough that the tilted phone stays inside its canvas and off the card's edge.
            p.scale(0.88, 0.88);
            p.setPen(QPen(ui::kInk, 3));
            p.setBrush(QColor(0x44, 0x44, 0x4C));
            p.drawRoundedRect(QRectF(-52, -90, 104, 180), 14, 14);
            p.setBrush(QColor(0xCF, 0xEA, 0xF6));
            p.drawRoundedRect(QRectF(-44, -76, 88, 148), 4, 4);
            ManPose m;
            m.scale = 0.72;
            // Drawn inside the turned phone, his tilt adds to the phone's. At -14 he gets 22.4,
            // which leaves him about 8.4 degrees the other way on the canvas, as if thrown against
            // the movement.
            m.tilt = -angle * 1.6;
            m.mouth = angle == 0 ? ManPose::Mouth::Open : ManPose::Mouth::Worried;
            m.browLift = 1;
            m.armLeft = 70;
            m.armRight = 70;
            // Keeps his raised arms and leaning body within the screen, which is the same
            // rectangle. The restore below lifts the clip along with the rotation, so the motion
            // lines are drawn upright and uncut.
            p.setClipRect(QRectF(-44, -76, 88, 148));
            drawMan(p, QPointF(0, 70), m);
            p.restore();
            // The upright phone gets no motion lines. The others have two on the side the picture
            // is named for, the lower one 5 points further in; 8 and 132 are equally far from the
            // edges of the 140-point canvas.
            if (angle != 0) {
                p.setPen(QPen(ui::kOrange, 3, Qt::SolidLine, Qt::RoundCap));
                const double x = angle < 0 ? 8 : 132;
                p.drawLine(QPointF(x, 70), QPointF(x, 90));
                p.drawLine(QPointF(x + (angle < 0 ? 5 : -5), 110),
                           QPointF(x + (angle < 0 ? 5 : -5), 126));
            }
        });
    }
    AnimDataWriter w({"hints3", 320, 320, 12, 160, 160});
    const int ph = w.layer("layer_phone");
    // Indices into kNames. The centre picture comes between left and right each time, so the phone
    // swings through 0 instead of jumping by 28 degrees. The length must match the 12 frames of
    // the loop below.
    static const int kSeq[] = {1, 0, 1, 2, 1, 0, 1, 2, 1, 0, 1, 2};
    for (int i = 0; i < 12; ++i)
        w.frame(ph, i + 1, 1, kLessonX, kLessonY, kNames[kSeq[i]]);
    // After the last swing to the right the phone comes back upright and rests from frame 13 to
    // 20, a pause before any repeat.
    w.frame(ph, 13, 8, kLessonX, kLessonY, kNames[1]);
    w.add(ph);
    c.data.push_back({"anim_hints3.data", w.text()});
}

}  // namespace

// Fills the catalogue with the hint cards, the banner, the lesson texts and the lesson animations.
// The callbacks take what they need by value or refer to static tables, so they do not depend on
// this function's locals.
void addHintPictures(Catalogue& c) {
    for (const Hint& h : kHints)
        c.perLangFolder("hints/", h.file, 280, 110,
                        [&h](QPainter& p, Lang l) { hintPicture(p, h, l); });
    c.perLangFolder("hints/", "banner_QZ2.png", 280, 90, sequelBanner);
    // k is captured by value, because the loop variable is gone once the loop ends. The file
    // numbers start at 1, so k = 0 writes hints1.png, the companion of anim_hints1.data.
    for (int k = 0; k < 3; ++k)
        c.perLangFolder("hints/", "hints" + std::to_string(k + 1) + ".png", 140, 150,
                        [k](QPainter& p, Lang l) {
                            drawText(p, QRectF(4, 4, 132, 142), kLessons[k].in(l), l, 20, ui::kInk,
                                     Qt::AlignLeft | Qt::AlignVCenter);
                        });
    // The heading, with room around it (the text picture below starts at 55 points down).
    c.perLangFolder("hints/", "hints_intro.png", 280, 52, [](QPainter& p, Lang l) {
        drawOutlinedText(p, QRectF(6, 4, 268, 44), kLessonIntro.in(l), l, 22, ui::kOrange, ui::kInk,
                         1.8);
    });
    // The words stop at x = 194 and the man stands at 230, small enough to leave them clear with
    // both arms raised.
    c.perLangFolder("hints/", "hints4.png", 270, 160, [](QPainter& p, Lang l) {
        ManPose m;
        m.scale = 0.55;
        m.armLeft = 135;
        m.armRight = 135;
        m.mouth = ManPose::Mouth::Grin;
        drawMan(p, QPointF(230, 150), m);
        drawText(p, QRectF(4, 4, 190, 152), kLessonsDone.in(l), l, 20, ui::kInk,
                 Qt::AlignLeft | Qt::AlignVCenter);
    });
    addDragLesson(c);
    addPunchLesson(c);
    addShakeLesson(c);
}

}  // namespace dz::scenery_gen
