// Dialog cards, banners, the photo frame, the upload notices and the web pages' buttons.
#include <QLinearGradient>
#include <QPainterPath>
#include <cmath>

#include "catalogue.h"
#include "little_man.h"
#include "ui_kit.h"

namespace dz::scenery_gen {

namespace {

const Texts kHooray{"Hooray!", "Evviva!", "やったね！", "太棒了！"};
const Texts kAllFound{"You found all 26 things I can do!",
                      "Hai scoperto tutte le 26 cose che so fare!",
                      "ぼくが|できる|26の|ことを|全部|見つけたね！", "你|发现了|我会做的|全部|26件事！"};
const Texts kSequel{"Dezevod 2: new tricks, new friends. Tap here!",
                    "Dezevod 2: nuovi trucchi, nuovi amici. Tocca qui!",
                    "Dezevod 2：|新しい|ワザと|友だち。|ここを|タップ！",
                    "Dezevod 2：|新把戏，|新朋友。|点这里！"};
const Texts kShare{"Share", "Condividi", "シェア", "分享"};
const Texts kUnlocked{"New background unlocked!", "Nuovo sfondo sbloccato!",
                      "新しい|背景が|使えるよ！", "新背景|已解锁！"};
const Texts kUnlockedSub{"Change it any time in the settings.",
                         "Puoi cambiarlo quando vuoi nelle impostazioni.",
                         "設定で|いつでも|変えられるよ。", "随时|可以|在设置里|更换。"};
const Texts kPunchBanner{"Enough punching! Play Dezevod 2", "Basta pugni! Gioca a Dezevod 2",
                         "パンチは|もう|やめて！|Dezevod 2で|遊ぼう", "别再打了！|来玩 Dezevod 2"};
const Texts kUploading{"Uploading…", "Caricamento…", "アップロード中…", "上传中…"};
const Texts kUploaded{"Done! Your post is on its way.", "Fatto! Il tuo messaggio è partito.",
                      "できた！|投稿を|送ったよ。", "完成！|已经|发出去啦。"};

void confetti(QPainter& p, const QRectF& area, int count, unsigned seed) {
    static const QColor kColours[] = {ui::kRed, ui::kTeal, ui::kGold, ui::kGreen, ui::kOrange};
    unsigned s = seed;
    auto next = [&s] {
        s = s * 1103515245u + 12345u;
        return (s >> 8) & 0xFFFF;
    };
    p.save();
    p.setPen(Qt::NoPen);
    for (int i = 0; i < count; ++i) {
        const double x = area.left() + next() % static_cast<unsigned>(area.width());
        const double y = area.top() + next() % static_cast<unsigned>(area.height());
        p.save();
        p.translate(x, y);
        p.rotate(next() % 180);
        p.setBrush(kColours[next() % 5]);
        p.drawRoundedRect(QRectF(-3, -1.5, 6, 3), 1, 1);
        p.restore();
    }
    p.restore();
}

// The win picture is centred on the screen, so its origin is at (1, 5); below, the card is in the
// picture's points and the rest is drawn at screen points less (10, 15).
void winGame(QPainter& p, Lang l) {
    // The card reaches down and out past the OK and share buttons that the game puts over its
    // lower corners, so both sit on it with room to spare.
    drawCard(p, QRectF(3, 13, 312, 452), 22);
    p.translate(9, 10);
    // Confetti around the words, never over them: a band above the title, the margins beside
    // the text, and the air about his head.
    confetti(p, QRectF(16, 8, 268, 10), 12, 7);
    confetti(p, QRectF(10, 20, 12, 100), 8, 11);
    confetti(p, QRectF(278, 20, 12, 100), 8, 13);
    confetti(p, QRectF(24, 122, 252, 40), 16, 17);
    drawOutlinedText(p, QRectF(20, 18, 260, 48), kHooray.in(l), l, 34, ui::kOrange, ui::kInk, 2);
    drawText(p, QRectF(24, 66, 252, 50), kAllFound.in(l), l, 18, ui::kInk);
    drawGlow(p, QPointF(150, 196), 90, 70, QColor(255, 230, 140, 200));
    ManPose pose;
    pose.scale = 0.95;
    pose.armLeft = 138;
    pose.armRight = 142;
    pose.mouth = ManPose::Mouth::Grin;
    pose.browLift = 0.8;
    pose.stride = 6;
    drawMan(p, QPointF(150, 268), pose);
    for (int i = 0; i < 26; ++i) {
        const QPointF c(31 + i * 9.5, i % 2 ? 283 : 291);
        p.setPen(QPen(ui::kInk, 1.2));
        p.setBrush(ui::kGold);
        p.drawEllipse(c, 4.5, 4.5);
    }
    // The sequel strip: the whole area is a link, so it looks like one.
    const QRectF strip(18, 307, 264, 76);
    QLinearGradient g(strip.topLeft(), strip.bottomLeft());
    g.setColorAt(0, QColor(0x4F, 0x7F, 0xC4));
    g.setColorAt(1, ui::kBlue);
    p.setPen(QPen(ui::kInk, 2.5));
    p.setBrush(g);
    p.drawRoundedRect(strip, 14, 14);
    drawStar(p, QPointF(44, 345), 14, 6, ui::kGold);
    drawOutlinedText(p, QRectF(64, 312, 210, 66), kSequel.in(l), l, 17, Qt::white, ui::kInk, 1.6);
}

// Centred at (160, 173): the picture's origin is at (25, 43) on the screen.
void unlockedBackground(QPainter& p, Lang l) {
    // The card holds the OK button that the game puts at (160, 263), below the words.
    drawCard(p, QRectF(3, 8, 264, 246), 20);
    p.translate(0, 5);
    // A tiny landscape: the new world waiting behind the glass.
    const QRectF pic(75, 20, 120, 84);
    p.save();
    QPainterPath frame;
    frame.addRoundedRect(pic, 10, 10);
    p.setClipPath(frame);
    QLinearGradient sky(pic.topLeft(), pic.bottomLeft());
    sky.setColorAt(0, QColor(0xA9, 0xD8, 0xF2));
    sky.setColorAt(1, QColor(0xE4, 0xF4, 0xFB));
    p.fillRect(pic, sky);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0x9C, 0xD0, 0x7E));
    p.drawEllipse(QPointF(110, 118), 70, 32);
    p.setBrush(QColor(0x86, 0xC0, 0x6A));
    p.drawEllipse(QPointF(175, 122), 50, 30);
    p.setBrush(QColor(0xFF, 0xE3, 0x80));
    p.drawEllipse(QPointF(165, 40), 11, 11);
    p.restore();
    p.setPen(QPen(ui::kInk, 2.5));
    p.setBrush(Qt::NoBrush);
    p.drawRoundedRect(pic, 10, 10);
    drawStar(p, QPointF(70, 24), 12, 5, ui::kGold);
    drawStar(p, QPointF(200, 98), 9, 4, ui::kGold);
    drawText(p, QRectF(18, 110, 234, 50), kUnlocked.in(l), l, 21, ui::kInk);
    drawText(p, QRectF(24, 158, 222, 26), kUnlockedSub.in(l), l, 13, QColor(0x6B, 0x55, 0x48),
             Qt::AlignCenter, false);
}

