#pragma once

#include <QString>
#include <optional>
#include <string>
#include <vector>

namespace dz::assetgen {

// Builds an animation data file line by line in the game's format:
//   tl=timeline(name=knock_front,width=120,height=150,framerate=24,xref=60,yref=150)
//   l1=layer(name=layer_head)
//   l1.frame(i=1,d=2,x=12,y=-3,o=knock_front_head_01.png)
//   tl.add(layer=l1)
//   return tl
// Layer variables are l1, l2, ... so they never shadow a sub-container name such as "head".
class AnimDataWriter {
  public:
    struct Header {
        std::string name;
        double width = 0;
        double height = 0;
        int framerate = 24;
        std::optional<double> xref;
        std::optional<double> yref;
    };

    // An animation file, which returns a timeline.
    explicit AnimDataWriter(const Header& header);
    // A sub-container file, which returns its one layer.
    static AnimDataWriter layerFile(const std::string& layerName);

    // Declares a layer and returns its handle.
    int layer(const std::string& name);
    // Frames i .. i + d - 1 of the layer show `o` with its top-left corner at (x, y).
    void frame(int layer, int i, int d, double x, double y, const std::string& o);
    // Adds the layer to the timeline; give its frames first (they decide the length).
    void add(int layer);

    std::string text() const;
    bool save(const QString& path) const;

  private:
    AnimDataWriter() = default;
    std::string variable(int layer) const;

    std::vector<std::string> lines_;
    int layers_ = 0;
    bool isTimeline_ = false;
};

// Shortest text of a number: integers without a fraction, others with up to 3 decimals.
std::string formatNumber(double v);

}  // namespace dz::assetgen
