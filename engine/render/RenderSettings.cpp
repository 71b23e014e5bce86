#include "engine/render/RenderSettings.h"

#include "engine/core/Log.h"
#include "engine/render/RenderSystem.h"

namespace engine {
namespace {
RenderSystem* Require(const char* what) {
  RenderSystem* rs = RenderSystem::Find();
  if (!rs) Log::Warning("RenderSettings.{}: no renderer is installed", what);
  return rs;
}
}  // namespace

std::shared_ptr<Material> RenderSettings::skybox() {
  RenderSystem* rs = RenderSystem::Find();
  return rs ? rs->skybox() : nullptr;
}

void RenderSettings::SetSkybox(std::shared_ptr<Material> material) {
  if (RenderSystem* rs = Require("skybox")) rs->SetSkybox(std::move(material));
}

glm::vec3 RenderSettings::ambientLight() {
  RenderSystem* rs = RenderSystem::Find();
  return rs ? rs->ambientLight() : glm::vec3(0.0f);
}

void RenderSettings::SetAmbientLight(const glm::vec3& color) {
  if (RenderSystem* rs = Require("ambientLight")) rs->SetAmbientLight(color);
}

}  // namespace engine
