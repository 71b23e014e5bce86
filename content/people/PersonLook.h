#pragma once
// What makes one person look unlike the next: skin, hair, clothes, a few accessories and a body
// build, all drawn from a seed so a crowd is varied yet the same seed always gives the same
// person. The police uniform is one fixed look.

#include <cstdint>

#include <glm/glm.hpp>

namespace content::people {

enum class HairStyle { Bald, Short, Long, Bun, Spiky };

struct PersonLook {
  glm::vec3 skin{0.8f, 0.62f, 0.48f};
  HairStyle hair = HairStyle::Short;
  glm::vec3 hairColor{0.2f, 0.14f, 0.1f};
  glm::vec3 shirt{0.8f, 0.8f, 0.8f};
  bool longSleeves = false;
  glm::vec3 trousers{0.2f, 0.25f, 0.4f};
  bool shorts = false;
  glm::vec3 shoes{0.15f, 0.15f, 0.15f};
  bool cap = false;
  glm::vec3 capColor{0.1f, 0.1f, 0.1f};
  bool glasses = false;
  bool bag = false;
  glm::vec3 bagColor{0.4f, 0.3f, 0.2f};
  bool gloves = false;
  glm::vec3 gloveColor{0.1f, 0.1f, 0.1f};
  bool police = false;  // badge, belt and holster, peaked cap
  float height = 1.0f;  // scale of the whole body, between the two below for anyone
  static constexpr float kShortest = 0.92f;
  static constexpr float kTallest = 1.06f;
  float build = 1.0f;  // width of torso and limbs

  static PersonLook FromSeed(uint32_t seed);
  static PersonLook Police();
  bool operator==(const PersonLook&) const = default;
};

}  // namespace content::people
