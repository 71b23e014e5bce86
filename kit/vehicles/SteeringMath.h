#pragma once
// Small pieces of arithmetic the vehicle controllers share.

#include <algorithm>
#include <cmath>

namespace kit {

inline float MoveTowards(float current, float target, float maxDelta) {
  if (std::abs(target - current) <= maxDelta) return target;
  return current + (target > current ? maxDelta : -maxDelta);
}

// Full lock at walking pace narrowing to `highSpeedShare` of it at 120 km/h and above, so a flick
// of the stick at speed does not throw the car over.
inline float SteerAngle(float maxAngle, float highSpeedShare, float speedKmh) {
  const float t = std::clamp(speedKmh / 120.0f, 0.0f, 1.0f);
  return maxAngle * (1.0f + (highSpeedShare - 1.0f) * t);
}

}  // namespace kit