void hintDialogBackground(QPainter& p) {
    // Dims the world around the card; the card holds the hint, the banner and the OK button.
    p.fillRect(QRectF(0, 0, 320, 320), QColor(0x20, 0x16, 0x10, 120));
    drawCard(p, QRectF(8, 8, 304, 304), 22);
}

void punchBanner(QPainter& p, Lang l) {
    const QRectF r(2, 2, 296, 54);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 50));
    p.drawRoundedRect(r.translated(0, 2), 16, 16);
    QLinearGradient g(r.topLeft(), r.bottomLeft());
    g.setColorAt(0, QColor(0xF7, 0x6A, 0x55));
    g.setColorAt(1, ui::kRed);
    p.setPen(QPen(ui::kInk, 2.5));
    p.setBrush(g);
    p.drawRoundedRect(r, 16, 16);
    // A cartoon "pow" burst on the left.
    QPainterPath burst;
    for (int i = 0; i < 16; ++i) {
        const double a = i * M_PI / 8;
        const double rr = i % 2 ? 11 : 20;
        const QPointF pt(31 + rr * std::cos(a), 29 + rr * std::sin(a));
        if (i == 0)
            burst.moveTo(pt);
        else
            burst.lineTo(pt);
    }
    burst.closeSubpath();
    p.setBrush(ui::kGold);
    p.drawPath(burst);
    drawOutlinedText(p, QRectF(58, 6, 232, 46), kPunchBanner.in(l), l, 18, Qt::white, ui::kInk,
                     1.6);
}

