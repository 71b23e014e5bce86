/*
 * Each builder creates a named game object, places it, adds one component and returns a plain
 * pointer to that component, which its game object holds. The tests set up a Harness before
 * calling them.
 */
#pragma once
// Small builders shared by the renderer's tests.

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"

namespace engine::test {

inline Camera* MakeCamera(const char* name, const glm::vec3& position, const glm::vec3& lookAt,
                          float depth = 0) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition(position);
  // After SetPosition, because the direction to the target depends on where the camera stands.
  go->transform().LookAt(lookAt);
  Camera* c = go->AddComponent<Camera>();
  c->SetDepth(depth);
  return c;
}

// Looks straight down, north (+Z) at the top of the picture.
inline Camera* MakeMapCamera(const char* name, const glm::vec3& position, float size, float depth = 0) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition(position);
  go->transform().SetEulerAngles({90, 0, 0});
  Camera* c = go->AddComponent<Camera>();
  c->SetOrthographic(true);
  c->SetOrthographicSize(size);
  // Anything more than 1000 below the camera is clipped, so position must not be higher than that
  // above the ground to be shown.
  c->SetClipPlanes(0.3f, 1000);
  c->SetDepth(depth);
  return c;
}

inline MeshRenderer* MakeBox(const char* name, const glm::vec3& position,
                             const glm::vec4& color = glm::vec4(1)) {
  GameObject* go = GameObject::Create(name);
  go->transform().SetPosition(position);
  return go->AddComponent<MeshRenderer>(Mesh::Box(), Material::CreateLit(color));
}

}  // namespace engine::test
