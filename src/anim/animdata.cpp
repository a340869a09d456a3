/*
 * Turns the lines of an animation data file into timelines and layers. Each line is classified,
 * its attributes are cut out as views into the text, and a handler checks them before it creates
 * or changes an object. Objects are found again through the variables that earlier lines set, so a
 * line can only refer to what stands above it. The reader owns the timelines until the end, when
 * the one named by the last return line is moved out; layers are shared pointers and live on
 * wherever they are held.
 */
#include "anim/animdata.h"

#include <array>
#include <map>
#include <optional>
#include <string_view>
#include <variant>
#include <vector>

#include "anim/anim_fatal.h"
#include "anim/anim_layer.h"
#include "anim/anim_timeline.h"
#include "anim/animdata_line.h"
#include "platform/files.h"
#include "platform/platform.h"

namespace dz {

namespace {

using Object = std::variant<Timeline*, std::shared_ptr<Layer>>;

// Reading one file: the variables, the timelines built so far and the noted result.
class AnimDataReader {
  public:
    // The file name is kept as a view, so the string behind it must outlive the reader.
    AnimDataReader(Platform& platform, std::string_view fileName)
        : platform_(platform), fileName_(fileName) {}

    // False once a fatal error ended the reading.
    bool readLine(std::size_t number, std::string_view line);
    // Called once, after the last line: a timeline result is moved out, not copied.
    AnimData result();

  private:
    // The attributes a line kind reads, in order; nothing when one is empty (fatal).
    template <std::size_t N>
    std::optional<std::array<AnimAttribute, N>> attributes(std::string_view line,
                                                           const char* const (&names)[N]);
    // The attribute arrays have the order of the name tables in readLine, so a handler's indexes
    // change together with those tables.
    void timelineLine(std::string_view variable, const std::array<AnimAttribute, 6>& a);
    void layerLine(std::string_view variable, const AnimAttribute& name);
    void addLine(std::string_view variable, const AnimAttribute& layer);
    void frameLine(std::string_view variable, const std::array<AnimAttribute, 6>& a);

    // Both lookups give null for an unknown variable and for one that holds the other kind of
    // object.
    std::shared_ptr<Layer> layerNamed(std::string_view variable) const;
    Timeline* timelineNamed(std::string_view variable) const;
    // Logs a format error of the current line; the line builds nothing.
    void formatError(const std::string& what);

