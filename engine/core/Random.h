#pragma once
// The game's random numbers: one seedable stream, so a seed reproduces a whole run.

#include <glm/glm.hpp>

#include <cstdint>

namespace engine {

class Random {
 public:
  static void InitState(uint32_t seed);
  // [min, max) for integers; min when the range is empty.
  static int Range(int min, int max);
  // [min, max] for floats.
  static float Range(float min, float max);
  // [0, 1]
  static float value();
  static glm::vec3 insideUnitSphere();
  static glm::vec2 insideUnitCircle();
  static glm::vec3 onUnitSphere();
  static uint32_t NextUInt();
};

}  // namespace engine
