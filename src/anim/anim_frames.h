#pragma once

#include <cstdint>
#include <iterator>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "platform/display.h"

namespace dz {

using FrameNumber = std::int64_t;

// What one frame line describes: where the object sits relative to the animation's top-left
// corner, and the object (a picture file name ending in ".png", or a sub-container's name).
struct FrameRecord {
    double x = 0;
    double y = 0;
    std::string o;
    std::optional<std::string> s;
    std::shared_ptr<Picture> img;          // once loaded
    std::shared_ptr<const void> prepared;  // the picture's decode kept for it until then
};

// Frame number -> record, stored as ranges of numbers that share one record, so a line that
// fills a billion frames costs one entry.
class FrameMap {
  public:
    // Numbers first to last (inclusive) now hold `record`, whatever they held before.
    void assign(FrameNumber first, FrameNumber last, const std::shared_ptr<FrameRecord>& record);
    FrameRecord* find(FrameNumber n) const;
    bool empty() const { return ranges_.empty(); }
    void clear() { ranges_.clear(); }

    // `f(record)` for each range of the run that starts at frame 1, up to the first gap.
    template <typename F>
    void forEachFromFirst(F f) const {
        FrameNumber next = 1;
        for (auto it = ranges_.find(1); it != ranges_.end() && it->first == next; ++it) {
            f(*it->second.record);
            next = it->second.last + 1;
        }
    }

    // `f(record)` for every range, the highest numbers first.
    template <typename F>
    void forEachDescending(F f) const {
        for (auto it = ranges_.rbegin(); it != ranges_.rend(); ++it)
            f(*it->second.record);
    }

  private:
    struct Range {
        FrameNumber last;
        std::shared_ptr<FrameRecord> record;
    };
    std::map<FrameNumber, Range> ranges_;  // keyed by the range's first number
};

}  // namespace dz
