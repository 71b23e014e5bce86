#pragma once
// The scene's look as game code sets it: the sky material and the ambient light. Acts on the
// installed render system; without one, settings are refused with a warning.

#include <memory>

#include <glm/glm.hpp>

namespace engine {

class Material;

class RenderSettings {
 public:
  static std::shared_ptr<Material> skybox();
  static void SetSkybox(std::shared_ptr<Material> material);
  static glm::vec3 ambientLight();
  static void SetAmbientLight(const glm::vec3& color);
};

}  // namespace engine
