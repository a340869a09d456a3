// Draws the application icon into an icon theme tree: OUT/hicolor/SIZExSIZE/apps/NAME.png for
// each size a desktop asks for, and OUT/hicolor/scalable/apps/NAME.svg.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <cstdio>
#include <string>

#include "icon_art.h"
#include "output_files.h"
#include "painting.h"
#include "svg_paint_device.h"

namespace {

constexpr int kSizes[] = {16, 24, 32, 48, 64, 128, 256, 512};

// `apps` still holds a %1 for the size folder, which is filled in for each file. Stops at the
// first file that cannot be written; those before it stay.
bool writePngs(const QString& apps, const QString& name) {
    for (int size : kSizes) {
        QImage img = dz::assetgen::newCanvas(size, size);
        {
            // The inner block ends the painter before the image is encoded.
            QPainter p(&img);
            dz::assetgen::preparePainter(p);
            // kDesignSize is a double, so this is no integer division: size 64 gives a factor of
            // 0.25.
            p.scale(size / dz::icon_gen::kDesignSize, size / dz::icon_gen::kDesignSize);
            dz::icon_gen::paintIcon(p);
        }
        // One arg call replaces both %1, so 16 gives "16x16".
        const QString path = apps.arg(QString("%1x%1").arg(size)) + "/" + name + ".png";
        if (!dz::assetgen::writePng(path, img)) {
            std::fprintf(stderr, "assetgen_icon: cannot write %s\n", qPrintable(path));
            return false;
        }
    }
    return true;
}

bool writeSvg(const QString& apps, const QString& name) {
    const int side = static_cast<int>(dz::icon_gen::kDesignSize);
    dz::icon_gen::SvgPaintDevice svg(QSize(side, side));
    {
        QPainter p(&svg);
        dz::icon_gen::paintIcon(p);
    }
    // The engine learns what it cannot express while painting, so the check comes after the
    // painter has ended and before anything is written.
    if (!svg.complete()) {
        std::fprintf(stderr, "assetgen_icon: the icon paints something SVG paths cannot hold\n");
        return false;
    }
    const QString path = apps.arg("scalable") + "/" + name + ".svg";
    if (!dz::assetgen::writeFileIfChanged(path, svg.svg())) {
        std::fprintf(stderr, "assetgen_icon: cannot write %s\n", qPrintable(path));
        return false;
    }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QString out, name, stamp;
    // Options come in pairs after the program name, so a valid argc is odd: two options make 5.
    bool understood = argc % 2 == 1;
    for (int i = 1; understood && i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (key == "--out")
            out = value;
        else if (key == "--name")
            name = value;
        else if (key == "--stamp")
            stamp = value;
        else
            understood = false;
    }
    if (!understood || out.isEmpty() || name.isEmpty()) {
        std::fprintf(stderr,
                     "usage: dz_assetgen_icon --out THEME_DIR --name NAME [--stamp FILE]\n");
        // Exit code 2 marks a wrong command line, 1 a failed drawing or write.
        return 2;
    }
    const QString apps = out + "/hicolor/%1/apps";
    // The stamp below is reached only when both writers succeed; a failure leaves an old stamp as
    // it was.
    if (!writePngs(apps, name) || !writeSvg(apps, name))
        return 1;
    // The stamp is rewritten every time: its date tells the build that the icons are current.
    if (!stamp.isEmpty()) {
        QFile file(stamp);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            return 1;
    }
    std::printf("assetgen_icon: %zu sizes and a scalable icon\n", std::size(kSizes));
    return 0;
}
