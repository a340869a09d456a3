#include <array>

#include "anim/anim_timeline.h"
#include "anim/vectmath.h"
#include "platform/platform.h"

namespace dz {

// A debugging aid: the origin (red), the pivot (blue) and the turned box (red outline), drawn
// beside the group in world points.
void Timeline::showDebugData() {
    if (debugMarks_)
        debugMarks_->removeSelf();
    Group& parent = group->parent() ? *group->parent() : platform_.engine.stage();
    debugMarks_ = newGroup(parent);

    auto square = [this](double cx, double cy, double side, Color color) {
        auto mark = newRect(*debugMarks_, cx - side / 2, cy - side / 2, side, side);
        mark->fill.color = color;
    };
    square(x, y, 7, {255, 0, 0, 255});
    square(group->x, group->y, 5, {0, 0, 255, 255});

    std::array<Vect, 4> corners{Vect{x, y}, Vect{x + width, y}, Vect{x + width, y + height},
                                Vect{x, y + height}};
    std::vector<Point> outline;
    for (Vect& c : corners) {
        vectRotAt(c, Vect{x, y}, normRotation);
        outline.push_back({c.x, c.y});
    }
    outline.push_back(outline.front());
    newLine(*debugMarks_, std::move(outline), Stroke{{255, 0, 0, 150}, 3});
}

}  // namespace dz
