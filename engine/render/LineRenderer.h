#pragma once
// A polyline drawn as a flat ribbon turned towards the camera (the grappling rope). Points are in
// world space unless useWorldSpace is off, then in the transform's space.

#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {

class LineRenderer : public Renderer {
 public:
  LineRenderer();

  int positionCount() const { return static_cast<int>(points_.size()); }
  // New points start at the origin.
  void SetPositionCount(int count);
  // Out-of-range indices are refused (logged), as the engine does for bad calls.
  void SetPosition(int index, const glm::vec3& p);
  glm::vec3 GetPosition(int index) const;
  void SetPositions(std::span<const glm::vec3> points);

  float startWidth() const { return startWidth_; }
  float endWidth() const { return endWidth_; }
  void SetWidth(float start, float end);
  void SetWidth(float w) { SetWidth(w, w); }
  const glm::vec4& startColor() const { return startColor_; }
  const glm::vec4& endColor() const { return endColor_; }
  void SetColors(const glm::vec4& start, const glm::vec4& end);
  void SetColor(const glm::vec4& c) { SetColors(c, c); }
  bool useWorldSpace() const { return worldSpace_; }
  void SetUseWorldSpace(bool on) { worldSpace_ = on; }

  Bounds bounds() const override;
  void AppendItems(const ViewInfo& view, std::vector<RenderItem>& out) override;

  // The ribbon as last built for a camera (tests look at it).
  const Mesh& ribbon() const { return ribbon_; }

 private:
  glm::vec3 WorldPoint(size_t i) const;

  std::vector<glm::vec3> points_;
  float startWidth_ = 0.1f;
  float endWidth_ = 0.1f;
  glm::vec4 startColor_{1.0f};
  glm::vec4 endColor_{1.0f};
  bool worldSpace_ = true;
  Mesh ribbon_;
};

}  // namespace engine
