/*
 * Reads the generated files back from disk and lays them out on PNG pages, so pictures and data
 * files must be written first. For each data file animationSheet reads the timeline, composeFrame
 * builds every frame and drawPlacements puts the pictures on it; stageFor supplies a backdrop for
 * special animations. The data files are handled in parallel and share only a failure counter and
 * a list with one slot each. The overview page and the interface sheets follow one after the
 * other.
 */
#include "contact_sheets.h"

#include <QDir>
#include <QImage>
#include <QPainter>
#include <atomic>
#include <cstdio>
#include <map>
#include <optional>

#include "contact_sheet.h"
#include "output_files.h"
#include "parallel.h"

namespace dz::scenery_gen {

namespace {

// Where a special animation plays: over its background's first frame, the tapped object hidden,
// from the object's position.
struct Stage {
    QImage scenery;
    QPointF origin;
};

// Declared ahead because stageFor paints its backdrop with it; the default for skipLayer can stand
// only here, not again at the definition.
void drawPlacements(QPainter& p, const std::vector<assetgen::Placement>& shown,
                    const QString& assetDir, std::vector<std::string>& errors,
                    const std::string& skipLayer = "");

// Finds the scene by name: "background_newyear_firecracker_special_impl.data" starts with
// "background_newyear_", which leaves "firecracker_special" and so the layer
// "layer_firecracker_special". Gives nullopt for files with another ending, and when no readable
// scene shows that layer in its first frame.
std::optional<Stage> stageFor(const std::string& implFile, const Catalogue& c,
                              const QString& assetDir) {
    const std::string tail = "_impl.data";
    if (implFile.size() <= tail.size() ||
        implFile.compare(implFile.size() - tail.size(), tail.size(), tail) != 0)
        return std::nullopt;
    for (const DataJob& main : c.data) {
        // Relies on the path ending in ".data", whose five characters are cut off.
        const std::string base = main.path.substr(0, main.path.size() - 5);  // no ".data"
        if (implFile.rfind(base + "_", 0) != 0)
            continue;
        const std::string part =
            implFile.substr(base.size() + 1, implFile.size() - base.size() - 1 - tail.size());
        const assetgen::ReadResult read =
            assetgen::readAnimModel(assetDir + "/" + QString::fromStdString(main.path), assetDir);
        if (!read.timeline)
            continue;
        const std::string layer = "layer_" + part;
        const auto frames = assetgen::playFrames(*read.timeline);
        for (const assetgen::Placement& pl : frames.front()) {
            if (pl.layer != layer)
                continue;
            Stage stage{QImage(int(read.timeline->width), int(read.timeline->height),
                               QImage::Format_ARGB32_Premultiplied),
                        QPointF(pl.x, pl.y)};
            stage.scenery.fill(Qt::white);
            QPainter p(&stage.scenery);
            // Missing pictures of the scene are dropped here because the scene's own sheet reports
            // them.
            std::vector<std::string> ignored;
            drawPlacements(p, frames.front(), assetDir, ignored, layer);
            return stage;
        }
    }
    return std::nullopt;
}

// One frame of an animation as the game stacks it: the first layer of the file on top.
QImage composeFrame(const assetgen::AnimModel& anim, const std::vector<assetgen::Placement>& shown,
                    const QString& assetDir, std::vector<std::string>& errors,
                    const std::optional<Stage>& stage) {
    QImage img;
    if (stage) {
        // QImage copies on write, so painting this frame leaves the stage unchanged for the next
        // one.
        img = stage->scenery;
    } else {
        img = QImage(int(anim.width), int(anim.height), QImage::Format_ARGB32_Premultiplied);
        img.fill(QColor(0xEE, 0xE8, 0xE0));
    }
    QPainter p(&img);
    // Placements of a special animation count from the object's corner: with the origin at (204,
    // 186), a picture at (0, -8) lands at (204, 178).
    if (stage)
        p.translate(stage->origin);
    drawPlacements(p, shown, assetDir, errors);
    return img;
}

void drawPlacements(QPainter& p, const std::vector<assetgen::Placement>& shown,
                    const QString& assetDir, std::vector<std::string>& errors,
                    const std::string& skipLayer) {
    // Later entries are painted over earlier ones, so the list has to run from the back layer to
    // the front one.
    for (auto it = shown.begin(); it != shown.end(); ++it) {
        if (it->layer == skipLayer)
            continue;
        const QImage pic(assetDir + "/animpic/" + QString::fromStdString(it->picture));
        if (pic.isNull()) {
            // The other pictures are still drawn. The message comes once for each frame that shows
            // the missing picture.
            errors.push_back("missing picture " + it->picture);
            continue;
        }
        p.drawImage(QPointF(it->x, it->y), pic);
    }
}

// Every frame of an animation in a grid; `first` receives frame 1 at full size.
QImage animationSheet(const QString& dataFile, const QString& assetDir,
                      std::vector<std::string>& errors, QImage& first,
                      const std::optional<Stage>& stage) {
    const assetgen::ReadResult read = assetgen::readAnimModel(dataFile, assetDir);
    errors.insert(errors.end(), read.errors.begin(), read.errors.end());
    // The null image tells writeContactSheets that there is no sheet; `first` stays as the caller
    // passed it.
    if (!read.timeline)
        return {};
    const auto frames = assetgen::playFrames(*read.timeline);
    std::vector<std::pair<QString, QImage>> cells;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        const QImage full = composeFrame(*read.timeline, frames[i], assetDir, errors, stage);
        if (i == 0)
            first = full;
        cells.emplace_back(QString::number(i + 1), full.scaled(full.size() / 2, Qt::KeepAspectRatio,
                                                               Qt::SmoothTransformation));
    }
    const auto& t = *read.timeline;
    return assetgen::renderPictureSheet(
        cells, 8,
        QString::fromStdString(t.name) + QString("  %1x%2  %3 frames @%4 fps")
                                             .arg(t.width)
                                             .arg(t.height)
                                             .arg(t.lastFrame)
                                             .arg(t.framerate));
}

// Interface pictures are grouped by their folder (and the hints by language).
std::string sheetGroup(const std::string& path) {
    // These pictures already appear on the animation sheets; the empty group makes the caller skip
    // them.
    if (path.rfind("animpic/", 0) == 0)
        return "";
    const std::size_t slash = path.find('/');
    std::string group = path.substr(0, slash);
    // Takes the two characters after the slash as the language: "hints/xx/a.png" goes to the group
    // "hints_xx".
    if (group == "hints" || group == "intro")
        group += "_" + path.substr(slash + 1, 2);
    return group;
}

}  // namespace

