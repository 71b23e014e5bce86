#pragma once
// Pieces the vehicle builders share.

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <memory>
#include <string>

namespace engine {
class AudioClip;
class AudioSource;
class GameObject;
class Transform;
}  // namespace engine

namespace kit {

engine::GameObject* PlaceRoot(const std::string& name, const glm::vec3& position, const glm::quat& rotation,
                              engine::Transform* parent);
engine::GameObject* Child(engine::GameObject* parent, const std::string& name, const glm::vec3& local);
// A trigger box tagged "HandleTrigger" where a rider stands to get on.
engine::Transform* AddHandleTrigger(engine::GameObject* root, const glm::vec3& local, const glm::vec3& size);
// A child holding a source for one clip, silent until played.
engine::AudioSource* AddSound(engine::GameObject* root, const std::string& name,
                              std::shared_ptr<const engine::AudioClip> clip);

}  // namespace kit
