#include "render.h"

#include <QCryptographicHash>
#include <map>
#include <optional>

#include "anim_data_writer.h"
#include "density.h"
#include "output_files.h"
#include "painting.h"
#include "rig.h"

namespace dz::assetgen {

namespace {

constexpr int kMargin = 70;  // arms and props may reach outside the box

struct Drawing {
    std::string picture;  // empty: nothing shown
    double x = 0, y = 0;
};

struct Run {
    int first;
    int count;
    Drawing drawing;
};

// One strand of pictures: a layer, or the layer of a costume file.
class Strand {
  public:
    Strand(std::string prefix, QString assetDir)
        : prefix_(std::move(prefix)), dir_(std::move(assetDir)) {}

    // Crops the drawing (at 1x and its dense twin alike), shares it with an identical earlier
    // one, and returns it placed.
    Drawing add(const QImage& single, const QImage& dense) {
        const QRect r = opaqueBoundsOfPair(single, dense);
        if (r.isEmpty())
            return {};
        const QImage crop = single.copy(r);
        const QImage denseCrop = dense.copy(denseRect(r));
        // Drawings repeat a lot (a leg that stays put); comparing pixels is far cheaper than
        // encoding, so only a new drawing is encoded.
        QCryptographicHash hash(QCryptographicHash::Sha1);
        for (const QImage* img : {&crop, &denseCrop}) {
            const int size[] = {img->width(), img->height()};
            hash.addData(QByteArrayView(reinterpret_cast<const char*>(size), sizeof size));
            for (int y = 0; y < img->height(); ++y)
                hash.addData(QByteArrayView(reinterpret_cast<const char*>(img->constScanLine(y)),
                                            img->width() * 4));
        }
        const QByteArray key = hash.result();
        auto it = names_.find(key);
        if (it == names_.end()) {
            char num[16];
            std::snprintf(num, sizeof num, "%02d", static_cast<int>(names_.size()) + 1);
            const std::string name = prefix_ + "_" + num + ".png";
            const QString path = dir_ + "/animpic/" + QString::fromStdString(name);
            ok_ = writeFileIfChanged(path, encodePng(crop)) && ok_;
            ok_ = writeFileIfChanged(QString::fromStdString(densePath(path.toStdString())),
                                     encodePng(denseCrop)) &&
                  ok_;
            it = names_.emplace(key, name).first;
        }
        return {it->second, static_cast<double>(r.x() - kMargin),
                static_cast<double>(r.y() - kMargin)};
    }

    void show(int frame, int count, const Drawing& d) {
        if (!runs_.empty()) {
            Run& last = runs_.back();
            if (last.drawing.picture == d.picture && last.drawing.x == d.x &&
                last.drawing.y == d.y && last.first + last.count == frame) {
                last.count += count;
                return;
            }
        }
        runs_.push_back({frame, count, d});
    }

    bool empty() const {
        for (const auto& r : runs_)
            if (!r.drawing.picture.empty())
                return false;
        return true;
    }

    void writeFrames(AnimDataWriter& w, int layer) const {
        for (const auto& r : runs_) {
            const std::string o = r.drawing.picture.empty() ? kBlankPicture : r.drawing.picture;
            w.frame(layer, r.first, r.count, r.drawing.x, r.drawing.y, o);
        }
    }

    bool ok() const { return ok_; }