    Platform& platform_;
    std::string_view fileName_;
    std::size_t lineNumber_ = 0;
    // Views the line being read, for the text of error messages.
    std::string_view line_;
    // The transparent comparison lets a string_view be looked up without building a string first.
    std::map<std::string, Object, std::less<>> variables_;
    // Owns the timelines that variables_ points to. One whose variable is set again stays here
    // until the reader ends.
    std::vector<std::unique_ptr<Timeline>> timelines_;
    // Holds the object itself rather than its variable, so setting the variable again after the
    // return line does not change the result.
    std::optional<Object> result_;
};

// N comes from the length of the name table, so table and result cannot differ in size.
template <std::size_t N>
std::optional<std::array<AnimAttribute, N>> AnimDataReader::attributes(
    std::string_view line, const char* const (&names)[N]) {
    std::array<AnimAttribute, N> found;
    for (std::size_t i = 0; i < N; ++i) {
        found[i] = findAnimAttribute(line, names[i]);
        // An absent attribute is passed on, since the handlers decide which ones are required; an
        // empty one ends the search at once.
        if (found[i].state == AnimAttribute::State::Empty) {
            animFatal(platform_, "Could not determine value for attribute: " +
                                     std::string(names[i]) + " in line: " + std::string(line));
            return std::nullopt;
        }
    }
    return found;
}

// Gives true also for lines that were logged and skipped, so one bad line does not stop the rest
// of the file.
bool AnimDataReader::readLine(std::size_t number, std::string_view line) {
    static constexpr const char* TIMELINE_ATTRIBUTES[] = {"name",      "width", "height",
                                                          "framerate", "xref",  "yref"};
    static constexpr const char* LAYER_ATTRIBUTES[] = {"name"};
    static constexpr const char* ADD_ATTRIBUTES[] = {"layer"};
    static constexpr const char* FRAME_ATTRIBUTES[] = {"i", "d", "x", "y", "o", "s"};

    // Set before any handler runs, because formatError takes the line number and text from these
    // fields.
    lineNumber_ = number;
    line_ = line;
    AnimLine kind = classifyAnimLine(line);
    switch (kind.kind) {
        case AnimLineKind::Timeline: {
            auto a = attributes(line, TIMELINE_ATTRIBUTES);
            if (!a)
                return false;
            timelineLine(kind.variable, *a);
            return true;
        }
        case AnimLineKind::Layer: {
            auto a = attributes(line, LAYER_ATTRIBUTES);
            if (!a)
                return false;
            layerLine(kind.variable, (*a)[0]);
            return true;
        }
        case AnimLineKind::Add: {
            auto a = attributes(line, ADD_ATTRIBUTES);
            if (!a)
                return false;
            addLine(kind.variable, (*a)[0]);
            return true;
        }
        case AnimLineKind::Frame: {
            auto a = attributes(line, FRAME_ATTRIBUTES);
            if (!a)
                return false;
            frameLine(kind.variable, *a);
            return true;
        }
        case AnimLineKind::Return: {
            auto it = variables_.find(kind.variable);
            // Cleared first, so the last return line decides: "return a" followed by a bare
            // "return" leaves no result. Reading goes on after a return line.
            result_.reset();
            if (!kind.variable.empty() && it != variables_.end())
                result_ = it->second;
            return true;
        }
        case AnimLineKind::Other:
            break;
    }
    // Blank lines end up here too and are logged like any other unknown line.
    platform_.console.line("Cannot parse line: " + std::string(line));
    return true;
}

void AnimDataReader::formatError(const std::string& what) {
    platform_.console.line("ERROR: " + std::string(fileName_) + ":" + std::to_string(lineNumber_) +
                           ": " + what + ": " + std::string(line_));
}

bool present(const AnimAttribute& a) {
    return a.state == AnimAttribute::State::Present;
}

// All checks come before the timeline is built, so a rejected line leaves the variable with its
// earlier object, if it had one.
void AnimDataReader::timelineLine(std::string_view variable,
                                  const std::array<AnimAttribute, 6>& a) {
    static constexpr const char* NUMBERS[] = {"width", "height", "framerate", "xref", "yref"};
    if (!present(a[0]))
        return formatError("timeline line without 'name'");
    if (!present(a[3]))
        return formatError("timeline line without 'framerate'");
    std::array<std::optional<double>, 5> numbers;
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        if (!present(a[i + 1]))
            continue;
        // Attribute 0 is the name, so number i comes from attribute i + 1: the frame rate is a[3]
        // and becomes numbers[2].
        numbers[i] = parseAnimNumber(a[i + 1].value);
        if (!numbers[i])
            return formatError("timeline line with '" + std::string(NUMBERS[i]) + "' not a number");
    }
    // This number is set for certain here: a missing frame rate and one that does not parse have
    // both returned already.
    if (*numbers[2] <= 0)
        return formatError("timeline line with 'framerate' not above 0");
    // Covers width and height only; xref and yref may be negative.
    for (std::size_t i = 0; i < 2; ++i)
        if (numbers[i] && *numbers[i] < 0)
            return formatError("timeline line with '" + std::string(NUMBERS[i]) + "' below 0");

