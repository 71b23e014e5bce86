/*
 * Stores a polyline and turns it into a camera-facing triangle strip each time items are
 * collected. AppendItems takes the points to world space, places two vertices per point across the
 * line of sight, and refills the one ribbon mesh the item points to. That mesh therefore fits only
 * the latest view. bounds() works from the points alone and needs no ribbon.
 */
#include "engine/render/LineRenderer.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Material.h"

namespace engine {

LineRenderer::LineRenderer() : ribbon_("Line") {
  // Lines show their vertex colours unless content gives them a material of their own.
  auto m = Material::CreateUnlit(glm::vec4(1.0f), BlendMode::Opaque, "Line");
  m->SetCullBackFaces(false);
  SetSharedMaterial(std::move(m));
  SetCastShadows(false);
}

// Shrinking drops points from the end and growing keeps the existing ones; a negative count
// empties the line.
void LineRenderer::SetPositionCount(int count) { points_.resize(static_cast<size_t>(std::max(0, count))); }

void LineRenderer::SetPosition(int index, const glm::vec3& p) {
  if (index < 0 || index >= positionCount()) {
    Log::Error("line renderer {}: point {} does not exist (it has {})", name(), index, positionCount());
    return;
  }
  points_[static_cast<size_t>(index)] = p;
}

glm::vec3 LineRenderer::GetPosition(int index) const {
  // Unlike SetPosition, a bad index is not logged here and reads as the origin.
  if (index < 0 || index >= positionCount()) return glm::vec3(0.0f);
  return points_[static_cast<size_t>(index)];
}

void LineRenderer::SetPositions(std::span<const glm::vec3> points) {
  points_.assign(points.begin(), points.end());
}

void LineRenderer::SetWidth(float start, float end) {
  startWidth_ = std::max(0.0f, start);
  endWidth_ = std::max(0.0f, end);
}

void LineRenderer::SetColors(const glm::vec4& start, const glm::vec4& end) {
  startColor_ = start;
  endColor_ = end;
}

glm::vec3 LineRenderer::WorldPoint(size_t i) const {
  return worldSpace_ ? points_[i] : transform().TransformPoint(points_[i]);
}

Bounds LineRenderer::bounds() const {
  if (points_.empty()) return Bounds(transform().position(), glm::vec3(0.0f));
  Bounds b(WorldPoint(0), glm::vec3(0.0f));
  for (size_t i = 1; i < points_.size(); ++i) b.Encapsulate(WorldPoint(i));
  // The ribbon can turn any way, so the box grows by half the wider end on every axis.
  b.extents += glm::vec3(std::max(startWidth_, endWidth_) * 0.5f);
  return b;
}

void LineRenderer::AppendItems(const ViewInfo& view, std::vector<RenderItem>& out) {
  if (points_.size() < 2 || !sharedMaterial()) return;
  const size_t n = points_.size();
  std::vector<glm::vec3> world(n);
  for (size_t i = 0; i < n; ++i) world[i] = WorldPoint(i);
  std::vector<glm::vec3> verts, normals;
  std::vector<glm::vec4> colors;
  std::vector<glm::vec2> uvs;
  for (size_t i = 0; i < n; ++i) {
    // Runs from the previous point to the next, which shares a bend between its two segments. At
    // the ends the index is clamped, leaving the single neighbouring segment.
    const glm::vec3 along = world[std::min(i + 1, n - 1)] - world[i > 0 ? i - 1 : 0];
    const glm::vec3 toEye = view.position - world[i];
    glm::vec3 side = glm::cross(along, toEye);
    // Looking straight down the line: any side will do.
    if (glm::dot(side, side) < 1e-12f) side = glm::cross(along, view.up);
    // Still zero when neighbouring points coincide; a fixed axis keeps normalize from dividing by
    // zero.
    if (glm::dot(side, side) < 1e-12f) side = glm::vec3(1, 0, 0);
    // Goes by index, not by length: the middle of three points gets 0.5 wherever it lies. The
    // early return for fewer than two points keeps the divisor at least 1.
    const float t = static_cast<float>(i) / static_cast<float>(n - 1);
    side = glm::normalize(side) * (glm::mix(startWidth_, endWidth_, t) * 0.5f);
    const glm::vec4 c = glm::mix(startColor_, endColor_, t);
    const glm::vec3 normal = glm::dot(toEye, toEye) > 0 ? glm::normalize(toEye) : -view.forward;
    // Point i owns vertices 2i (minus side) and 2i + 1 (plus side); the triangle indices below
    // rely on this order.
    for (float s : {-1.0f, 1.0f}) {
      verts.push_back(world[i] + side * s);
      normals.push_back(normal);
      colors.push_back(c);
      uvs.push_back({t, s > 0 ? 1.0f : 0.0f});
    }
  }
  std::vector<uint32_t> tris;
  auto add = [&](uint32_t a, uint32_t b, uint32_t c) {
    // Wound to face the camera, so the ribbon shows with any material.
    if (glm::dot(glm::cross(verts[b] - verts[a], verts[c] - verts[a]), view.position - verts[a]) < 0)
      std::swap(b, c);
    tris.insert(tris.end(), {a, b, c});
  };
  for (uint32_t i = 0; i + 1 < static_cast<uint32_t>(n); ++i) {
    // Two triangles per segment: the first gives 0, 1, 3 and 0, 3, 2 before any winding swap.
    add(2 * i, 2 * i + 1, 2 * i + 3);
    add(2 * i, 2 * i + 3, 2 * i + 2);
  }
  ribbon_.SetVertices(std::move(verts));
  ribbon_.SetNormals(std::move(normals));
  ribbon_.SetColors(std::move(colors));
  ribbon_.SetUV(std::move(uvs));
  ribbon_.SetTriangles(std::move(tris));
  // The vertices are already in world space, so the matrix is identity even for a line with local
  // points.
  out.push_back({&ribbon_, sharedMaterial().get(), 0, glm::mat4(1.0f), false, receiveShadows(), 0});
}

}  // namespace engine