  private:
    std::string prefix_;
    QString dir_;
    std::map<QByteArray, std::string> names_;
    std::vector<Run> runs_;
    bool ok_ = true;
};

const char* layerName(Part part) {
    switch (part) {
        case Part::PropBack:
            return "layer_prop_back";
        case Part::LegL:
            return "layer_leg_l";
        case Part::LegR:
            return "layer_leg_r";
        case Part::Tshirt:
            return "layer_tshirt";
        case Part::ArmL:
            return "layer_arm_l";
        case Part::ArmR:
            return "layer_arm_r";
        case Part::Head:
            return "layer_head";
        case Part::Prop:
            return "layer_prop";
    }
    return "";
}

// Drawing order, the last on top. In profile the far arm goes behind the body; with the hands
// at the face the arms go over the head.
std::vector<Part> orderFor(const Pose& first) {
    if (first.limbsFront)
        return {Part::PropBack, Part::ArmR, Part::Tshirt, Part::Head,
                Part::LegR,     Part::LegL, Part::ArmL,   Part::Prop};
    if (first.facing == Facing::Side)
        return {Part::PropBack, Part::ArmR, Part::LegR, Part::LegL,
                Part::Tshirt,   Part::Head, Part::ArmL, Part::Prop};
    if (first.armsOverHead)
        return {Part::PropBack, Part::LegL, Part::LegR, Part::Tshirt,
                Part::Head,     Part::ArmL, Part::ArmR, Part::Prop};
    if (first.facing == Facing::Back)
        return {Part::PropBack, Part::ArmL,   Part::ArmR, Part::LegL,
                Part::LegR,     Part::Tshirt, Part::Head, Part::Prop};
    return {Part::PropBack, Part::LegL, Part::LegR, Part::Tshirt,
            Part::ArmL,     Part::ArmR, Part::Head, Part::Prop};
}

// The part drawn on a canvas of `scale` pixels per point with the box's margin around it.
QImage drawOne(Part part, const Pose& pose, const Box& box, const PartVariants& costume,
               int scale) {
    QImage canvas = newCanvas((static_cast<int>(box.w) + 2 * kMargin) * scale,
                              (static_cast<int>(box.h) + 2 * kMargin) * scale);
    QPainter p(&canvas);
    preparePainter(p);
    p.scale(scale, scale);
    p.translate(kMargin + box.ax, kMargin + box.ay);
    drawPart(p, part, pose, costume);
    p.end();
    return canvas;
}

bool isCostumePart(Part part) {
    return part == Part::Head || part == Part::Tshirt;
}

}  // namespace

bool renderAnimation(const AnimDef& def, const QString& assetDir) {
    const std::string name = def.value.substr(5);  // the timeline is named without "anim_"
    // Hands at the face anywhere in the animation put the arms over the head throughout.
    Pose first = def.pose(1);
    for (int f = 1; f <= def.frames; f += def.hold) {
        const Pose p = def.pose(f);
        first.armsOverHead = first.armsOverHead || p.armsOverHead;
        first.limbsFront = first.limbsFront || p.limbsFront;
    }
    const std::vector<Part> order = orderFor(first);

    struct PartStrands {
        Part part;
        std::vector<Strand> strands;  // one, or one per costume variant
    };
    std::vector<PartStrands> parts;
    for (Part part : order) {
        PartStrands ps{part, {}};
        // Pictures are named after the layer without its "layer_" prefix, so
        // "knock_front_leg_l_01.png" and for costume parts "knock_front_head_1_01.png".
        const std::string base = name + "_" + std::string(layerName(part)).substr(6);
        if (isCostumePart(part)) {
            ps.strands.emplace_back(base + "_1", assetDir);
            ps.strands.emplace_back(base + "_2", assetDir);
        } else {
            ps.strands.emplace_back(base, assetDir);
        }
        parts.push_back(std::move(ps));
    }

    for (int f = 1; f <= def.frames; f += def.hold) {
        const int count = std::min(def.hold, def.frames - f + 1);
        const Pose pose = def.pose(f);
        for (auto& ps : parts) {
            for (std::size_t v = 0; v < ps.strands.size(); ++v) {
                PartVariants costume;
                costume.head = costume.tshirt = static_cast<int>(v) + 1;
                const Drawing d =
                    ps.strands[v].add(drawOne(ps.part, pose, def.box, costume, 1),
                                      drawOne(ps.part, pose, def.box, costume, kDenseScale));
                ps.strands[v].show(f, count, d);
            }
        }
    }

    bool ok = true;
    AnimDataWriter w({name, def.box.w, def.box.h, 24, def.box.xref, def.box.yref});
    // The game draws the first layer of a file on top, so the layers go in top to bottom.
    for (auto it = parts.rbegin(); it != parts.rend(); ++it) {
        const PartStrands& ps = *it;
        ok = ok && ps.strands.front().ok();
        if (isCostumePart(ps.part)) {
            const std::string object = ps.part == Part::Head ? "head" : "tshirt";
            for (std::size_t v = 0; v < ps.strands.size(); ++v) {
                AnimDataWriter sub = AnimDataWriter::layerFile(object);
                ps.strands[v].writeFrames(sub, 1);
                ok = ok && ps.strands[v].ok() &&
                     sub.save(assetDir + "/" +
                              QString::fromStdString(name + "_" + object + "_" +
                                                     std::to_string(v + 1) + ".data"));
            }
            const int l = w.layer(layerName(ps.part));
            w.frame(l, 1, def.frames, 0, 0, object);
            w.add(l);
        } else if (!ps.strands.front().empty()) {
            const int l = w.layer(layerName(ps.part));
            ps.strands.front().writeFrames(w, l);
            w.add(l);
        }
    }
    return w.save(assetDir + "/" + QString::fromStdString(def.value) + ".data") && ok;
}

}  // namespace dz::assetgen
