#pragma once

#include <cstdint>

namespace dz {

// The number of one object among all of its type made in this run, counting from 1. It tells
// two objects apart where their addresses cannot: the next one may get a freed one's address.
template <typename Owner>
class Serial {
  public:
    Serial() : value_(++made_) {}
    Serial(const Serial&) = delete;
    Serial& operator=(const Serial&) = delete;
    std::uint64_t value() const { return value_; }

  private:
    static inline std::uint64_t made_ = 0;
    const std::uint64_t value_;
};

}  // namespace dz
