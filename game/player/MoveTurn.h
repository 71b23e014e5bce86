#pragma once
// Stepping a rider towards a place and a facing at a bounded speed, arriving exactly.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace game {

// Straight towards `to` by at most `maxStep`; exactly `to` when closer than that.
glm::vec3 MoveTowards(const glm::vec3& from, const glm::vec3& to, float maxStep);
// Along the shortest arc towards `to` by at most `maxDegrees`; exactly `to` when closer.
glm::quat TurnTowards(const glm::quat& from, const glm::quat& to, float maxDegrees);

// The arrival tests of the way in and out: the same place within 1e-5 m, the same facing.
bool SamePlace(const glm::vec3& a, const glm::vec3& b);
bool SameFacing(const glm::quat& a, const glm::quat& b);

// The rotation about the up axis alone: pitch and roll dropped.
glm::quat YawOnly(const glm::quat& q);

}  // namespace game
