#pragma once
// The generator's own seeded stream, so building a city neither reads nor disturbs the game's
// shared random numbers. Integer arithmetic only: the same seed gives the same city with any
// standard library.

#include <cstdint>
#include <random>

namespace content::city {

class CityRandom {
 public:
  explicit CityRandom(uint32_t seed) : stream_(seed) {}

  // [0, 1)
  float Value() { return static_cast<float>(stream_() >> 8) / static_cast<float>(1u << 24); }
  float Range(float min, float max) { return min + (max - min) * Value(); }
  // [min, max); min when the range is empty.
  int Range(int min, int max) {
    if (max <= min) return min;
    return min + static_cast<int>(stream_() % static_cast<uint32_t>(max - min));
  }
  bool Chance(float p) { return Value() < p; }

 private:
  std::mt19937 stream_;
};

}  // namespace content::city
