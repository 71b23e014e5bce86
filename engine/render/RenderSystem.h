#pragma once
// The 3D world renderer (engine system, priority 100). Cameras, lights and renderers register while
// they are enabled. Each draw phase it tests every renderer against every enabled camera (so
// visibility stays truthful headless too), tells the objects whose visibility changed, builds one
// view per enabled camera (see Camera.h for the order) and, with a GPU backend, draws them into
// their render textures and the frame the platform bound and cleared.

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
  int drawn = 0;      // items handed to the GPU (after distance culling), all cameras
  int triangles = 0;  // of those items: what the vertex path of a software driver pays for
  int views = 0;      // cameras drawn
  int shadowCasters = 0;
  int drawCalls = 0;      // 0 headless
  int materialBinds = 0;  // material state switches for draws, 0 headless
  int meshBinds = 0;      // vertex array switches for draws, 0 headless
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
  // Without a backend, whether each frame still builds the views and the shadow plan (for tests
  // and tools that read them). Visibility and its callbacks run either way; with a GPU backend
  // the views are always built.
  void SetPlansViews(bool plans) { plansViews_ = plans; }
  bool plansViews() const { return plansViews_ || backend_ != nullptr; }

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
  // The main view, which the shadow map is fitted to, or null: an enabled camera tagged
  // "MainCamera", else the screen camera covering most of the screen, else the one of highest
  // depth (first registered on a tie); a render texture camera only when none draws on screen.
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
  const FrameFog& fog() const { return fog_; }
  void SetFog(const FrameFog& f) { fog_ = f; }

  const RenderStats& lastFrame() const { return stats_; }
  // The views handed to the backend last, in drawing order (headless too), for tests and tools.
  std::span<const FrameView> lastViews() const { return {views_.data(), viewCount_}; }
  // The main view's (see drawingCamera); an empty view when no camera drew.
  const FrameView& lastView() const;
  const FrameShadow& lastShadow() const { return shadow_; }

 private:
  friend class Renderer;
  // What the frame reads of a renderer for culling; kept for static ones, whose objects would
  // otherwise be visited (object, transform, mesh) three times a frame each.
  struct Placement {
    Bounds bounds;
    int layer = 0;
    bool fixed = false;
  };
  static Placement PlacementOf(const Renderer& r);
  void Recache(const Renderer& r);
  Bounds BoundsOf(size_t i) const;
  int LayerOf(size_t i) const;
  void UpdateVisibility(std::vector<Renderer*>& changed);
  std::vector<Camera*> DrawingOrder() const;
  void BuildView(const Camera& camera, uint64_t cameraBit, FrameView& view);
  void GatherLights(const Camera& camera, FrameView& view) const;
  void PlanShadow(const Camera& camera, const FrameView& view);
  void NotifyVisibilityChanges(const std::vector<Renderer*>& changed);

  std::unique_ptr<RenderBackend> backend_;
  std::vector<Camera*> cameras_;
  std::vector<Light*> lights_;
  std::vector<Renderer*> renderers_;
  std::vector<Placement> placements_;  // by registry index, as renderers_
  // Per renderer index, this frame: bit k set when cameras_[k] sees it (the first 64 cameras).
  std::vector<uint64_t> seenBy_;
  int qualityLevel_ = QualitySettings::High;
  QualitySettings::Subscription qualitySubscription_;
  std::shared_ptr<Material> skybox_;
  glm::vec3 ambient_{0.35f, 0.37f, 0.42f};
  FrameFog fog_;
  RenderStats stats_;
  bool plansViews_ = true;
  // Kept between frames so their item lists keep their capacity.
  std::vector<FrameView> views_;
  size_t viewCount_ = 0;
  size_t mainView_ = 0;
  FrameShadow shadow_;
  std::vector<RenderItem> scratch_;
};

}  // namespace engine
