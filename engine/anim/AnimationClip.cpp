/*
 * Stores pose keys in rising time order and turns a time into a pose. Sample brings the time into
 * range, finds the keys on either side and hands them with a weight to Blend. AddKey's strict
 * ordering is what lets Sample use a binary search.
 */
#include "engine/anim/AnimationClip.h"

#include <algorithm>
#include <cmath>

#include "engine/core/Log.h"

namespace engine {

SkeletonSample SkeletonSample::Blend(const SkeletonSample& a, const SkeletonSample& b, float w) {
  SkeletonSample out;
  // The longer pose sets the joint count; a joint held by one side is copied whatever w is.
  const size_t n = std::max(a.rotations.size(), b.rotations.size());
  out.rotations.resize(n, glm::quat(1, 0, 0, 0));
  for (size_t j = 0; j < n; ++j) {
    if (j >= a.rotations.size()) {
      out.rotations[j] = b.rotations[j];
    } else if (j >= b.rotations.size()) {
      out.rotations[j] = a.rotations[j];
    } else {
      out.rotations[j] = glm::slerp(a.rotations[j], b.rotations[j], w);
    }
  }
  out.rootOffset = glm::mix(a.rootOffset, b.rootOffset, w);
  return out;
}

bool AnimationClip::AddKey(AnimationKey key) {
  // A NaN time fails these comparisons and is refused; an equal time is refused below, so
  // neighbouring keys have a positive span.
  const bool inRange = key.time >= 0.0f && key.time <= 1.0f;
  if (!inRange || (!keys_.empty() && key.time <= keys_.back().time)) {
    Log::Warning("AnimationClip " + name_ + ": key at " + std::to_string(key.time) +
                 " skipped (out of order)");
    return false;
  }
  keys_.push_back(std::move(key));
  return true;
}

SkeletonSample AnimationClip::Sample(float normalizedTime) const {
  if (keys_.empty()) return {};
  float t = normalizedTime;
  if (!std::isfinite(t)) t = 0.0f;
  t = loop_ ? t - std::floor(t) : std::clamp(t, 0.0f, 1.0f);
  if (t <= keys_.front().time) {
    if (!loop_ || keys_.size() == 1) return keys_.front().pose;
  }
  if (t >= keys_.back().time && !loop_) return keys_.back().pose;
  // Find the key pair around t; a looping clip wraps from its last key to its first.
  auto next = std::upper_bound(keys_.begin(), keys_.end(), t,
                               [](float value, const AnimationKey& k) { return value < k.time; });
  const AnimationKey* a = nullptr;
  const AnimationKey* b = nullptr;
  float span = 0.0f;
  float into = 0.0f;
  // Wrapped pair: with keys at 0.2 and 0.8 the span is 0.4. Time 0.9 is 0.1 past the last key,
  // weight 0.25; time 0.1 is 0.3 past it, weight 0.75.
  if (next == keys_.begin() || next == keys_.end()) {
    a = &keys_.back();
    b = &keys_.front();
    span = 1.0f - a->time + b->time;
    into = t >= a->time ? t - a->time : t + 1.0f - a->time;
  } else {
    a = &*(next - 1);
    b = &*next;
    span = b->time - a->time;
    into = t - a->time;
  }
  const float w = span > 1e-6f ? std::clamp(into / span, 0.0f, 1.0f) : 0.0f;
  return SkeletonSample::Blend(a->pose, b->pose, w);
}

}  // namespace engine
