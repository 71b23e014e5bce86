/*
 * Looks up the renderer's material each frame and writes both lights into it through Send. A light
 * that is not set leaves its two vectors as they were.
 */
#include "game/behaviours/SynchronizeLights.h"

#include <memory>

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"

namespace game {

namespace {

void Send(engine::Material& material, const engine::Light& light, const char* direction, const char* colour) {
  // An unrotated light gives (0, 0, -1), pointing back towards where the light comes from; the w
  // of 0 below marks a direction, not a point.
  const glm::vec3 dir = light.transform().rotation() * glm::vec3(0, 0, -1);
  material.SetVector(direction, glm::vec4(dir, 0));
  material.SetVector(colour, light.color());
}

}  // namespace

void SynchronizeLights::LateUpdate() {
  auto* r = GetComponent<engine::MeshRenderer>();
  if (!r) return;
  const std::shared_ptr<engine::Material> material = r->material();
  if (!material) return;
  if (const engine::Light* l = light0.get()) Send(*material, *l, "_LightDirection0", "_MyLightColor0");
  if (const engine::Light* l = light1.get()) Send(*material, *l, "_LightDirection1", "_MyLightColor1");
}

}  // namespace game
