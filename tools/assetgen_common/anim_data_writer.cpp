/*
 * Builds an animation data file as a list of text lines and saves it. The constructor starts a
 * timeline file and layerFile a layer file; layer() then hands out the numbers that frame() and
 * add() take. Lines come out in the order of the calls, and text() appends the closing return
 * line.
 */
#include "anim_data_writer.h"

#include <cmath>
#include <cstdio>

#include "output_files.h"

namespace dz::assetgen {

std::string formatNumber(double v) {
    double rounded = std::round(v * 1000.0) / 1000.0;
    if (rounded == 0)
        rounded = 0;  // no "-0"
    char buf[32];
    if (rounded == std::floor(rounded)) {
        std::snprintf(buf, sizeof buf, "%.0f", rounded);
        return buf;
    }
    std::snprintf(buf, sizeof buf, "%.3f", rounded);
    std::string s = buf;
    // Stops before the decimal point, because whole numbers have already returned above: 2.5 is
    // printed as "2.500" and cut to "2.5".
    while (s.back() == '0')
        s.pop_back();
    return s;
}

AnimDataWriter::AnimDataWriter(const Header& header) : isTimeline_(true) {
    std::string line = "tl=timeline(name=" + header.name + ",width=" + formatNumber(header.width) +
                       ",height=" + formatNumber(header.height) +
                       ",framerate=" + std::to_string(header.framerate);
    if (header.xref)
        line += ",xref=" + formatNumber(*header.xref);
    if (header.yref)
        line += ",yref=" + formatNumber(*header.yref);
    lines_.push_back(line + ")");
}

// For a layer file text() returns l1, so this layer has to be the first one made.
AnimDataWriter AnimDataWriter::layerFile(const std::string& layerName) {
    AnimDataWriter w;
    w.layer(layerName);
    return w;
}

std::string AnimDataWriter::variable(int layer) const {
    return "l" + std::to_string(layer);
}

int AnimDataWriter::layer(const std::string& name) {
    ++layers_;
    lines_.push_back(variable(layers_) + "=layer(name=" + name + ")");
    return layers_;
}

void AnimDataWriter::frame(int layer, int i, int d, double x, double y, const std::string& o) {
    lines_.push_back(variable(layer) + ".frame(i=" + std::to_string(i) + ",d=" + std::to_string(d) +
                     ",x=" + formatNumber(x) + ",y=" + formatNumber(y) + ",o=" + o + ")");
}

// Call this after the layer's frame() calls, as the reader takes the timeline's length from the
// layer as it stands at this line.
void AnimDataWriter::add(int layer) {
    lines_.push_back("tl.add(layer=" + variable(layer) + ")");
}

std::string AnimDataWriter::text() const {
    std::string out;
    for (const auto& l : lines_)
        out += l + "\n";
    out += isTimeline_ ? "return tl\n" : "return " + variable(1) + "\n";
    return out;
}

bool AnimDataWriter::save(const QString& path) const {
    const std::string t = text();
    return writeFileIfChanged(path, QByteArray(t.data(), static_cast<qsizetype>(t.size())));
}

}  // namespace dz::assetgen
