/*
 * Forwards scalar draws to one shared stream, created with a fixed seed on first use, and builds
 * the vector draws on top by rejection. Each draw advances that stream, so an extra call anywhere
 * shifts the results that follow.
 */
#include "engine/core/Random.h"

#include "engine/core/RandomStream.h"

namespace engine {
namespace {
RandomStream& Stream() {
  static RandomStream stream(12345u);
  return stream;
}
}  // namespace

void Random::InitState(uint32_t seed) { Stream().Seed(seed); }

uint32_t Random::NextUInt() { return Stream().NextUInt(); }

int Random::Range(int min, int max) { return Stream().Range(min, max); }

float Random::value() { return Stream().Value(); }

float Random::Range(float min, float max) { return Stream().Range(min, max); }

glm::vec3 Random::insideUnitSphere() {
  for (;;) {
    glm::vec3 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    // Points of the cube outside the sphere are redrawn, which keeps the density even; about 52%
    // pass.
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

glm::vec2 Random::insideUnitCircle() {
  for (;;) {
    glm::vec2 p(Range(-1.0f, 1.0f), Range(-1.0f, 1.0f));
    if (glm::dot(p, p) <= 1.0f) return p;
  }
}

glm::vec3 Random::onUnitSphere() {
  for (;;) {
    glm::vec3 p = insideUnitSphere();
    const float len = glm::length(p);
    // A vector this short has no dependable direction, so it is redrawn instead of divided by
    // nearly zero.
    if (len > 1e-4f) return p / len;
  }
}

}  // namespace engine
