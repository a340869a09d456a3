// Control panel, its buttons and glow, the happiness bar, coins, balloon, clock, fingerprint.
#include <QLinearGradient>
#include <QPainterPath>
#include <cmath>

#include "catalogue.h"
#include "ui_kit.h"

namespace dz::scenery_gen {

namespace {

enum class Icon { Home, Camera, Bulb, Gear, Speaker, SpeakerOff };

// The size of a menu button's picture. panelButton insets the face from the same numbers, so the
// two stay in step.
constexpr int kButtonW = 78;
constexpr int kButtonH = 44;

QPen iconPen(double w = 3.2) {
    QPen pen(Qt::white, w);
    pen.setCapStyle(Qt::RoundCap);
    pen.setJoinStyle(Qt::RoundJoin);
    return pen;
}

// Draws the icon around `c` in two passes, shadow first. Shapes use coordinates relative to the
// icon's middle, so one drawing serves both passes.
void drawIcon(QPainter& p, Icon icon, const QPointF& c) {
    p.save();
    p.translate(c);
    // A dark drop under the white icon keeps it readable on every button colour.
    for (int pass = 0; pass < 2; ++pass) {
        // Each pass has its own save and restore; without them the shadow's 1.5-point shift and
        // any brush set by a case would carry into the white pass.
        p.save();
        if (pass == 0)
            p.translate(0, 1.5);
        const QColor col = pass == 0 ? QColor(0, 0, 0, 70) : QColor(Qt::white);
        QPen pen = iconPen();
        pen.setColor(col);
        p.setPen(pen);
        p.setBrush(Qt::NoBrush);
        switch (icon) {
            case Icon::Home: {
                QPainterPath roof;
                roof.moveTo(-12, -1);
                roof.lineTo(0, -11);
                roof.lineTo(12, -1);
                p.drawPath(roof);
                p.drawRoundedRect(QRectF(-8, -2, 16, 13), 2, 2);
                p.setBrush(col);
                p.drawRect(QRectF(-2, 4, 4, 7));
                break;
            }
            case Icon::Camera:
                p.drawRoundedRect(QRectF(-13, -7, 26, 18), 4, 4);
                p.drawRect(QRectF(-6, -11, 8, 4));
                p.drawEllipse(QPointF(0, 2), 5, 5);
                p.setBrush(col);
                p.drawEllipse(QPointF(8, -3), 1.2, 1.2);
                break;
            case Icon::Bulb: {
                p.drawEllipse(QPointF(0, -3), 8, 8);
                p.drawLine(QPointF(-4, 8), QPointF(4, 8));
                p.drawLine(QPointF(-3, 12), QPointF(3, 12));
                p.setPen(iconPen(2));
                if (pass == 1)
                    p.setPen(QPen(Qt::white, 2, Qt::SolidLine, Qt::RoundCap));
                p.drawLine(QPointF(-2, -1), QPointF(0, 2));
                p.drawLine(QPointF(2, -1), QPointF(0, 2));
                break;
            }
            case Icon::Gear: {
                QPainterPath gear;
                // Sixteen points, 22.5 degrees apart, taken in pairs: 0 and 1 lie at radius 12.5,
                // 2 and 3 at 9.5, and so on. That gives four teeth with sloping sides.
                for (int i = 0; i < 16; ++i) {
                    const double a = i * M_PI / 8;
                    const double r = (i / 2) % 2 == 0 ? 12.5 : 9.5;
                    const QPointF pt(r * std::cos(a), r * std::sin(a));
                    if (i == 0)
                        gear.moveTo(pt);
                    else
                        gear.lineTo(pt);
                }
                gear.closeSubpath();
                p.drawPath(gear);
                p.drawEllipse(QPointF(0, 0), 3.8, 3.8);
                break;
            }
            case Icon::Speaker:
            case Icon::SpeakerOff: {
                QPainterPath box;
                box.moveTo(-12, -4);
                box.lineTo(-7, -4);
                box.lineTo(0, -10);
                box.lineTo(0, 10);
                box.lineTo(-7, 4);
                box.lineTo(-12, 4);
                box.closeSubpath();
                p.setBrush(col);
                p.drawPath(box);
                p.setBrush(Qt::NoBrush);
                if (icon == Icon::Speaker) {
                    // Qt counts arc angles in sixteenths of a degree, anticlockwise from three
                    // o'clock. Starting at -60 and spanning 120 makes a wave that bulges right,
                    // away from the speaker.
                    p.drawArc(QRectF(-2, -6, 10, 12), -60 * 16, 120 * 16);
                    p.drawArc(QRectF(-3, -11, 18, 22), -55 * 16, 110 * 16);
                } else {
                    p.drawLine(QPointF(4, -6), QPointF(13, 6));
                    p.drawLine(QPointF(13, -6), QPointF(4, 6));
                }
                break;
            }
        }
        p.restore();
    }
    p.restore();
}

void panelButton(QPainter& p, Icon icon, const QColor& colour, bool pressed) {
    // The face is 74 by 38 in a picture of 78 by 44, leaving 2 points at the top and sides and 4
    // at the bottom. A pressed icon sits 1 point lower.
    const QRectF face(2, 2, kButtonW - 4, kButtonH - 6);
    drawButtonFace(p, face, colour, pressed, 13);
    drawIcon(p, icon, face.center() + QPointF(0, pressed ? 1 : 0));
}

void panelBackground(QPainter& p) {
    const QRectF r(0, 0, 320, 167);
    QLinearGradient g(0, 0, 0, 167);
    g.setColorAt(0, QColor(0x74, 0x5B, 0x4B));
    g.setColorAt(1, ui::kPanel);
    QPainterPath shape;
    // The shape is 20 points taller than the picture, so its lower rounded corners, which begin at
    // 173, fall outside the 167 points. Only the top corners look round.
    shape.addRoundedRect(r.adjusted(0, 0, 0, 20), 14, 14);
    p.setPen(Qt::NoPen);
    p.setBrush(g);
    p.drawPath(shape);
    // The top edge: a lighter lip, like the rim of the phone's frame.
    p.setBrush(QColor(0x8E, 0x72, 0x5F));
    QPainterPath lip;
    lip.addRoundedRect(QRectF(0, 0, 320, 9), 4, 4);
    p.drawPath(lip);
    p.setBrush(QColor(0x3B, 0x2A, 0x20, 90));
    p.drawRect(QRectF(0, 8, 320, 1.5));
    // The groove the coins sit in.
    p.setBrush(QColor(0x3B, 0x2A, 0x20, 110));
    p.drawRoundedRect(QRectF(10, 18, 300, 27), 13, 13);
    p.setBrush(QColor(255, 255, 255, 25));
    p.drawRoundedRect(QRectF(10, 43, 300, 2), 1, 1);
    // Faint stitches give the panel a soft, toy-like feel.
    QPen stitch(QColor(255, 240, 220, 60), 1.4, Qt::DashLine, Qt::RoundCap);
    p.setPen(stitch);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(5, 13, 310, 150), 12, 12);
}

void coin(QPainter& p, bool on) {
    // The radius of 6 plus half the 1.4 pen reaches 6.7 of the 7 points available, so a thicker
    // outline would be cut off at the edge.
    const QPointF c(7, 7);
    p.setPen(QPen(ui::kInk, 1.4));
    p.setBrush(on ? ui::kGold : QColor(0x9C, 0x8E, 0x80));
    p.drawEllipse(c, 6, 6);
    p.setPen(Qt::NoPen);
    p.setBrush(on ? QColor(0xFF, 0xE2, 0x7A) : QColor(0xB4, 0xA8, 0x9C));
    p.drawEllipse(c + QPointF(-1, -1), 3.6, 3.6);
    if (on)
        drawStar(p, c, 3.2, 1.4, QColor(0xE8, 0x9A, 0x10), false);
}

// Faces run from smiling at band 0 to angry at band 3. The band indexes the colour table directly,
// so it must be a valid index, although the mouth has a default case.
void happinessFace(QPainter& p, int band) {
    const QPointF c(14, 14);
    p.setPen(QPen(ui::kInk, 2));
    // QColor built from a QRgb ignores the alpha bits, so the face comes out opaque.
    p.setBrush(QColor(QRgb{art::HAPPINESS_BANDS[band]}));
    p.drawEllipse(c, 12, 12);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(255, 255, 255, 70));
    p.drawEllipse(c + QPointF(-4, -5), 4.5, 3);
    p.setBrush(ui::kInk);
    p.drawEllipse(c + QPointF(-4.5, -2), 1.7, 2.2);
    p.drawEllipse(c + QPointF(4.5, -2), 1.7, 2.2);
    QPen mouth(ui::kInk, 2, Qt::SolidLine, Qt::RoundCap);
    p.setPen(mouth);
    p.setBrush(Qt::NoBrush);
    QPainterPath m;
    // With y growing downwards, a curve's middle point below its ends smiles and one above them
    // frowns. The brows are drawn at once inside their cases, while the mouth waits in `m` until
    // after the switch.
    switch (band) {
        case 0:
            m.moveTo(c + QPointF(-6, 3));
            m.quadTo(c + QPointF(0, 10), c + QPointF(6, 3));
            break;
        case 1:
            m.moveTo(c + QPointF(-5, 5));
            m.lineTo(c + QPointF(5, 5));
            break;
        case 2:
            m.moveTo(c + QPointF(-5, 7));
            m.quadTo(c + QPointF(0, 3), c + QPointF(5, 7));
            p.drawLine(c + QPointF(-7, -7), c + QPointF(-2, -6));
            p.drawLine(c + QPointF(7, -7), c + QPointF(2, -6));
            break;
        default:
            m.moveTo(c + QPointF(-6, 8));
            m.quadTo(c + QPointF(0, 1), c + QPointF(6, 8));
            // Angry brows slanting to the nose.
            p.drawLine(c + QPointF(-7, -8), c + QPointF(-2, -5));
            p.drawLine(c + QPointF(7, -8), c + QPointF(2, -5));
            break;
    }
    p.drawPath(m);
}

