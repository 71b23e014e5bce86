#pragma once
// The cameras as the animation pass's viewers: a figure may be seen when its sphere meets the view
// of an enabled perspective camera. The map cameras, looking down on a whole quarter from high
// above, show a person as a dot whose limbs nobody can make out, so they do not count. Without a
// renderer or a perspective camera nobody can tell, and every figure is posed.

#include <vector>

#include "engine/anim/AnimatorSystem.h"
#include "engine/render/Frustum.h"

namespace engine {

class CameraViewers : public AnimationViewers {
 public:
  void BeginPass() override;
  bool MaySee(const glm::vec3& centre, float radius) const override;

 private:
  std::vector<Frustum> views_;
  bool everyone_ = true;
};

}  // namespace engine
