// Draws the scenery, the start screen and the interface pictures into the asset tree, or renders
// their contact sheets for review.
#include <QFile>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <atomic>
#include <cstdio>
#include <functional>
#include <string>
#include <thread>
#include <vector>

#include "catalogue.h"
#include "catalogue_check.h"
#include "contact_sheets.h"
#include "density.h"
#include "output_files.h"
#include "painting.h"
#include "ui_kit.h"

namespace {

using dz::scenery_gen::Catalogue;

// Qt's font engines are per thread and keep what they have shaped; a glyph's outline comes out a
// little differently depending on what the engine shaped before. So each picture is always
// painted by the same lane, after the same pictures, whatever the number of cores.
constexpr std::size_t kLanes = 4;

void paintInFixedLanes(std::size_t count, const std::function<void(std::size_t)>& paint) {
    std::vector<std::thread> lanes;
    for (std::size_t lane = 0; lane < kLanes; ++lane)
        lanes.emplace_back([lane, count, &paint] {
            for (std::size_t i = lane; i < count; i += kLanes)
                paint(i);
        });
    for (auto& t : lanes)
        t.join();
}

int generate(const QString& outDir, const QString& stamp) {
    const Catalogue cat = dz::scenery_gen::buildCatalogue();
    const std::vector<std::string> problems = dz::scenery_gen::checkCatalogue(cat);
    for (const std::string& p : problems)
        std::fprintf(stderr, "assetgen_scenery: %s\n", p.c_str());
    if (!problems.empty())
        return 1;

    std::atomic<int> failures{0};
    paintInFixedLanes(cat.pictures.size(), [&](std::size_t i) {
        const auto& job = cat.pictures[i];
        for (const int scale : {1, dz::assetgen::kDenseScale}) {
            QImage img = dz::assetgen::newCanvas(job.width * scale, job.height * scale);
            {
                QPainter p(&img);
                dz::assetgen::preparePainter(p);
                p.scale(scale, scale);
                job.paint(p);
            }
            for (const std::string& fault : dz::scenery_gen::takeTextFaults()) {
                if (scale == 1) {
                    std::fprintf(stderr, "assetgen_scenery: %s: %s\n", job.path.c_str(),
                                 fault.c_str());
                    ++failures;
                }
            }
            const std::string path = scale == 1 ? job.path : dz::assetgen::densePath(job.path);
            if (!dz::assetgen::writePng(outDir + "/" + QString::fromStdString(path), img)) {
                std::fprintf(stderr, "assetgen_scenery: cannot write %s\n", path.c_str());
                ++failures;
            }
        }
    });
    for (const auto& job : cat.data) {
        const QByteArray bytes(job.text.data(), static_cast<qsizetype>(job.text.size()));
        if (!dz::assetgen::writeFileIfChanged(outDir + "/" + QString::fromStdString(job.path),
                                              bytes)) {
            std::fprintf(stderr, "assetgen_scenery: cannot write %s\n", job.path.c_str());
            ++failures;
        }
    }
    if (failures > 0)
        return 1;
    // The stamp is rewritten every time: its date tells the build that the tree is current.
    if (!stamp.isEmpty()) {
        QFile file(stamp);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
            file.write(QByteArray::number(qsizetype(cat.pictures.size()))) < 0)
            return 1;
    }
    std::printf("assetgen_scenery: %zu pictures at 1x and 2x, %zu data files\n",
                cat.pictures.size(), cat.data.size());
    return 0;
}

void usage() {
    std::fprintf(stderr,
                 "usage: dz_assetgen_scenery --out ASSET_DIR [--stamp FILE]\n"
                 "       dz_assetgen_scenery --sheets SHEET_DIR --assets ASSET_DIR\n");
}

}  // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QString out, stamp, sheets, assets;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::string key = argv[i];
        const QString value = QString::fromLocal8Bit(argv[i + 1]);
        if (key == "--out")
            out = value;
        else if (key == "--stamp")
            stamp = value;
        else if (key == "--sheets")
            sheets = value;
        else if (key == "--assets")
            assets = value;
        else {
            usage();
            return 2;
        }
    }
    if (!out.isEmpty())
        return generate(out, stamp);
    if (!sheets.isEmpty() && !assets.isEmpty())
        return dz::scenery_gen::writeContactSheets(dz::scenery_gen::buildCatalogue(), assets,
                                                   sheets);
    usage();
    return 2;
}
