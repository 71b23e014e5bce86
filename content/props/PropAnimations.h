#pragma once
// Animation controllers and clips for the props: doors that swing or slide on "DoorOpen" and
// "DoorClose". Each prop's joints are plain transforms posed
// by a Skeleton beside its Animator.

#include <memory>
#include <vector>

#include <glm/glm.hpp>

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::props {

// Two hinges: joint 0 swings by `degrees` about Y, joint 1 by -`degrees`.
void AnimateSwingDoors(engine::GameObject& host, engine::Transform& left, engine::Transform& right,
                       float degrees);
// One panel slides by `travel` (in its parent's space) when open.
void AnimateSlidingDoor(engine::GameObject& host, engine::Transform& panel, const glm::vec3& travel);

}  // namespace content::props
