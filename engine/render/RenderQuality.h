#pragma once
// What each quality level (QualitySettings Low/Medium/High) costs the renderer.

namespace engine {

struct RenderQuality {
  float renderScale = 1.0f;   // of the window; applied when the level changes
  bool shadows = true;        // one directional light's shadow map
  int shadowMapSize = 2048;   // texels per side
  float shadowDistance = 80;  // metres of shadow around the camera
  float drawDistance = 1000;  // perspective cameras draw nothing farther away
  float cullShare = 1.0f;     // of each renderer's own cull distance (small props)
};

// Out-of-range levels are clamped.
const RenderQuality& RenderQualityFor(int level);

}  // namespace engine
