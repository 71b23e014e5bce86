#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

struct CameraTest {
  Frustum frustum;
  uint32_t mask;
};

float DistanceToBox(const glm::vec3& p, const Bounds& b) {
  return glm::length(p - glm::clamp(p, b.min(), b.max()));
}

bool OnLayer(uint32_t mask, const Renderer& r) {
  const int layer = r.gameObject().layer();
  return layer < 0 || layer > 31 || (mask & (1u << layer)) != 0;
}

}  // namespace

RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
  if (PlatformSystem::Current()) {
    qualityLevel_ = QualitySettings::GetQualityLevel();
    qualitySubscription_ =
        QualitySettings::AddListener([this](int level, bool /*expensive*/) { ApplyQuality(level, true); });
  }
}

RenderSystem::~RenderSystem() {
  for (Renderer* r : renderers_) r->registryIndex_ = -1;
}

RenderSystem* RenderSystem::Find() {
  Engine* e = Engine::Current();
  return e ? e->FindSystem<RenderSystem>() : nullptr;
}

void RenderSystem::Add(Camera& c) {
  if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}
void RenderSystem::Remove(Camera& c) { std::erase(cameras_, &c); }
void RenderSystem::Add(Light& l) {
  if (std::find(lights_.begin(), lights_.end(), &l) == lights_.end()) lights_.push_back(&l);
}
void RenderSystem::Remove(Light& l) { std::erase(lights_, &l); }

void RenderSystem::Add(Renderer& r) {
  if (r.registryIndex_ >= 0) return;
  r.registryIndex_ = static_cast<int>(renderers_.size());
  renderers_.push_back(&r);
}

// Swap-remove: a city unloading thousands of renderers must not cost quadratic time.
void RenderSystem::Remove(Renderer& r) {
  const int i = r.registryIndex_;
  if (i < 0 || static_cast<size_t>(i) >= renderers_.size() || renderers_[static_cast<size_t>(i)] != &r)
    return;
  renderers_[static_cast<size_t>(i)] = renderers_.back();
  renderers_[static_cast<size_t>(i)]->registryIndex_ = i;
  renderers_.pop_back();
  r.registryIndex_ = -1;
  r.visible_ = false;
}

Camera* RenderSystem::drawingCamera() const {
  Camera* best = nullptr;
  for (Camera* c : cameras_) {
    if (!best || c->depth() > best->depth()) best = c;
  }
  return best;
}

void RenderSystem::ApplyQuality(int level, bool changeResolution) {
  qualityLevel_ =
      std::clamp(level, static_cast<int>(QualitySettings::Low), static_cast<int>(QualitySettings::High));
  if (!changeResolution || !PlatformSystem::Current()) return;
  const Resolution full = Screen::currentResolution();
  const float scale = quality().renderScale;
  Screen::SetResolution(std::max(1, static_cast<int>(std::lround(full.width * scale))),
                        std::max(1, static_cast<int>(std::lround(full.height * scale))),
                        Screen::fullScreen());
}

void RenderSystem::OnDraw() {
  std::vector<Renderer*> changed;
  UpdateVisibility(changed);
  stats_.drawn = stats_.shadowCasters = stats_.drawCalls = 0;
  if (Camera* cam = drawingCamera()) {
    BuildView(*cam);
    stats_.drawn = static_cast<int>(view_.opaque.size() + view_.transparent.size());
    stats_.shadowCasters = static_cast<int>(view_.shadowCasters.size());
    if (backend_) {
      backend_->Draw(view_);
      stats_.drawCalls = backend_->lastDrawCalls();
    }
  }
  NotifyVisibilityChanges(changed);
}

void RenderSystem::UpdateVisibility(std::vector<Renderer*>& changed) {
  std::vector<CameraTest> tests;
  tests.reserve(cameras_.size());
  const Camera* drawing = drawingCamera();
  size_t drawingIndex = 0;
  for (const Camera* c : cameras_) {
    if (c == drawing) drawingIndex = tests.size();
    tests.push_back({c->frustum(), c->cullingMask()});
  }
  seenByDrawing_.assign(renderers_.size(), 0);
  stats_.renderers = static_cast<int>(renderers_.size());
  stats_.visible = 0;
  for (size_t i = 0; i < renderers_.size(); ++i) {
    Renderer& r = *renderers_[i];
    const Bounds b = r.bounds();
    bool visible = false;
    for (size_t k = 0; k < tests.size(); ++k) {
      if (!OnLayer(tests[k].mask, r) || !tests[k].frustum.Intersects(b)) continue;
      visible = true;
      if (k == drawingIndex) seenByDrawing_[i] = 1;
    }
    if (visible) ++stats_.visible;
    if (visible != r.visible_) {
      r.visible_ = visible;
      changed.push_back(&r);
    }
  }
}