int writeContactSheets(const Catalogue& c, const QString& assetDir, const QString& sheetDir) {
    QDir().mkpath(sheetDir);
    std::atomic<int> failures{0};
    // Sized before the parallel loop, so each task writes only its own slot. That needs no lock
    // and keeps the order of the catalogue whichever task ends first.
    std::vector<std::pair<QString, QImage>> overview(c.data.size());
    dz::assetgen::parallelFor(c.data.size(), [&](std::size_t i) {
        const std::string& file = c.data[i].path;
        std::vector<std::string> errors;
        QImage first;
        const QImage sheet = animationSheet(assetDir + "/" + QString::fromStdString(file), assetDir,
                                            errors, first, stageFor(file, c, assetDir));
        overview[i] = {QString::fromStdString(file), first};
        for (const std::string& e : errors)
            std::fprintf(stderr, "%s: %s\n", file.c_str(), e.c_str());
        const QString base = QString::fromStdString(file.substr(0, file.size() - 5));
        // A file with any error counts as one failure and its sheet is not written, even if some
        // frames could be drawn, because the write comes last in the condition.
        if (sheet.isNull() || !errors.empty() ||
            !assetgen::writePng(sheetDir + "/scenery_" + base + ".png", sheet))
            ++failures;
    });
    // The first frame of every animation on one page, to review the whole scenery at a glance.
    if (!assetgen::writePng(sheetDir + "/scenery_overview.png",
                            assetgen::renderPictureSheet(overview, 6, "scenery: first frames")))
        ++failures;
    std::map<std::string, std::vector<std::pair<QString, QImage>>> groups;
    for (const PictureJob& pic : c.pictures) {
        const std::string group = sheetGroup(pic.path);
        if (group.empty())
            continue;
        QImage img(assetDir + "/" + QString::fromStdString(pic.path));
        if (img.isNull()) {
            std::fprintf(stderr, "missing picture: %s\n", pic.path.c_str());
            // A missing picture makes the result 1, but its group still gets a sheet of the
            // pictures that did load.
            ++failures;
            continue;
        }
        groups[group].emplace_back(QString::fromStdString(pic.path), img);
    }
    for (const auto& [group, pictures] : groups) {
        const QImage sheet = assetgen::renderPictureSheet(
            pictures, 6, QString::fromStdString("interface: " + group));
        if (!assetgen::writePng(sheetDir + "/interface_" + QString::fromStdString(group) + ".png",
                                sheet))
            ++failures;
    }
    std::printf("contact sheets written to %s\n", qPrintable(sheetDir));
    return failures > 0 ? 1 : 0;
}

}  // namespace dz::scenery_gen
