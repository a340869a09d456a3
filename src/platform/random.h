#pragma once

#include <cstdint>
#include <random>

namespace dz {

// The game's seedable generator. Draws are the same on every platform for the same seed.
class Random {
  public:
    explicit Random(std::uint32_t seed = 1) : gen_(seed) {}
    void seed(std::uint32_t s) { gen_.seed(s); }
    // A whole number drawn uniformly from lo to hi, both included.
    int range(int lo, int hi);

  private:
    std::mt19937 gen_;
};

}  // namespace dz
