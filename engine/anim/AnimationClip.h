#pragma once
// A keyframed pose track for a skeleton: per key, one local rotation per joint (relative to the
// joint's rest rotation) and an offset of the root joint from its rest position. Keys sit at
// normalized times in [0, 1]; sampling slerps between the two keys around the time, wrapping for
// looping clips and holding the end keys for the others.

#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace engine {

struct SkeletonSample {
  std::vector<glm::quat> rotations;
  glm::vec3 rootOffset{0.0f};

  // w = 0 gives a, w = 1 gives b; joints missing from one side come from the other.
  static SkeletonSample Blend(const SkeletonSample& a, const SkeletonSample& b, float w);
};

struct AnimationKey {
  float time = 0.0f;  // normalized, in [0, 1]
  SkeletonSample pose;
};

class AnimationClip {
 public:
  AnimationClip(std::string name, bool loop) : name_(std::move(name)), loop_(loop) {}

  const std::string& name() const { return name_; }
  bool loop() const { return loop_; }
  // Keys must come in increasing time; one out of order or outside [0, 1] is refused (logged).
  bool AddKey(AnimationKey key);
  const std::vector<AnimationKey>& keys() const { return keys_; }

  // The pose at a normalized time (any value: looping clips wrap it, the others clamp it).
  SkeletonSample Sample(float normalizedTime) const;

 private:
  std::string name_;
  bool loop_ = true;
  std::vector<AnimationKey> keys_;
};

}  // namespace engine
