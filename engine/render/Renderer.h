#pragma once
// What every drawable component shares: materials, shadow flags, world bounds and visibility.
// "Visible" means inside the view of any enabled camera (map cameras included, layers honoured)
// in the last frame drawn; headless runs make the same test without drawing.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/render/Bounds.h"

namespace engine {

class Material;
class Mesh;

// Components on a renderer's object that implement this hear when it comes into or goes out of
// view (after the frame's visibility test, before the next frame's updates).
class VisibilityListener {
 public:
  virtual ~VisibilityListener() = default;
  virtual void OnBecameVisible() {}
  virtual void OnBecameInvisible() {}
};

// One mesh part with one material and where it stands, as the drawing code consumes it.
struct RenderItem {
  const Mesh* mesh = nullptr;
  const Material* material = nullptr;
  int subMesh = 0;
  glm::mat4 model{1.0f};
  bool castShadows = true;
  bool receiveShadows = true;
  float distance = 0;  // from the drawing camera, for sorting see-through parts
  // Multiplies the material's colour for this instance alone (particles fade without a material each).
  glm::vec4 tint{1.0f};
  // Bit i: the view's light i reaches this item (see FrameView::lights); the render system clears
  // the bits of local lights whose reach misses the item's bounds, so its fragments skip them.
  uint32_t lightMask = ~0u;
  // The mesh is static scenery's, never edited while drawn: the GPU side may pack it with others.
  bool fixedMesh = false;
};

// What a renderer may need to know about the camera it is drawn for (billboards face it).
struct ViewInfo {
  glm::vec3 position{0.0f};
  glm::vec3 forward{0, 0, 1};
  glm::vec3 up{0, 1, 0};
};

class Renderer : public Behaviour {
 public:
  ~Renderer() override;
  void OnEnable() override;
  void OnDisable() override;

  // The first material, shared with whatever else uses it.
  std::shared_ptr<Material> sharedMaterial() const;
  void SetSharedMaterial(std::shared_ptr<Material> m);
  // This renderer's own copy of the first material (made on first use), so changing it changes
  // this object alone.
  std::shared_ptr<Material> material();
  void SetMaterial(std::shared_ptr<Material> m) { SetSharedMaterial(std::move(m)); }
  std::span<const std::shared_ptr<Material>> sharedMaterials() const { return materials_; }
  void SetSharedMaterials(std::vector<std::shared_ptr<Material>> ms);

  bool castShadows() const { return castShadows_; }
  void SetCastShadows(bool on) { castShadows_ = on; }
  bool receiveShadows() const { return receiveShadows_; }
  void SetReceiveShadows(bool on) { receiveShadows_ = on; }

  // Beyond this many metres from the camera (times the quality level's share, see RenderQuality)
  // the renderer is not drawn nor casts a shadow: small props vanish where they would be a few
  // pixels. 0: only the draw distance applies.
  float cullDistance() const { return cullDistance_; }
  void SetCullDistance(float metres) { cullDistance_ = metres > 0 ? metres : 0.0f; }

  // Scenery that neither moves nor changes its mesh or layer while enabled (static batches): the
  // render system reads its bounds and layer once, when it registers or this is set, instead of
  // every frame. To move such an object, switch the renderer off and on again around the move.
  bool isStatic() const { return static_; }
  void SetStatic(bool on);

  // World-space box around what this renderer draws.
  virtual Bounds bounds() const = 0;
  bool isVisible() const { return visible_; }

  // Called by the render system for the camera that draws: append what to draw.
  virtual void AppendItems(const ViewInfo& view, std::vector<RenderItem>& out) = 0;

 private:
  friend class RenderSystem;
  std::vector<std::shared_ptr<Material>> materials_;
  bool ownsFirstMaterial_ = false;
  bool castShadows_ = true;
  bool receiveShadows_ = true;
  float cullDistance_ = 0;
  bool static_ = false;
  bool visible_ = false;
  int registryIndex_ = -1;
  // What this renderer last gave the shadow map, and for how many frames it has not changed.
  uint64_t shadowHash_ = 0;
  int shadowStillFrames_ = 0;
};

}  // namespace engine