void RenderSystem::GatherLights(const Camera& camera) {
  view_.lights.clear();
  std::vector<const Light*> directional, local;
  for (const Light* l : lights_) {
    if (l->intensity() <= 0) continue;
    (l->type() == LightType::Directional ? directional : local).push_back(l);
  }
  std::stable_sort(directional.begin(), directional.end(),
                   [](const Light* a, const Light* b) { return a->intensity() > b->intensity(); });
  const glm::vec3 eye = camera.transform().position();
  std::stable_sort(local.begin(), local.end(), [&eye](const Light* a, const Light* b) {
    return glm::length(a->transform().position() - eye) < glm::length(b->transform().position() - eye);
  });
  directional.insert(directional.end(), local.begin(), local.end());
  int shadowFrom = -1;
  for (const Light* l : directional) {
    if (static_cast<int>(view_.lights.size()) == kMaxFrameLights) break;
    FrameLight f;
    f.type = l->type();
    f.position = l->transform().position();
    f.direction = glm::normalize(l->direction());
    f.color = glm::vec3(l->color()) * l->intensity();
    f.range = l->range();
    if (l->type() == LightType::Spot) f.spotCos = std::cos(glm::radians(l->spotAngle() * 0.5f));
    if (shadowFrom < 0 && l->type() == LightType::Directional && l->shadows() != LightShadows::None)
      shadowFrom = static_cast<int>(view_.lights.size());
    view_.lights.push_back(f);
  }
  view_.shadowLight = quality().shadows ? shadowFrom : -1;
}

void RenderSystem::PlanShadow(const Camera& camera) {
  view_.shadowCasters.clear();
  if (view_.shadowLight < 0) return;
  const RenderQuality& q = quality();
  const float d = q.shadowDistance;
  const glm::vec3 dir = view_.lights[static_cast<size_t>(view_.shadowLight)].direction;
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::vec3 centre = camera.transform().position() + camera.transform().forward() * (d * 0.5f);
  // Snap the centre to whole shadow texels so the edges do not crawl as the camera moves.
  const glm::mat4 axes = glm::lookAtLH(glm::vec3(0), dir, up);
  glm::vec4 lc = axes * glm::vec4(centre, 1);
  const float texel = 2.0f * d / static_cast<float>(q.shadowMapSize);
  lc.x = std::floor(lc.x / texel) * texel;
  lc.y = std::floor(lc.y / texel) * texel;
  centre = glm::vec3(glm::inverse(axes) * lc);
  const glm::mat4 lightView = glm::lookAtLH(centre - dir * (d * 2.0f), centre, up);
  const glm::mat4 lightProj = glm::orthoLH_NO(-d, d, -d, d, 0.1f, d * 4.0f);
  view_.shadowViewProjection = lightProj * lightView;
  view_.shadowMapSize = q.shadowMapSize;
  const Frustum volume = Frustum::FromMatrix(view_.shadowViewProjection);
  const ViewInfo info{camera.transform().position(), camera.transform().forward(), camera.transform().up()};
  for (Renderer* r : renderers_) {
    if (!r->castShadows() || !volume.Intersects(r->bounds())) continue;
    r->AppendItems(info, view_.shadowCasters);
  }
  std::erase_if(view_.shadowCasters, [](const RenderItem& i) {
    return !i.castShadows || !i.material || i.material->blend() != BlendMode::Opaque ||
           i.material->shader() == ShaderKind::Sky;
  });
}

void RenderSystem::BuildView(const Camera& camera) {
  view_.view = camera.worldToCameraMatrix();
  view_.projection = camera.projectionMatrix();
  view_.viewProjection = view_.projection * view_.view;
  view_.cameraPosition = camera.transform().position();
  view_.rect = camera.rect();
  view_.clear = camera.clearFlags();
  view_.background = camera.backgroundColor();
  view_.skybox = camera.skybox() ? camera.skybox().get() : skybox_.get();
  view_.ambient = ambient_;
  view_.opaque.clear();
  view_.transparent.clear();
  GatherLights(camera);

  const ViewInfo info{view_.cameraPosition, camera.transform().forward(), camera.transform().up()};
  const float drawDistance = camera.orthographic() ? INFINITY : quality().drawDistance;
  std::vector<RenderItem> items;
  for (size_t i = 0; i < renderers_.size(); ++i) {
    if (!seenByDrawing_[i]) continue;
    Renderer& r = *renderers_[i];
    const Bounds b = r.bounds();
    const float distance = DistanceToBox(view_.cameraPosition, b);
    if (distance > drawDistance) continue;
    const size_t first = items.size();
    r.AppendItems(info, items);
    for (size_t k = first; k < items.size(); ++k)
      items[k].distance = glm::length(b.center - view_.cameraPosition);
  }
  for (RenderItem& item : items) {
    if (!item.material || item.material->shader() == ShaderKind::Sky) continue;
    (item.material->blend() == BlendMode::Opaque ? view_.opaque : view_.transparent).push_back(item);
  }
  std::stable_sort(view_.transparent.begin(), view_.transparent.end(),
                   [](const RenderItem& a, const RenderItem& b) { return a.distance > b.distance; });
  PlanShadow(camera);
}

void RenderSystem::NotifyVisibilityChanges(const std::vector<Renderer*>& changed) {
  // Listeners may switch objects off (which unregisters renderers): hold weak handles.
  std::vector<Ref<Renderer>> refs(changed.begin(), changed.end());
  for (const Ref<Renderer>& ref : refs) {
    Renderer* r = ref.get();
    if (!r) continue;
    const bool visible = r->isVisible();
    for (VisibilityListener* l : r->gameObject().GetComponents<VisibilityListener>()) {
      auto* b = dynamic_cast<Behaviour*>(l);
      if (b && !b->isActiveAndEnabled()) continue;
      try {
        if (visible)
          l->OnBecameVisible();
        else
          l->OnBecameInvisible();
      } catch (const std::exception& ex) {
        Log::Error("visibility callback on {} failed: {}", r->name(), ex.what());
      }
    }
  }
}

}  // namespace engine
