#include "platform/random.h"

namespace dz {

int Random::range(int lo, int hi) {
    if (hi <= lo)
        return lo;
    // Own reduction instead of std::uniform_int_distribution, whose draws differ between
    // standard libraries; the bias over a span this small is far below anything a player sees.
    auto span = static_cast<std::uint64_t>(static_cast<std::int64_t>(hi) - lo + 1);
    auto draw = (static_cast<std::uint64_t>(gen_()) * span) >> 32;
    return static_cast<int>(lo + static_cast<std::int64_t>(draw));
}

}  // namespace dz
