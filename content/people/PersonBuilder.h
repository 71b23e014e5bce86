#pragma once
// Builds a person: the shared rig, dressed in low-poly parts for a look, with the human animator
// and its clips. Parts share one mesh per shape and one material per colour, so a crowd draws in a
// few instanced batches.

#include <string>

#include "content/people/PersonLook.h"

namespace engine {
class GameObject;
class Transform;
}  // namespace engine

namespace content::people {

// The person's root; the Animator and Skeleton sit on its child "Model", scaled to the look's height.
engine::GameObject* BuildPerson(const PersonLook& look, const std::string& name,
                                engine::Transform* parent = nullptr);

}  // namespace content::people
