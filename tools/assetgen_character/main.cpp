// Draws the character: every animation's pictures, data files and costume files, and on request
// contact sheets of them.
#include <QGuiApplication>
#include <QStringList>
#include <atomic>
#include <cstdio>
#include <set>

#include "anim_def.h"
#include "base/animation_ids.h"
#include "contact_sheet.h"
#include "density.h"
#include "output_files.h"
#include "painting.h"
#include "parallel.h"
#include "render.h"

using namespace dz::assetgen;

namespace {

// The groups append to one shared list in call order, and main draws the animations from that list
// by index. A new group has to be called here, or its identifiers fail the check in complete().
AnimList allAnimations() {
    AnimList all;
    addBreathAndWalk(all);
    addIdle(all);
    addQuibby(all);
    addMood(all);
    addPunches(all);
    addShapes(all);
    addDragAndClean(all);
    addFalls(all);
    addRoutine(all);
    addTricks(all);
    addPerformances(all);
    return all;
}

// Every identifier has exactly one definition and every definition an identifier.
bool complete(const AnimList& all) {
    std::set<std::string> defined;
    bool ok = true;
    for (const auto& d : all) {
        // insert() reports false when the value is already in the set. The scan goes on after a
        // problem, so one run names all of them instead of stopping at the first.
        if (!defined.insert(d.value).second) {
            std::fprintf(stderr, "animation defined twice: %s\n", d.value.c_str());
            ok = false;
        }
    }
    // Filled while the loop below looks for identifiers nobody defined, and needed full by the
    // loop after it, which looks the other way round.
    std::set<std::string> known;
    for (const char* id : dz::ALL_CHARACTER_ANIMATIONS) {
        known.insert(id);
        if (!defined.count(id)) {
            std::fprintf(stderr, "animation without a definition: %s\n", id);
            ok = false;
        }
    }
    for (const auto& v : defined) {
        if (!known.count(v)) {
            std::fprintf(stderr, "definition without an identifier: %s\n", v.c_str());
            ok = false;
        }
    }
    return ok;
}

// Works from the .data files already in assetDir and draws no animation itself, so an ordinary run
// with the same --out has to come first. Returns the exit code for main.
int writeSheets(const QString& assetDir, const QString& sheetDir, const QStringList& only) {
    // Atomic because the jobs given to parallelFor may count failures at the same time.
    std::atomic<int> failures{0};
    std::vector<const char*> ids;
    for (const char* id : dz::ALL_CHARACTER_ANIMATIONS)
        if (only.isEmpty() || only.contains(id))
            ids.push_back(id);
    // The costume sheet is made whatever `only` holds: with two ids chosen there are three jobs,
    // and i = 2 is the costume.
    parallelFor(ids.size() + 1, [&](std::size_t i) {
        // The extra last sheet shows the second costume on the breathing.
        const bool costume = i == ids.size();
        // ids[i] must stay in the branch not taken for the costume job, where i is one past the
        // end of ids.
        const QString id = costume ? QString(dz::BREATHE_FRONT) : QString(ids[i]);
        ContactSheetOptions options;
        if (costume) {
            options.costume["head"] = "head_2";
            options.costume["tshirt"] = "tshirt_2";
        }
        const ContactSheet sheet =
            renderContactSheet(assetDir + "/" + id + ".data", assetDir, options);
        for (const auto& e : sheet.errors)
            std::fprintf(stderr, "%s: %s\n", qPrintable(id), e.c_str());
        const QString out = sheetDir + "/character_" + id + (costume ? "_costume_2" : "") + ".png";
        // The order matters: a null image is never passed to writePng, while an image that came
        // with errors is still written for inspection and then counted as a failure.
        if (sheet.image.isNull() || !writePng(out, sheet.image) || !sheet.errors.empty())
            ++failures;
    });
    return failures == 0 ? 0 : 1;
}

}  // namespace

// Exit codes: 2 when --out is absent or empty, 1 when a check, a drawing or a file fails, 0
// otherwise.
int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    const QStringList args = app.arguments();
    // Gives the argument after the first occurrence of `name`, or an empty string when the option
    // is absent or stands last. Callers treat both as not given.
    auto option = [&](const QString& name) {
        const auto i = args.indexOf(name);
        return i >= 0 && i + 1 < args.size() ? args[i + 1] : QString();
    };
    const QString out = option("--out");
    if (out.isEmpty()) {
        std::fprintf(stderr,
                     "usage: dz_assetgen_character --out ASSET_DIR [--only ID,...] [--stamp FILE] "
                     "[--sheets DIR]\n");
        return 2;
    }

    // --only a,b renders just those animations (for quick reviews); a full run must be complete.
    const QStringList only = option("--only").split(',', Qt::SkipEmptyParts);
    const QString sheets = option("--sheets");
    if (!sheets.isEmpty())
        return writeSheets(out, sheets, only);
    AnimList all = allAnimations();
    // Checked before the list is filtered and before anything is written, so a full run with a gap
    // in its definitions leaves the output directory untouched.
    if (only.isEmpty() && !complete(all))
        return 1;
    if (!only.isEmpty())
        std::erase_if(
            all, [&](const AnimDef& d) { return !only.contains(QString::fromStdString(d.value)); });
    // The blank picture is one pixel, and its dense twin kDenseScale pixels each way, so both
    // stand for the same area.
    const QString blank = out + "/animpic/" + kBlankPicture;
    if (!writePng(blank, newCanvas(1, 1)) ||
        !writePng(QString::fromStdString(densePath(blank.toStdString())),
                  newCanvas(kDenseScale, kDenseScale)))
        return 1;
    std::atomic<int> failures{0};
    parallelFor(all.size(), [&](std::size_t i) {
        if (!renderAnimation(all[i], out)) {
            std::fprintf(stderr, "cannot write %s\n", all[i].value.c_str());
            ++failures;
        }
    });
    if (failures > 0)
        return 1;
    // Written last: a run that fails on the way returns before touching the stamp.
    const QString stamp = option("--stamp");
    if (!stamp.isEmpty() && !writeFileIfChanged(stamp, QByteArray("done\n")))
        return 1;
    return 0;
}
