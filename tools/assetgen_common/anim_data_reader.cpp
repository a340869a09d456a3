/*
 * Parses the line-based animation text into timeline and layer objects, then plays a timeline back
 * into the pictures each frame shows. readWithDepth keeps a file's objects by variable name and,
 * once all lines are read, has loadCostume fetch sub-container files through the same function,
 * one level deeper. Problems are collected as errors while reading goes on, so a result can hold
 * both a model and errors. playFrames walks the finished model with one LayerCursor per layer; the
 * cursors hold plain pointers, so the model must outlive them.
 */
#include "anim_data_reader.h"

#include <QFile>
#include <cctype>
#include <optional>
#include <variant>

namespace dz::assetgen {

namespace {

bool endsWith(const std::string& s, const std::string& tail) {
    return s.size() >= tail.size() && s.compare(s.size() - tail.size(), tail.size(), tail) == 0;
}

// The attribute's value: after the first "name=" up to "(", ")", "," or the end.
std::optional<std::string> attribute(const std::string& line, const std::string& name) {
    const auto at = line.find(name + "=");
    if (at == std::string::npos)
        return std::nullopt;
    const auto start = at + name.size() + 1;
    // A value can't contain brackets or commas, since they end it. In
    // "l1.frame(i=3,d=2,x=10,y=0,o=a.png)" the name "d" yields "2" and "o" yields "a.png".
    const auto end = line.find_first_of("(),", start);
    return line.substr(start, end == std::string::npos ? std::string::npos : end - start);
}

std::optional<double> number(const std::string& line, const std::string& name) {
    const auto v = attribute(line, name);
    if (!v || v->empty())
        return std::nullopt;
    try {
        std::size_t used = 0;
        const double d = std::stod(*v, &used);
        // std::stod stops at the first character it can't use, so comparing the count with the
        // length rejects "12px" instead of reading it as 12.
        if (used != v->size())
            return std::nullopt;
        return d;
    } catch (...) {
        return std::nullopt;
    }
}

// Gives "l1" for "l1.frame(...)" and "return" for "return tl", or an empty string if the line
// starts with another character. The cast matters because std::isalnum is undefined for negative
// char values.
std::string leadingVariable(const std::string& line) {
    std::size_t n = 0;
    while (n < line.size() && (std::isalnum(static_cast<unsigned char>(line[n])) || line[n] == '_'))
        ++n;
    return line.substr(0, n);
}

using Object = std::variant<std::shared_ptr<AnimModel>, std::shared_ptr<LayerModel>>;

ReadResult readWithDepth(const QString& path, const QString& dataDir, const Costume& costume,
                         int depth);

// Never returns null: a file that is missing or returns no layer is reported and replaced by a
// layer without frames, which shows nothing. Errors from the sub-file get its name in front, so
// nested ones show the chain of files.
std::shared_ptr<LayerModel> loadCostume(const std::string& animName, const std::string& part,
                                        const QString& dataDir, const Costume& costume, int depth,
                                        std::vector<std::string>& errors) {
    const std::string file = costumeFileName(animName, part, costume);
    // Bounds the recursion, so files that name each other still come to an end. The top file has
    // depth 0 and files are read down to depth 5; a request from there gets an empty result and so
    // an error.
    ReadResult sub = depth > 4 ? ReadResult{}
                               : readWithDepth(dataDir + "/" + QString::fromStdString(file),
                                               dataDir, costume, depth + 1);
    for (auto& e : sub.errors)
        errors.push_back(file + ": " + e);
    if (!sub.layer) {
        errors.push_back("sub-container " + file + " yields no layer");
        auto empty = std::make_shared<LayerModel>();
        empty->name = "empty";
        return empty;
    }
    return sub.layer;
}

ReadResult readWithDepth(const QString& path, const QString& dataDir, const Costume& costume,
                         int depth) {
    ReadResult result;
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly)) {
        result.errors.push_back("cannot read " + path.toStdString());
        return result;
    }
    const std::string text = f.readAll().toStdString();
    std::vector<std::string> lines;
    std::size_t start = 0;
    for (std::size_t nl; (nl = text.find('\n', start)) != std::string::npos; start = nl + 1)
        lines.push_back(text.substr(start, nl - start));
    // A last line without a newline is kept only if it is longer than one character.
    if (text.size() - start > 1)
        lines.push_back(text.substr(start));

