/*
 * Passes the scene's look on to the RenderSystem found at the moment of each call and keeps no
 * state itself. Without one, getters quietly return a null material, black or default fog, while
 * setters go through Require and drop the value.
 */
#include "engine/render/RenderSettings.h"

#include <algorithm>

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

FrameFog RenderSettings::fog() {
  RenderSystem* rs = RenderSystem::Find();
  return rs ? rs->fog() : FrameFog{};
}

void RenderSettings::SetFog(const FrameFog& fog) {
  RenderSystem* rs = Require("fog");
  if (!rs) return;
  FrameFog f = fog;
  f.start = std::max(f.start, 0.0f);
  // Start is clamped first because end depends on it: start 5 with end 3 becomes 5 to 5.01.
  f.end = std::max(f.end, f.start + 0.01f);
  rs->SetFog(f);
}

}  // namespace engine