void happinessFrame(QPainter& p) {
    // Only the rim: the coloured fill is drawn by the game beneath it.
    QPainterPath outer, inner;
    // Subtracting the inner shape leaves a ring 1 point wide and keeps the middle transparent.
    outer.addRoundedRect(QRectF(0, 0, 264, 16), 5, 5);
    inner.addRoundedRect(QRectF(1, 1, 262, 14), 4, 4);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x3B, 0x2A, 0x20, 150));
    p.drawPath(outer.subtracted(inner));
    // A 1.6-point pen centred 1.8 points in covers 1.0 to 2.6, so the white rim begins exactly
    // where the dark ring ends.
    QPen rim(Qt::white, 1.6);
    p.setPen(rim);
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(QRectF(1.8, 1.8, 260.4, 12.4), 3.6, 3.6);
}

// The game centres the balloon and its word 6 points right of a coin, and the coins run from 22
// to 297 points across the 320-point screen: so the body sits over the coin, 5.5 points left of
// the picture's centre, and is narrow enough to stay on the screen over the first coin and the
// last, its outline included.
constexpr double kBalloonBodyShift = -5.5;
// Over the coin at 22 the picture's centre is at 28 and the body's at 22.5, so the body starts at
// 2.5, or 1.5 with its outline. Over the coin at 297 it ends at 317.5, or 318.5 outlined, still
// within 320. okWord takes its width from this value too.
constexpr double kBalloonBodyW = 40;

