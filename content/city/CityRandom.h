#pragma once
// The generator's own seeded stream, so building a city neither reads nor disturbs the game's
// shared random numbers; the engine's stream makes the same seed give the same city with any
// standard library.

#include <cstdint>

#include "engine/core/RandomStream.h"

namespace content::city {

class CityRandom {
 public:
  explicit CityRandom(uint32_t seed) : stream_(seed) {}

  // [0, 1)
  float Value() { return stream_.Fraction(); }
  float Range(float min, float max) { return min + (max - min) * Value(); }
  // [min, max); min when the range is empty.
  int Range(int min, int max) { return stream_.Range(min, max); }
  bool Chance(float p) { return Value() < p; }

 private:
  engine::RandomStream stream_;
};

}  // namespace content::city