    std::map<std::string, Object> vars;
    std::string animName;
    // Sub-containers named by file are resolved after the whole file is read, when the
    // timeline's name is known (the game resolves them when the frame is first shown).
    std::vector<std::pair<std::shared_ptr<LayerModel>, std::string>> pending;
    // Points into vars; std::map doesn't move its entries, so later insertions leave the pointer
    // valid.
    Object* returned = nullptr;
    for (const auto& line : lines) {
        const std::string var = leadingVariable(line);
        const std::string rest = line.substr(var.size());
        auto bad = [&] { result.errors.push_back("Cannot parse line: " + line); };
        if (!var.empty() && rest.rfind("=timeline", 0) == 0) {
            // A timeline's variable must be free of digits: "tl" passes, "tl1" is reported.
            if (var.find_first_of("0123456789") != std::string::npos) {
                bad();
                continue;
            }
            auto tl = std::make_shared<AnimModel>();
            const auto name = attribute(line, "name");
            const auto w = number(line, "width"), h = number(line, "height");
            const auto fr = number(line, "framerate");
            if (!name || name->empty() || !w || !h || !fr) {
                result.errors.push_back("incomplete timeline line: " + line);
                continue;
            }
            tl->name = *name;
            animName = *name;
            tl->width = *w;
            tl->height = *h;
            tl->framerate = static_cast<int>(*fr);
            tl->xref = number(line, "xref").value_or(0);
            tl->yref = number(line, "yref").value_or(0);
            vars[var] = tl;
        } else if (!var.empty() && rest.rfind("=layer", 0) == 0) {
            auto layer = std::make_shared<LayerModel>();
            layer->name = attribute(line, "name").value_or("");
            if (layer->name.empty())
                result.errors.push_back("layer without name: " + line);
            vars[var] = layer;
        } else if (!var.empty() && rest.rfind(".add", 0) == 0) {
            const auto it = vars.find(var);
            const auto which = attribute(line, "layer");
            const auto layerIt = which ? vars.find(*which) : vars.end();
            if (it == vars.end() || layerIt == vars.end() ||
                !std::holds_alternative<std::shared_ptr<AnimModel>>(it->second) ||
                !std::holds_alternative<std::shared_ptr<LayerModel>>(layerIt->second)) {
                result.errors.push_back("add of an unknown object: " + line);
                continue;
            }
            auto tl = std::get<std::shared_ptr<AnimModel>>(it->second);
            auto layer = std::get<std::shared_ptr<LayerModel>>(layerIt->second);
            tl->layers.push_back(layer);
            // The length is taken from the layer as it stands now, so its frame lines have to come
            // before this one; frames given later wouldn't extend lastFrame.
            tl->lastFrame = std::max(tl->lastFrame, layer->lastIndex);
        } else if (!var.empty() && rest.rfind(".frame", 0) == 0) {
            const auto it = vars.find(var);
            const auto i = number(line, "i"), d = number(line, "d");
            const auto x = number(line, "x"), y = number(line, "y");
            const auto o = attribute(line, "o");
            if (it == vars.end() ||
                !std::holds_alternative<std::shared_ptr<LayerModel>>(it->second) || !i || !d ||
                !x || !y || !o || o->empty() || *i < 1 || *d < 1) {
                result.errors.push_back("bad frame line: " + line);
                continue;
            }
            auto layer = std::get<std::shared_ptr<LayerModel>>(it->second);
            // Any name without the .png ending means a sub-container. For "head" the variable head
            // is tried, then head_1, among the lines read so far; if that finds no layer, the name
            // waits for the file lookup after the loop.
            if (!endsWith(*o, ".png")) {
                auto local = vars.find(*o);
                if (local == vars.end())
                    local = vars.find(*o + "_1");
                if (local != vars.end() &&
                    std::holds_alternative<std::shared_ptr<LayerModel>>(local->second)) {
                    layer->subContainer = std::get<std::shared_ptr<LayerModel>>(local->second);
                } else {
                    pending.emplace_back(layer, *o);
                }
            }
            const FrameRecord rec{*x, *y, *o};
            // Each index gets its own record: i=3,d=2 fills 3 and 4 and raises lastIndex to at
            // least 4. Overlapping lines overwrite earlier ones, and an index that no line covers
            // stays absent and shows nothing.
            const int first = static_cast<int>(*i), count = static_cast<int>(*d);
            for (int n = first; n < first + count; ++n)
                layer->frames[n] = rec;
            layer->lastIndex = std::max(layer->lastIndex, first + count - 1);
        } else if (line.rfind("return ", 0) == 0) {
            const auto it = vars.find(line.substr(7));
            // The last return line counts; an unknown name clears the pointer and leads to the
            // error below.
            returned = it == vars.end() ? nullptr : &it->second;
        } else {
            bad();
        }
    }
    for (auto& [layer, object] : pending) {
        // A layer holds one sub-container, so several frame lines naming the same part load its
        // file once, and a layer found in the file itself wins over a costume file.
        if (!layer->subContainer)
            layer->subContainer =
                loadCostume(animName, object, dataDir, costume, depth, result.errors);
    }
    if (returned) {
        if (auto* tl = std::get_if<std::shared_ptr<AnimModel>>(returned))
            result.timeline = *tl;
        else
            result.layer = std::get<std::shared_ptr<LayerModel>>(*returned);
    } else {
        result.errors.push_back("the file returns nothing");
    }
    return result;
}

