/*
 * Keeps the light registered with the render system while it is enabled; with no render system,
 * both calls do nothing.
 */
#include "engine/render/Light.h"

#include "engine/core/Transform.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void Light::OnEnable() {
  if (RenderSystem* rs = RenderSystem::Find()) rs->Add(*this);
}

void Light::OnDisable() {
  if (RenderSystem* rs = RenderSystem::Find()) rs->Remove(*this);
}

glm::vec3 Light::direction() const { return transform().forward(); }

}  // namespace engine