    auto timeline = newTimeline(platform_, std::string(a[0].value));
    timeline->setWidth(numbers[0].value_or(0));
    timeline->setHeight(numbers[1].value_or(0));
    timeline->setFrameRate(*numbers[2]);
    // Without the attribute the setter is not called, and the timeline keeps the value it was
    // created with.
    if (numbers[3])
        timeline->setTransformationX(*numbers[3]);
    if (numbers[4])
        timeline->setTransformationY(*numbers[4]);
    // The raw pointer is taken before the move and stays valid, as moving a unique_ptr leaves the
    // timeline at its address.
    variables_.insert_or_assign(std::string(variable), Object{timeline.get()});
    timelines_.push_back(std::move(timeline));
}

// Setting a variable again binds it to a new layer. The old one lives on only where a timeline,
// another layer or the result still holds it.
void AnimDataReader::layerLine(std::string_view variable, const AnimAttribute& name) {
    if (!present(name))
        return formatError("layer line without 'name'");
    variables_.insert_or_assign(std::string(variable),
                                Object{newLayer(platform_, std::string(name.value))});
}

// The 'layer' attribute names a variable of the file, not the name the layer was created with.
void AnimDataReader::addLine(std::string_view variable, const AnimAttribute& layerVariable) {
    if (!present(layerVariable))
        return formatError("add line without 'layer'");
    Timeline* timeline = timelineNamed(variable);
    if (!timeline)
        return formatError("add line with undefined timeline '" + std::string(variable) + "'");
    auto layer = layerNamed(layerVariable.value);
    if (!layer)
        return formatError("add line with undefined layer '" + std::string(layerVariable.value) +
                           "'");
    timeline->addLayer(std::move(layer));
}

// The first five attributes are required and "s" is optional. The layer is changed only after the
// last check has passed.
void AnimDataReader::frameLine(std::string_view variable, const std::array<AnimAttribute, 6>& a) {
    static constexpr const char* NAMES[] = {"i", "d", "x", "y", "o"};
    for (std::size_t i = 0; i < 5; ++i)
        if (!present(a[i]))
            return formatError("frame line without '" + std::string(NAMES[i]) + "'");
    // Frame numbers stay within what the counting of a playback can hold.
    constexpr std::int64_t MAX_FRAME = 2147483647;
    std::optional<std::int64_t> whole[2];
    for (std::size_t i = 0; i < 2; ++i) {
        whole[i] = parseAnimWholeNumber(a[i].value);
        // A number too large for 64 bits fails in the parse and gets the same message as one
        // outside the range.
        if (!whole[i] || *whole[i] < 1 || *whole[i] > MAX_FRAME)
            return formatError("frame line with '" + std::string(NAMES[i]) +
                               "' not a whole number from 1 to 2147483647");
    }
    std::optional<double> at[2];
    for (std::size_t i = 0; i < 2; ++i) {
        // x and y are attributes 2 and 3, hence the shift by two.
        at[i] = parseAnimNumber(a[i + 2].value);
        if (!at[i])
            return formatError("frame line with '" + std::string(NAMES[i + 2]) + "' not a number");
    }
    auto layer = layerNamed(variable);
    if (!layer)
        return formatError("frame line with undefined layer '" + std::string(variable) + "'");

    auto record = std::make_shared<FrameRecord>();
    record->x = *at[0];
    record->y = *at[1];
    record->o = std::string(a[4].value);
    if (present(a[5]))
        record->s = std::string(a[5].value);

    // An object that is not a PNG name may be a layer variable, tried as written and then with
    // "_1" added: "head" finds "head", or else "head_1". If neither exists, the frame is still
    // stored with its object name and no layer is linked.
    if (!record->o.ends_with(".png")) {
        std::shared_ptr<Layer> sub;
        auto exact = variables_.find(record->o);
        if (exact == variables_.end())
            exact = variables_.find(record->o + "_1");
        if (exact != variables_.end()) {
            if (!std::holds_alternative<std::shared_ptr<Layer>>(exact->second))
                return formatError("frame line with timeline '" + exact->first + "' as its object");
            sub = std::get<std::shared_ptr<Layer>>(exact->second);
            // Follows the chain of sub-containers from the new one down. If a already contains b,
            // a frame on b with object a walks a, then b, and is refused. A closed ring of shared
            // pointers would never be freed, and a walk like this one would not end.
            for (const Layer* l = sub.get(); l; l = l->subContainer.get())
                if (l == layer.get())
                    return formatError("frame line puts layer '" + std::string(variable) +
                                       "' inside itself");
            // The link belongs to the layer, not to the frame: a later frame that names another
            // layer replaces it, while a PNG frame leaves it alone.
            layer->subContainer = std::move(sub);
        }
    }
    layer->insertFrame(*whole[0], *whole[1], std::move(record));
}

std::shared_ptr<Layer> AnimDataReader::layerNamed(std::string_view variable) const {
    auto it = variables_.find(variable);
    if (it == variables_.end() || !std::holds_alternative<std::shared_ptr<Layer>>(it->second))
        return nullptr;
    return std::get<std::shared_ptr<Layer>>(it->second);
}

// The pointer is borrowed; timelines_ keeps the ownership.
Timeline* AnimDataReader::timelineNamed(std::string_view variable) const {
    auto it = variables_.find(variable);
    if (it == variables_.end() || !std::holds_alternative<Timeline*>(it->second))
        return nullptr;
    return std::get<Timeline*>(it->second);
}

// A layer is handed out as a shared pointer. A timeline leaves the list, and the others are
// destroyed with the reader.
AnimData AnimDataReader::result() {
    AnimData data;
    if (!result_)
        return data;
    if (auto* layer = std::get_if<std::shared_ptr<Layer>>(&*result_)) {
        data.layer = *layer;
        return data;
    }
    Timeline* wanted = std::get<Timeline*>(*result_);
    for (auto& timeline : timelines_)
        if (timeline.get() == wanted)
            data.timeline = std::move(timeline);
    return data;
}

// Cuts after the last slash: "anim/walk.txt" gives "walk.txt", and a path without a slash comes
// back whole.
std::string_view baseName(std::string_view path) {
    std::size_t slash = path.find_last_of('/');
    return slash == std::string_view::npos ? path : path.substr(slash + 1);
}

}  // namespace

// The text must stay alive through the whole loop, because the lines and the attribute values
// taken from them are views into it.
AnimData readAnimDataFile(Platform& platform, const std::string& fullPath) {
    std::string error;
    std::optional<std::string> text = FileSystem::readFile(fullPath, &error);
    if (!text) {
        platform.console.line("ERROR: cannot read animation data file: " + fullPath);
        platform.console.line(error);
        return {};
    }
    AnimDataReader reader(platform, baseName(fullPath));
    std::size_t number = 0;
    // Lines count from 1. A fatal line drops everything built so far and gives an empty result.
    for (std::string_view line : splitAnimDataLines(*text))
        if (!reader.readLine(++number, line))
            return {};
    return reader.result();
}

}  // namespace dz