// Playback position in one layer, with a cursor of its own for the sub-container, so two layers
// sharing a sub-container advance through it independently.
struct LayerCursor {
    const LayerModel* layer;
    int index = 1;
    std::unique_ptr<LayerCursor> sub;
    explicit LayerCursor(const LayerModel* l) : layer(l) {
        if (l->subContainer)
            sub = std::make_unique<LayerCursor>(l->subContainer.get());
    }
    // Shows the current index, then moves on by one. The sub-container is stepped only when this
    // layer's record names it, so it pauses while the layer shows a picture or a gap.
    void step(double ox, double oy, const std::string& top, std::vector<Placement>& out) {
        const auto it = layer->frames.find(index);
        if (it != layer->frames.end()) {
            const FrameRecord& r = it->second;
            if (endsWith(r.o, ".png"))
                out.push_back({r.o, ox + r.x, oy + r.y, top});
            else if (sub)
                sub->step(r.x, r.y, top, out);
        }
        // With lastIndex 3 the steps run 1, 2, 3, 1, so a layer shorter than the timeline repeats.
        index = index >= layer->lastIndex ? 1 : index + 1;
    }
};

}  // namespace

Costume defaultCostume() {
    return {{"head", "head_1"},
            {"tshirt", "tshirt_1"},
            {"trousers", "trousers_1"},
            {"arm_l", "arm_l_1"},
            {"arm_r", "arm_r_1"}};
}

// With the default costume, "walk" and "head" give "walk_head_1.data", while "prop" has no entry
// and gives "walk_prop.data".
std::string costumeFileName(const std::string& animationName, const std::string& part,
                            const Costume& costume) {
    const auto it = costume.find(part);
    return animationName + "_" + (it != costume.end() ? it->second : part) + ".data";
}

ReadResult readAnimModel(const QString& path, const QString& dataDir, const Costume& costume) {
    return readWithDepth(path, dataDir, costume, 0);
}

std::vector<std::vector<Placement>> playFrames(const AnimModel& anim) {
    std::vector<LayerCursor> cursors;
    cursors.reserve(anim.layers.size());
    for (const auto& l : anim.layers)
        cursors.emplace_back(l.get());
    // lastFrame starts at 1, so a timeline without layers still yields one empty frame. The
    // cursors carry their position from frame to frame, so the frames must be filled in order.
    std::vector<std::vector<Placement>> frames(static_cast<std::size_t>(anim.lastFrame));
    // The game steps the layers from the last to the first, each bringing its picture to the
    // top, so the first layer of a file ends on top.
    for (auto& shown : frames)
        for (auto c = cursors.rbegin(); c != cursors.rend(); ++c)
            c->step(0, 0, c->layer->name, shown);
    return frames;
}

}  // namespace dz::assetgen
