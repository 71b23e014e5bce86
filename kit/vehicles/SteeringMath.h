#pragma once
// Small pieces of arithmetic the vehicle controllers share.

#include <algorithm>
#include <cmath>

namespace kit {

// Defaults are the car's; the bike sets its own.
struct SteeringSettings {
  float maxSteerAngle = 35;           // degrees at walking pace
  float highSpeedSteerShare = 0.35f;  // of maxSteerAngle left at 120 km/h
  float steerRate = 3;                // steering travel per second (full lock to centre in 1/3 s)
};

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