void photoFrame(QPainter& p) {
    // A tilted instant-photo frame; the window matches the photo, turned the same 6.8 degrees.
    p.save();
    p.translate(100, 100);
    p.rotate(6.8);
    QPainterPath outer, window;
    outer.addRoundedRect(QRectF(-88, -88, 176, 176), 5, 5);
    window.addRect(QRectF(-78, -78, 156, 156));
    const QPainterPath frame = outer.subtracted(window);
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0, 0, 0, 55));
    p.drawPath(frame.translated(2, 3));
    p.setPen(QPen(QColor(0xC9, 0xBB, 0xA4), 1.5));
    p.setBrush(QColor(0xFF, 0xFD, 0xF7));
    p.drawPath(frame);
    // A strip of tape at the top.
    p.setPen(Qt::NoPen);
    p.setBrush(QColor(0xF6, 0xE0, 0x9A, 200));
    p.drawRect(QRectF(-26, -96, 52, 16));
    p.restore();
}

void uploading(QPainter& p, Lang l) {
    drawCard(p, QRectF(3, 3, 214, 74), 18);
    for (int i = 0; i < 3; ++i) {
        p.setPen(Qt::NoPen);
        p.setBrush(i == 0 ? ui::kTeal : i == 1 ? ui::kOrange : ui::kRed);
        p.drawEllipse(QPointF(30 + i * 14, 40), 5, 5);
    }
    drawText(p, QRectF(64, 12, 148, 56), kUploading.in(l), l, 18, ui::kInk);
}

// Centred at (160, 160): the picture's origin is at (30, 15) on the screen.
void uploaded(QPainter& p, Lang l) {
    // The card holds the OK button that the game puts at (160, 270), below the words.
    drawCard(p, QRectF(3, 15, 254, 270), 20);
    p.translate(0, 12);
    ManPose pose;
    pose.scale = 0.7;
    pose.armRight = 135;
    pose.armLeft = 20;
    pose.mouth = ManPose::Mouth::Grin;
    drawMan(p, QPointF(86, 150), pose);
    // A paper plane flying off from his raised hand.
    QPainterPath plane;
    plane.moveTo(150, 70);
    plane.lineTo(215, 40);
    plane.lineTo(175, 95);
    plane.lineTo(168, 76);
    plane.closeSubpath();
    p.setPen(QPen(ui::kInk, 2, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
    p.setBrush(Qt::white);
    p.drawPath(plane);
    p.setPen(QPen(ui::kTeal, 2, Qt::DashLine, Qt::RoundCap));
    p.setBrush(Qt::NoBrush);
    p.drawArc(QRectF(112, 72, 60, 60), 100 * 16, 90 * 16);
    drawText(p, QRectF(20, 152, 220, 56), kUploaded.in(l), l, 18, ui::kInk);
}

void webButton(QPainter& p, const QSizeF& size, const char* label, const QColor& colour) {
    drawLabelButton(p, size, label, Lang::En, colour, false, 18);
}

}  // namespace

void addDialogPictures(Catalogue& c) {
    c.perLangSuffix("uipic/win_game", 318, 470, winGame);
    for (Lang l : kLangs) {
        // The Chinese share button sits further left and is narrower.
        const int w = l == Lang::Zh ? 110 : 170;
        c.picture("uipic/win_share_" + code(l) + ".png", w, 48, [l, w](QPainter& p) {
            drawLabelButton(p, QSizeF(w, 48), kShare.in(l), l, ui::kTeal, false, 20);
        });
    }
    c.perLangSuffix("uipic/background_unlocked", 270, 260, unlockedBackground);
    c.picture("uipic/hint_dialog_background.png", 320, 320, hintDialogBackground);
    c.perLangSuffix("uipic/banner", 300, 60, punchBanner);
    c.picture("uipic/photo_frame.png", 200, 200, photoFrame);
    c.perLangSuffix("uipic/screenshot_uploading", 220, 80, uploading);
    c.perLangSuffix("uipic/photo_uploaded", 260, 290, uploaded);
    // Narrow enough to sit inside the win card at its lower right corner, (270, 430).
    c.picture("html/im/ok.png", 72, 48,
              [](QPainter& p) { webButton(p, QSizeF(72, 48), "OK", ui::kGreen); });
    c.picture("html/im/cancel.png", 108, 48, [](QPainter& p) {
        webButton(p, QSizeF(108, 48), "Cancel", QColor(0x9A, 0x8A, 0x80));
    });
    c.picture("html/im/send.png", 108, 48,
              [](QPainter& p) { webButton(p, QSizeF(108, 48), "Send", ui::kTeal); });
}

}  // namespace dz::scenery_gen
