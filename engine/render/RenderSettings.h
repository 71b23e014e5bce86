#pragma once
// The scene's look as game code sets it: the sky material, the ambient light and distance fog (the
// environment behaviours swap all three for night). Acts on the installed render system; without
// one, settings are refused with a warning.

#include <memory>

#include <glm/glm.hpp>

#include "engine/render/FrameView.h"

namespace engine {

class Material;

class RenderSettings {
 public:
  static std::shared_ptr<Material> skybox();
  static void SetSkybox(std::shared_ptr<Material> material);
  static glm::vec3 ambientLight();
  static void SetAmbientLight(const glm::vec3& color);
  static FrameFog fog();
  // An end not beyond the start is moved just past it.
  static void SetFog(const FrameFog& fog);
};

}  // namespace engine
