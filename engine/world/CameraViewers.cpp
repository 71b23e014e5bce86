/*
 * Gathers the frustums of non-orthographic cameras in BeginPass, which MaySee then tests a
 * sphere's bounds against.
 */
#include "engine/world/CameraViewers.h"

#include "engine/render/Bounds.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"

namespace engine {

void CameraViewers::BeginPass() {
  views_.clear();
  if (const RenderSystem* rs = RenderSystem::Find()) {
    for (const Camera* c : rs->cameras()) {
      if (!c->orthographic()) views_.push_back(c->frustum());
    }
  }
  // With no such camera there is nothing to test against, so everything counts as possibly
  // visible.
  everyone_ = views_.empty();
}

bool CameraViewers::MaySee(const glm::vec3& centre, float radius) const {
  if (everyone_) return true;
  const Bounds sphere(centre, glm::vec3(2 * radius));
  for (const Frustum& f : views_) {
    if (f.Intersects(sphere)) return true;
  }
  return false;
}

}  // namespace engine
