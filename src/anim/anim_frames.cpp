#include "anim/anim_frames.h"

namespace dz {

void FrameMap::assign(FrameNumber first, FrameNumber last,
                      const std::shared_ptr<FrameRecord>& record) {
    if (last < first)
        return;
    // A range that starts before `first` and reaches into it keeps only its head (and its tail,
    // when it also reaches beyond `last`).
    auto it = ranges_.lower_bound(first);
    if (it != ranges_.begin()) {
        auto before = std::prev(it);
        Range& r = before->second;
        if (r.last >= first) {
            if (r.last > last)
                ranges_.emplace(last + 1, Range{r.last, r.record});
            r.last = first - 1;
        }
    }
    // Ranges that start inside [first, last] go; the last of them may leave a tail.
    it = ranges_.lower_bound(first);
    while (it != ranges_.end() && it->first <= last) {
        if (it->second.last > last)
            ranges_.emplace(last + 1, Range{it->second.last, it->second.record});
        it = ranges_.erase(it);
    }
    ranges_.emplace(first, Range{last, record});
}

FrameRecord* FrameMap::find(FrameNumber n) const {
    auto it = ranges_.upper_bound(n);
    if (it == ranges_.begin())
        return nullptr;
    --it;
    return n <= it->second.last ? it->second.record.get() : nullptr;
}

}  // namespace dz