void balloon(QPainter& p) {
    const double centre = 32 + kBalloonBodyShift;
    QPainterPath b;
    b.addRoundedRect(QRectF(centre - kBalloonBodyW / 2, 3, kBalloonBodyW, 32), 14, 14);
    QPainterPath tail;
    // The tail starts at 31, above the body's lower edge at 35, so the union below has no line
    // between them. Its x values are fixed around 26 and do not follow kBalloonBodyShift; a new
    // shift needs them moved by hand.
    tail.moveTo(21, 31);
    tail.lineTo(26, 45);  // the tip, over the coin
    tail.lineTo(31, 31);
    tail.closeSubpath();
    const QPainterPath shape = b.united(tail);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 40));
    p.drawPath(shape.translated(0, 1.5));
    p.setPen(QPen(ui::kInk, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(shape);
}

// The word on a 52-point picture centred where the balloon is, within the body.
void okWord(QPainter& p, const char* word, const QColor& colour) {
    // The word's box is 34 wide and runs from 26 - 5.5 - 17 = 3.5 to 37.5. The shift is the
    // balloon's own, so pictures centred on the same point leave 3 points of body on either side
    // of the box.
    const double width = kBalloonBodyW - 6;
    drawOutlinedText(p, QRectF(26 + kBalloonBodyShift - width / 2, 0, width, 20), word, Lang::En,
                     16, colour, ui::kInk, 1.2);
}

void fingerprint(QPainter& p) {
    p.save();
    p.translate(13, 16);
    QPen ridge(QColor(0x50, 0x48, 0x44, 80), 1.3, Qt::SolidLine, Qt::RoundCap);
    p.setPen(ridge);
    p.setBrush(Qt::NoBrush);
    // Ridges grow outwards from the picture's middle. The last has radii 12.2 and 15, which with
    // half the pen reach 12.85 and 15.65 and just fit the 26 by 32 picture.
    for (int i = 0; i < 7; ++i) {
        const double rx = 2 + i * 1.7;
        const double ry = 3 + i * 2.0;
        const int gap = 30 + (i * 37) % 60;  // every ridge breaks somewhere else
        // The opening is two thirds of `gap`, rounded down. For i = 1 the gap is 67, so the arc
        // starts at 157 degrees and spans 360 - 44 = 316, leaving 113 to 157 open.
        p.drawArc(QRectF(-rx, -ry, rx * 2, ry * 2), (90 + gap) * 16, (360 - 2 * gap / 3) * 16);
    }
    p.restore();
}

// Hands of an alarm clock at 11:55 + (n - 1) minutes; picture 6 is the full hour.
void clockPicture(QPainter& p, int n) {
    const QPointF c(32, 35);
    const bool hour = n == 6;
    // Bells and feet.
    p.setPen(QPen(ui::kInk, 2.2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(hour ? ui::kGold : ui::kRed);
    // The flat sides of the bells face the clock: the left chord spans 30 to 210 degrees, the
    // right one -30 to 150. The body is painted afterwards and covers whatever overlaps it.
    p.drawChord(QRectF(6, 4, 18, 18), 30 * 16, 180 * 16);
    p.drawChord(QRectF(40, 4, 18, 18), -30 * 16, 180 * 16);
    p.drawLine(QPointF(18, 56), QPointF(13, 62));
    p.drawLine(QPointF(46, 56), QPointF(51, 62));
    p.drawEllipse(c, 24, 24);
    p.setBrush(ui::kCream);
    p.drawEllipse(c, 19, 19);
    p.setPen(QPen(ui::kInk, 1.6, Qt::SolidLine, Qt::RoundCap));
    for (int i = 0; i < 12; ++i) {
        // Angle 0 is twelve o'clock and grows clockwise, hence sine for x and minus cosine for y.
        // The hands below use the same convention.
        const double a = i * M_PI / 6;
        const double r0 = i % 3 == 0 ? 14 : 16;
        p.drawLine(c + QPointF(r0 * std::sin(a), -r0 * std::cos(a)),
                   c + QPointF(17.5 * std::sin(a), -17.5 * std::cos(a)));
    }
    // Pictures 1 to 5 give minutes 55 to 59. Using 60 for the full hour, not 0, lets the hour hand
    // need no special case: 11 + 60 / 60 = 12 points straight up, while picture 1 puts it at 357.5
    // degrees.
    const int minute = hour ? 60 : 54 + n;
    const double ma = minute * M_PI / 30;
    const double ha = (11 + minute / 60.0) * M_PI / 6;
    p.setPen(QPen(ui::kInk, 3, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(9 * std::sin(ha), -9 * std::cos(ha)));
    p.setPen(QPen(ui::kRed, 2.2, Qt::SolidLine, Qt::RoundCap));
    p.drawLine(c, c + QPointF(15 * std::sin(ma), -15 * std::cos(ma)));
    p.setPen(Qt::NoPen);
    p.setBrush(ui::kInk);
    p.drawEllipse(c, 2.2, 2.2);
    if (hour) {
        // Full hour: little rays around the ringing clock.
        p.setPen(QPen(ui::kGold.darker(120), 2.2, Qt::SolidLine, Qt::RoundCap));
        // The half step of 22.5 degrees keeps rays off the vertical. The lowest tips end at 35 +
        // 27.7 = 62.7, whereas a ray straight down would reach 65 in a picture 64 high.
        for (int i = 0; i < 8; ++i) {
            const double a = i * M_PI / 4 + M_PI / 8;
            p.drawLine(c + QPointF(26 * std::cos(a), 26 * std::sin(a)),
                       c + QPointF(30 * std::cos(a), 30 * std::sin(a)));
        }
    } else {
        // The minutes left, in a badge.
        p.setPen(QPen(ui::kInk, 1.6));
        p.setBrush(ui::kTeal);
        p.drawEllipse(QPointF(53, 53), 9, 9);
        // Picture 1 shows 5 and picture 5 shows 1; the full hour never gets here. The box is the
        // square around the badge, so both must move together.
        drawOutlinedText(p, QRectF(44, 44, 18, 18), QString::number(6 - n), Lang::En, 12, Qt::white,
                         ui::kInk, 1);
    }
}

// One menu button; its name is the file stem shared by the normal and the pressed picture.
struct ButtonRow {
    const char* name;
    Icon icon;
    QColor colour;
};

}  // namespace

// Registers names, sizes and painters without painting anything. generate in main.cpp runs each
// painter later, once per scale and on several threads, so painters must not share state that
// changes.
void addPanelPictures(Catalogue& c) {
    c.picture("uipic/buttons_bkg.png", 320, 167, panelBackground);
    const ButtonRow buttons[] = {
        {"menu_msg", Icon::Home, ui::kOrange},
        {"menu_pic", Icon::Camera, ui::kTeal},
        {"menu_inf", Icon::Bulb, QColor(0xE8, 0xB4, 0x20)},
        {"menu_set", Icon::Gear, ui::kBlue},
        {"menu_aud", Icon::Speaker, ui::kGreen},
        {"menu_aud2", Icon::SpeakerOff, QColor(0x9A, 0x8A, 0x80)},
    };
    for (const ButtonRow& b : buttons) {
        for (bool pressed : {false, true}) {
            const std::string path =
                std::string("uipic/") + b.name + (pressed ? "_on" : "") + ".png";
            // The row and the flag are captured by value, because the `buttons` array is gone by
            // the time the painter runs.
            c.picture(path, kButtonW, kButtonH,
                      [b, pressed](QPainter& p) { panelButton(p, b.icon, b.colour, pressed); });
        }
    }
    c.picture("uipic/menu_blink.png", 100, 64, [](QPainter& p) {
        drawGlow(p, QPointF(50, 32), 48, 30, QColor(255, 248, 200, 235));
    });
    c.picture("uipic/happiness_frame.png", 264, 16, happinessFrame);
    for (int band = 0; band < 4; ++band)
        c.picture("uipic/happiness_face_" + std::to_string(band + 1) + ".png", 28, 28,
                  [band](QPainter& p) { happinessFace(p, band); });
    c.picture("uipic/coin_off.png", 14, 14, [](QPainter& p) { coin(p, false); });
    c.picture("uipic/coin_on.png", 14, 14, [](QPainter& p) { coin(p, true); });
    c.picture("uipic/coin_aura.png", 30, 30, [](QPainter& p) {
        drawGlow(p, QPointF(15, 15), 15, 15, QColor(255, 226, 110, 240));
    });
    c.picture("uipic/balloon.png", 64, 46, balloon);
    c.picture("uipic/ok_1.png", 52, 20, [](QPainter& p) { okWord(p, "OK!", ui::kGreen); });
    c.picture("uipic/ok_2.png", 52, 20, [](QPainter& p) { okWord(p, "Yay!", ui::kOrange); });
    c.picture("uipic/ok_3.png", 52, 20, [](QPainter& p) { okWord(p, "Wow!", ui::kTeal); });
    c.picture("uipic/fingerprint.png", 26, 32, fingerprint);
    for (int n = 1; n <= 6; ++n)
        c.picture("uipic/clock" + std::to_string(n) + ".png", 64, 64,
                  [n](QPainter& p) { clockPicture(p, n); });
}

}  // namespace dz::scenery_gen
