#pragma once

#include <QColor>
#include <QFont>
#include <QPainter>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <string>
#include <vector>

#include "base/art_palette.h"
#include "lang.h"

namespace dz::scenery_gen {

// Interface colours: friendly, high contrast, dark text on light cards.
namespace ui {
inline const QColor kCream{QRgb{art::CREAM}};
inline const QColor kCreamShade{QRgb{art::CREAM_SHADE}};
inline const QColor kInk{QRgb{art::OUTLINE}};
inline const QColor kOrange{QRgb{art::ORANGE}};
inline const QColor kTeal{QRgb{art::SHIRT_TEAL}};
inline const QColor kRed{QRgb{art::SHIRT}};
inline const QColor kBlue{QRgb{art::TROUSERS}};
inline const QColor kGreen{QRgb{art::GREEN}};
inline const QColor kGold{QRgb{art::GOLD}};
inline const QColor kPanel{QRgb{art::PANEL}};
}  // namespace ui

// Comfortaa for Latin scripts, Noto Sans CJK for Japanese and Chinese.
QFont fontFor(Lang lang, double pixelSize, bool bold);

// The lines of `text` no wider than `width` where that can be. Latin text breaks between words;
// Japanese and Chinese text only where the text tables mark a phrase boundary with '|', so that
// no word is ever split; a word or phrase wider than the line stays whole on a line of its own.
QStringList breakLines(const QString& text, const QFont& font, double width, Lang lang);

// Text that did not fit its box even at the smallest size, since the last call: each a line
// naming the text. The generator fails on any, so no picture shows a cut line.
std::vector<std::string> takeTextFaults();

// Text wrapped into `box`; shrinks from `pixelSize` until it fits, never below 11 points.
void drawText(QPainter& p, const QRectF& box, const QString& text, Lang lang, double pixelSize,
              const QColor& colour, int align = Qt::AlignCenter, bool bold = true);

// Text with a light halo so it reads on any scenery.
void drawOutlinedText(QPainter& p, const QRectF& box, const QString& text, Lang lang,
                      double pixelSize, const QColor& fill, const QColor& halo, double haloWidth,
                      int align = Qt::AlignCenter);

// The dialog card: cream with the character's outline colour and a soft drop shadow.
void drawCard(QPainter& p, const QRectF& card, double radius = 18);

// A rounded push button face; the pressed state is a shade darker and a point lower.
void drawButtonFace(QPainter& p, const QRectF& face, const QColor& colour, bool pressed,
                    double radius = 12);

// A labelled button picture filling the canvas (with room for the pressed offset).
void drawLabelButton(QPainter& p, const QSizeF& size, const QString& label, Lang lang,
                     const QColor& colour, bool pressed, double pixelSize = 18);

// A soft round glow of `colour`, opaque in the middle and fading out at `radius`.
void drawGlow(QPainter& p, const QPointF& centre, double rx, double ry, const QColor& colour);

// A five-pointed star.
void drawStar(QPainter& p, const QPointF& centre, double outer, double inner, const QColor& fill,
              bool outlined = true);

// A heart whose bounding box is centred on `centre`.
void drawHeart(QPainter& p, const QPointF& centre, double size, const QColor& fill,
               bool outlined = true);

}  // namespace dz::scenery_gen
