/*
 * Paints a few shapes through a QPainter onto an SVG-writing paint device, then parses the text it
 * produced and compares path data, colours, strokes and clips with values worked out by hand. The
 * SVG tests share two helpers: one flattens the document into a list of attribute maps, the other
 * picks elements by name while keeping their order. Each painter lives in an inner block, so its
 * destructor ends painting before the result is read. The last test instead opens the generated
 * PNG icons and samples single pixels.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QXmlStreamReader>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "palette.h"
#include "svg_paint_device.h"

namespace dz::icon_gen {
namespace {

// The attributes of every element of a document, in order, with the element's name as "<>".
using Element = std::map<std::string, std::string>;

std::vector<Element> elements(const QByteArray& svg) {
    std::vector<Element> found;
    QXmlStreamReader xml(svg);
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // No attribute can overwrite this key, since "<" is not allowed in an XML name.
        Element e{{"<>", xml.name().toString().toStdString()}};
        for (const auto& a : xml.attributes())
            e[a.name().toString().toStdString()] = a.value().toString().toStdString();
        found.push_back(e);
    }
    // atEnd() also turns true on a parse error, so malformed output would otherwise pass as a
    // shorter list.
    EXPECT_FALSE(xml.hasError()) << xml.errorString().toStdString();
    return found;
}

std::vector<Element> named(const std::vector<Element>& all, const std::string& name) {
    std::vector<Element> some;
    for (const Element& e : all)
        if (e.at("<>") == name)
            some.push_back(e);
    return some;
}

TEST(SvgPaintDevice, KeepsPathsInDeviceCoordinatesWithTheirStrokes) {
    SvgPaintDevice svg(QSize(64, 64));
    {
        QPainter p(&svg);
        // Later calls apply to coordinates first: the corner (5, 5) is doubled, then shifted, to
        // (20, 30). The pen scales too, so 1.5 becomes a stroke width of 3.
        p.translate(10, 20);
        p.scale(2, 2);
        p.setPen(QPen(QColor(0x11, 0x22, 0x33), 1.5, Qt::SolidLine, Qt::RoundCap, Qt::BevelJoin));
        p.setBrush(QColor(255, 0, 0, 51));
        p.drawRect(QRectF(0, 0, 5, 5));
        p.setBrush(Qt::NoBrush);
        p.drawLine(QPointF(0, 0), QPointF(5, 0));
    }
    ASSERT_TRUE(svg.complete());
    const std::vector<Element> all = elements(svg.svg());
    ASSERT_FALSE(all.empty());
    EXPECT_EQ(all[0].at("viewBox"), "0 0 64 64");
    const std::vector<Element> paths = named(all, "path");
    ASSERT_EQ(paths.size(), 2u);
    EXPECT_EQ(paths[0].at("d"), "M 10 20 L 20 20 L 20 30 L 10 30 Z");
    EXPECT_EQ(paths[0].at("fill"), "#ff0000");
    // Alpha 51 out of 255 is 0.2.
    EXPECT_EQ(paths[0].at("fill-opacity"), "0.2");
    EXPECT_EQ(paths[0].at("stroke"), "#112233");
    EXPECT_EQ(paths[0].at("stroke-width"), "3");
    EXPECT_EQ(paths[0].at("stroke-linejoin"), "bevel");
    // A line is stroked, never filled, and stays open.
    EXPECT_EQ(paths[1].at("d"), "M 10 20 L 20 20");
    EXPECT_EQ(paths[1].at("fill"), "none");
    EXPECT_EQ(paths[1].at("stroke-linecap"), "round");
}

TEST(SvgPaintDevice, ClipsOnlyWhatIsPaintedWhileTheClipHolds) {
    SvgPaintDevice svg(QSize(64, 64));
    {
        QPainter p(&svg);
        p.setPen(Qt::NoPen);
        p.setBrush(Qt::black);
        p.save();
        p.translate(30, 0);
        // Set while the origin is at x = 30, so the clip spans 30 to 40; the translate after it
        // moves only the circle.
        p.setClipRect(QRectF(0, 0, 10, 10));
        p.translate(5, 5);
        p.drawEllipse(QPointF(0, 0), 8, 8);
        // Drops both the clip and the translations, so the square lands at 0 to 4 with no
        // clip-path.
        p.restore();
        p.drawRect(QRectF(0, 0, 4, 4));
    }
    const std::vector<Element> all = elements(svg.svg());
    const std::vector<Element> clips = named(all, "clipPath");
    const std::vector<Element> paths = named(all, "path");
    ASSERT_EQ(clips.size(), 1u);
    // Stops the test here on a wrong count, because the lines below index the list directly.
    ASSERT_EQ(paths.size(), 3u);  // the clip's own path, the circle, the square
    // The clip is where it was set, before the painter moved on.
    EXPECT_EQ(paths[0].at("d"), "M 30 0 L 40 0 L 40 10 L 30 10 Z");
    EXPECT_EQ(paths[1].at("clip-path"), "url(#" + clips[0].at("id") + ")");
    EXPECT_EQ(paths[2].count("clip-path"), 0u);
    EXPECT_EQ(paths[2].at("d"), "M 0 0 L 4 0 L 4 4 L 0 4 Z");
}

TEST(SvgPaintDevice, IsIncompleteWhenAPictureIsPainted) {
    SvgPaintDevice svg(QSize(8, 8));
    {
        QPainter p(&svg);
        QImage img(4, 4, QImage::Format_ARGB32);
        img.fill(Qt::red);
        p.drawImage(QPointF(0, 0), img);
    }
    EXPECT_FALSE(svg.complete());
}

TEST(Icon, EveryGeneratedSizeShowsTheFaceInItsWindow) {
    for (int size : {16, 24, 32, 48, 64, 128, 256, 512}) {
        // Both %2 markers take the size, giving a folder such as 16x16.
        const QString path =
            QString("%1/hicolor/%2x%2/apps/%3.png").arg(DZ_ICON_TREE).arg(size).arg(DZ_APP_ID);
        const QImage icon(path);
        ASSERT_FALSE(icon.isNull()) << path.toStdString();
        EXPECT_EQ(icon.size(), QSize(size, size)) << size;
        // Outside the arch is clear; the forehead is skin; the arch is teal.
        EXPECT_EQ(qAlpha(icon.pixel(0, 0)), 0) << size;
        // Multiplying before dividing keeps the integer result close: 16 * 35 / 100 is 5, so the
        // 16-pixel icon is sampled at (8, 5).
        const QColor forehead = icon.pixelColor(size / 2, size * 35 / 100);
        EXPECT_LT(std::abs(forehead.red() - assetgen::palette::kSkin.red()), 40) << size;
        EXPECT_LT(std::abs(forehead.blue() - assetgen::palette::kSkin.blue()), 40) << size;
        const QColor arch = icon.pixelColor(size / 8, size / 2);
        EXPECT_LT(std::abs(arch.green() - assetgen::palette::kShirtTeal.green()), 40) << size;
    }
}

}  // namespace
}  // namespace dz::icon_gen
