#pragma once
// The 3D world renderer (engine system, priority 100). Cameras, lights and renderers register while
// they are enabled. Each draw phase it tests every renderer against every enabled camera (so
// visibility stays truthful headless too), tells the objects whose visibility changed, and, with a
// GPU backend, draws the view of the deciding camera into the frame the platform bound and cleared.

#include <cstdint>
#include <memory>
#include <span>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/platform/QualitySettings.h"
#include "engine/render/FrameView.h"
#include "engine/render/RenderQuality.h"

namespace engine {

class Camera;
class Light;
class Material;
class Renderer;

struct RenderStats {
  int renderers = 0;  // registered
  int visible = 0;    // seen by some enabled camera
  int drawn = 0;      // items handed to the GPU (after distance culling)
  int shadowCasters = 0;
  int drawCalls = 0;  // 0 headless
};

class RenderSystem : public EngineSystem {
 public:
  // `backend` null: the null renderer (same bookkeeping, nothing drawn).
  explicit RenderSystem(std::unique_ptr<RenderBackend> backend = nullptr);
  ~RenderSystem() override;
  RenderSystem(const RenderSystem&) = delete;
  RenderSystem& operator=(const RenderSystem&) = delete;

  // The render system of the running engine, or null.
  static RenderSystem* Find();

  int Priority() const override { return 100; }
  void OnDraw() override;

  bool drawsWithGpu() const { return backend_ != nullptr; }

  // --- Registry (components call these from OnEnable/OnDisable). ---
  void Add(Camera& c);
  void Remove(Camera& c);
  void Add(Light& l);
  void Remove(Light& l);
  void Add(Renderer& r);
  void Remove(Renderer& r);
  std::span<Camera* const> cameras() const { return cameras_; }
  std::span<Light* const> lights() const { return lights_; }
  std::span<Renderer* const> renderers() const { return renderers_; }
  // The enabled camera with the highest depth (first registered on a tie), or null.
  Camera* drawingCamera() const;

  // --- Quality. Follows QualitySettings when a platform is installed. ---
  int qualityLevel() const { return qualityLevel_; }
  const RenderQuality& quality() const { return RenderQualityFor(qualityLevel_); }
  // Changes shadows and draw distance; with `changeResolution` also the render scale of the screen.
  void ApplyQuality(int level, bool changeResolution);

  // --- Scene settings (see RenderSettings). ---
  const std::shared_ptr<Material>& skybox() const { return skybox_; }
  void SetSkybox(std::shared_ptr<Material> m) { skybox_ = std::move(m); }
  const glm::vec3& ambientLight() const { return ambient_; }
  void SetAmbientLight(const glm::vec3& c) { ambient_ = c; }

  const RenderStats& lastFrame() const { return stats_; }
  // The frame handed to the backend last (headless too), for tests and tools.
  const FrameView& lastView() const { return view_; }

 private:
  void UpdateVisibility(std::vector<Renderer*>& changed);
  void BuildView(const Camera& camera);
  void GatherLights(const Camera& camera);
  void PlanShadow(const Camera& camera);
  void NotifyVisibilityChanges(const std::vector<Renderer*>& changed);

  std::unique_ptr<RenderBackend> backend_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<Renderer*> renderers_;
  std::vector<uint8_t> seenByDrawing_;  // per renderer index, this frame
  int qualityLevel_ = QualitySettings::High;
  QualitySettings::Subscription qualitySubscription_;
  std::shared_ptr<Material> skybox_;
  glm::vec3 ambient_{0.35f, 0.37f, 0.42f};
  RenderStats stats_;
  FrameView view_;
};

}  // namespace engine
