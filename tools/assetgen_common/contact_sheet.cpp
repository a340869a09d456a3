/*
 * Turns animation frames or loose pictures into one image: a title line above a grid of equal
 * cells, each captioned underneath. For an animation the data file is read and played into
 * per-frame lists of pictures, the pictures are loaded once into a cache, their extent fixes a
 * common cell size, and only then is the sheet allocated and painted. Reading errors and missing
 * pictures are collected beside the image, so a sheet with gaps is still drawn. Both renderers
 * share the spacing constants and the cell frame.
 */
#include "contact_sheet.h"

#include <QFileInfo>
#include <QFont>
#include <QPainter>
#include <cmath>
#include <map>

#include "painting.h"
#include "palette.h"

namespace dz::assetgen {

namespace {

constexpr int kGap = 6;
constexpr int kCaption = 16;
constexpr int kTitle = 24;
constexpr int kBleed = 24;  // room around the box at least

QFont captionFont() {
    QFont f("Comfortaa");
    f.setPixelSize(11);
    return f;
}

// Leaves its own pen and brush on the painter, so both renderers set the outline pen again before
// they write a caption.
void drawCellFrame(QPainter& p, const QRectF& box) {
    p.setPen(QPen(QColor(0xC8, 0xC0, 0xB0), 1));
    p.setBrush(QColor(0xFB, 0xF8, 0xF0));
    p.drawRect(box);
}

}  // namespace

ContactSheet renderContactSheet(const QString& dataFile, const QString& assetDir,
                                const ContactSheetOptions& options) {
    ContactSheet sheet;
    ReadResult read = readAnimModel(dataFile, assetDir, options.costume);
    sheet.errors = read.errors;
    if (!read.timeline)
        return sheet;
    const AnimModel& anim = *read.timeline;
    const auto frames = playFrames(anim);

    // Every picture once, for its size and for drawing.
    std::map<std::string, QImage> cache;
    for (const auto& frame : frames) {
        for (const auto& shown : frame) {
            if (cache.count(shown.picture))
                continue;
            QImage pic(assetDir + "/animpic/" + QString::fromStdString(shown.picture));
            if (pic.isNull())
                sheet.errors.push_back("missing picture " + shown.picture);
            // A picture that fails to load is cached as a null image too, so it is reported once
            // however many frames show it, and the loops below skip it.
            cache.emplace(shown.picture, pic);
        }
    }
    // The cells hold the box and whatever reaches outside it, so nothing is cut.
    QRectF reach(0, 0, anim.width, anim.height);
    for (const auto& frame : frames)
        for (const auto& shown : frame)
            if (const QImage& pic = cache[shown.picture]; !pic.isNull())
                reach |= QRectF(shown.x, shown.y, pic.width(), pic.height());
    const double s = options.scale;
    // Each margin is the overhang in sheet pixels plus 4, but at least kBleed. At scale 1, a
    // picture starting at x = -30 gives 30 + 4 = 34, while one at x = -10 gives 14 and so gets 24.
    const double left = std::max<double>(kBleed, std::ceil(-reach.left() * s) + 4);
    const double top = std::max<double>(kBleed, std::ceil(-reach.top() * s) + 4);
    const double right = std::max<double>(kBleed, std::ceil((reach.right() - anim.width) * s) + 4);
    const double bottom =
        std::max<double>(kBleed, std::ceil((reach.bottom() - anim.height) * s) + 4);
    const int cellW = static_cast<int>(std::ceil(anim.width * s + left + right));
    const int cellH = static_cast<int>(std::ceil(anim.height * s + top + bottom)) + kCaption;
    const int count = static_cast<int>(frames.size());
    // With no frames cols is still 1, so the division below is defined and rows becomes 0.
    // Seventeen frames in 8 columns give (17 + 7) / 8 = 3 rows.
    const int cols = std::max(1, std::min(options.columns, count));
    const int rows = (count + cols - 1) / cols;
    const int width = std::max(cols * (cellW + kGap) + kGap, 260);
    QImage img(width, kTitle + rows * (cellH + kGap) + kGap, QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(0xEE, 0xEA, 0xE2));

    QPainter p(&img);
    preparePainter(p);
    p.setFont(captionFont());
    p.setPen(palette::kOutline);
    p.drawText(QRectF(kGap, 0, width - 2 * kGap, kTitle), Qt::AlignVCenter | Qt::AlignLeft,
               QString::fromStdString(anim.name) + QString("  %1x%2  %3 frames @%4 fps")
                                                       .arg(anim.width)
                                                       .arg(anim.height)
                                                       .arg(count)
                                                       .arg(anim.framerate));
    for (int n = 0; n < count; ++n) {
        // (cx, cy) is the corner of the animation's box, not of the cell: the left and top margins
        // lie before it.
        const double cx = kGap + left + (n % cols) * (cellW + kGap);
        const double cy = kTitle + top + (n / cols) * (cellH + kGap);
        const QRectF box(cx, cy, anim.width * s, anim.height * s);
        drawCellFrame(p, box);
        // Scaling applies to the pictures only; after the restore, the cross and the caption are
        // placed in sheet pixels and keep their size at any scale.
        p.save();
        p.translate(cx, cy);
        p.scale(s, s);
        for (const auto& shown : frames[static_cast<std::size_t>(n)])
            if (const QImage& pic = cache[shown.picture]; !pic.isNull())
                p.drawImage(QPointF(shown.x, shown.y), pic);
        p.restore();
        if (options.markReference) {
            const QPointF ref(cx + anim.xref * s, cy + anim.yref * s);
            p.setPen(QPen(QColor(0x30, 0x90, 0xE0), 1));
            p.drawLine(ref - QPointF(4, 0), ref + QPointF(4, 0));
            p.drawLine(ref - QPointF(0, 4), ref + QPointF(0, 4));
        }
        p.setPen(palette::kOutline);
        p.drawText(QRectF(cx - left, cy + anim.height * s + bottom, cellW, kCaption),
                   Qt::AlignCenter, QString::number(n + 1));
    }
    p.end();
    sheet.image = img;
    return sheet;
}

QImage renderPictureSheet(const std::vector<std::pair<QString, QImage>>& pictures, int columns,
                          const QString& title) {
    // All cells take the largest width and height among the pictures, at least 40 each way, plus
    // the caption strip. Pictures are not scaled, so one large picture widens the whole grid.
    int cellW = 40, cellH = 40;
    for (const auto& [name, pic] : pictures) {
        cellW = std::max(cellW, pic.width());
        cellH = std::max(cellH, pic.height());
    }
    cellH += kCaption;
    const int count = static_cast<int>(pictures.size());
    const int cols = std::max(1, std::min(columns, count));
    const int rows = (count + cols - 1) / cols;
    QImage img(std::max(cols * (cellW + kGap) + kGap, 260), kTitle + rows * (cellH + kGap) + kGap,
               QImage::Format_ARGB32_Premultiplied);
    img.fill(QColor(0xEE, 0xEA, 0xE2));
    QPainter p(&img);
    preparePainter(p);
    p.setFont(captionFont());
    p.setPen(palette::kOutline);
    p.drawText(QRectF(kGap, 0, img.width() - 2 * kGap, kTitle), Qt::AlignVCenter | Qt::AlignLeft,
               title);
    for (int n = 0; n < count; ++n) {
        const auto& [name, pic] = pictures[static_cast<std::size_t>(n)];
        const double cx = kGap + (n % cols) * (cellW + kGap);
        const double cy = kTitle + (n / cols) * (cellH + kGap);
        drawCellFrame(p, QRectF(cx, cy, pic.width(), pic.height()));
        p.drawImage(QPointF(cx, cy), pic);
        p.setPen(palette::kOutline);
        // The caption sits in the strip added to cellH, so captions line up along a row whatever
        // the height of each picture.
        p.drawText(QRectF(cx, cy + cellH - kCaption, cellW, kCaption), Qt::AlignCenter,
                   QFileInfo(name).fileName());
    }
    p.end();
    return img;
}

}  // namespace dz::assetgen
