/*
 * Carries each frame from the registered cameras, lights and renderers to the backend. OnDraw
 * tests visibility, builds a view per camera, plans the shadow map around the main view, draws,
 * and last tells listeners what changed. renderers_ and placements_ share one index, which each
 * renderer also keeps in registryIndex_, so the three must change together. seenBy_ uses the same
 * index and numbers its bits by position in cameras_, so neither registry may change between
 * UpdateVisibility and the last BuildView.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>
#include <cmath>
#include <tuple>

#include <glm/gtc/matrix_transform.hpp>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/platform/Screen.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/Renderer.h"

namespace engine {
namespace {

// A larger step redraws the kept map less often but lets it lag farther behind the camera.
constexpr float kShadowStepTexels = 64;

// Taken once per camera and frame, so the loop over renderers does not ask the camera again for
// each one.
struct CameraTest {
  Frustum frustum;
  uint32_t mask;
};

// Clamping gives the box's nearest point to p, and p itself when it is inside, so the distance is
// then 0. For p at x = 5 and a box from -1 to 1, the nearest point is x = 1 and the result 4.
float DistanceToBox(const glm::vec3& p, const Bounds& b) {
  return glm::length(p - glm::clamp(p, b.min(), b.max()));
}

// The view's lights that can reach a box: every directional one, a local one while the box comes
// within its range (its light fades to nothing there).
uint32_t LightsReaching(const std::vector<FrameLight>& lights, const Bounds& b) {
  // Bit i stands for lights[i], so the list must not outgrow 32 entries. GatherLights stops it at
  // kMaxFrameLights.
  uint32_t mask = 0;
  for (size_t i = 0; i < lights.size(); ++i) {
    const FrameLight& l = lights[i];
    if (l.type == LightType::Directional || DistanceToBox(l.position, b) < l.range) mask |= 1u << i;
  }
  return mask;
}

// A caster that has given the same items this many frames in a row counts as settled.
constexpr int kSettledFrames = 30;

// FNV-1a, for the signatures of what decides the shadow map's texels.
class Fnv {
 public:
  void Mix(const void* data, size_t bytes) {
    const auto* p = static_cast<const unsigned char*>(data);
    for (size_t i = 0; i < bytes; ++i) h_ = (h_ ^ p[i]) * 1099511628211ull;
  }
  // The values are gathered into plain arrays so that no padding bytes reach the hash. Of the
  // material only face culling is mixed in, so a new colour does not make a settled caster count
  // as changed.
  void Mix(const RenderItem& c) {
    const uint64_t mesh[2] = {c.mesh->id(), c.mesh->version()};
    const int part[2] = {c.subMesh, c.material->cullBackFaces() ? 1 : 0};
    Mix(mesh, sizeof mesh);
    Mix(part, sizeof part);
    Mix(&c.model, sizeof c.model);
  }
  // Zero is kept for "no shadow planned", which OnDraw sets at the start of a frame, so a real
  // hash of 0 becomes 1.
  uint64_t value() const { return h_ == 0 ? 1 : h_; }

 private:
  uint64_t h_ = 1469598103934665603ull;
};

// PlanShadow filters with this before hashing, because Fnv::Mix follows the mesh and material
// pointers without testing them.
bool CastsIntoMap(const RenderItem& i) {
  return i.castShadows && i.material && i.mesh && i.material->blend() == BlendMode::Opaque &&
         i.material->shader() != ShaderKind::Sky;
}

int TrianglesOf(const RenderItem& i) {
  return i.mesh ? static_cast<int>(i.mesh->GetTriangles(i.subMesh).size() / 3) : 0;
}

// A layer outside 0 to 31 has no bit in the mask and could not be shifted to, so it passes for
// every camera. A mask of 5 shows layers 0 and 2.
bool OnLayer(uint32_t mask, int layer) { return layer < 0 || layer > 31 || (mask & (1u << layer)) != 0; }

}  // namespace

// The current level is taken over without touching the screen resolution. Later changes arrive
// through the listener, which does resize.
RenderSystem::RenderSystem(std::unique_ptr<RenderBackend> backend) : backend_(std::move(backend)) {
  if (PlatformSystem::Current()) {
    qualityLevel_ = QualitySettings::GetQualityLevel();
    qualitySubscription_ =
        QualitySettings::AddListener([this](int level, bool /*expensive*/) { ApplyQuality(level, true); });
  }
}

RenderSystem::~RenderSystem() {
  // Renderers may outlive the system. Add ignores one whose index is not negative, so without this
  // reset they could not register again.
  for (Renderer* r : renderers_) r->registryIndex_ = -1;
}

RenderSystem* RenderSystem::Find() {
  Engine* e = Engine::Current();
  return e ? e->FindSystem<RenderSystem>() : nullptr;
}

void RenderSystem::Add(Camera& c) {
  // A camera listed twice would be drawn twice.
  if (std::find(cameras_.begin(), cameras_.end(), &c) == cameras_.end()) cameras_.push_back(&c);
}
void RenderSystem::Remove(Camera& c) { std::erase(cameras_, &c); }
void RenderSystem::Add(Light& l) {
  if (std::find(lights_.begin(), lights_.end(), &l) == lights_.end()) lights_.push_back(&l);
}
void RenderSystem::Remove(Light& l) { std::erase(lights_, &l); }

// A renderer that is not static gets the default, whose fixed flag is false, and BoundsOf and
// LayerOf then read it live.
RenderSystem::Placement RenderSystem::PlacementOf(const Renderer& r) {
  if (!r.isStatic()) return {};
  return {r.bounds(), r.gameObject().layer(), true};
}

// Renews the stored bounds and layer of a static renderer, which culling would otherwise go on
// using after a change. The slot check ignores a renderer that is not registered here.
void RenderSystem::Recache(const Renderer& r) {
  const int i = r.registryIndex_;
  if (i >= 0 && static_cast<size_t>(i) < renderers_.size() && renderers_[static_cast<size_t>(i)] == &r)
    placements_[static_cast<size_t>(i)] = PlacementOf(r);
}

Bounds RenderSystem::BoundsOf(size_t i) const {
  return placements_[i].fixed ? placements_[i].bounds : renderers_[i]->bounds();
}

int RenderSystem::LayerOf(size_t i) const {
  return placements_[i].fixed ? placements_[i].layer : renderers_[i]->gameObject().layer();
}

void RenderSystem::Add(Renderer& r) {
  if (r.registryIndex_ >= 0) return;
  r.registryIndex_ = static_cast<int>(renderers_.size());
  renderers_.push_back(&r);
  placements_.push_back(PlacementOf(r));
}

// Swap-remove: a city unloading thousands of renderers must not cost quadratic time.
void RenderSystem::Remove(Renderer& r) {
  const int i = r.registryIndex_;
  if (i < 0 || static_cast<size_t>(i) >= renderers_.size() || renderers_[static_cast<size_t>(i)] != &r)
    return;
  renderers_[static_cast<size_t>(i)] = renderers_.back();
  // With four renderers, removing index 1 puts number 3 in its place. When r is itself the last
  // entry this line writes r's own index, so the reset to -1 must come after it.
  renderers_[static_cast<size_t>(i)]->registryIndex_ = i;
  renderers_.pop_back();
  placements_[static_cast<size_t>(i)] = placements_.back();
  placements_.pop_back();
  r.registryIndex_ = -1;
  // Cleared without a callback. If the renderer is added again while in view, that counts as a
  // change and its listeners are told.
  r.visible_ = false;
}

Camera* RenderSystem::drawingCamera() const {
  // Rank: the player's camera, then onto the screen, then the most of it, then depth.
  auto rank = [](const Camera* c) {
    // Tuples compare from the left, so a later field matters only when the earlier ones tie: a
    // tagged camera that draws to a texture still beats an untagged one on the screen.
    return std::tuple(c->CompareTag("MainCamera"), !c->targetTexture(), c->rect().z * c->rect().w,
                      c->depth());
  };
  Camera* best = nullptr;
  for (Camera* c : cameras_) {
    // The strict comparison keeps the camera registered first on a full tie.
    if (!best || rank(c) > rank(best)) best = c;
  }
  return best;
}

const FrameView& RenderSystem::lastView() const {
  static const FrameView kNone;
  return mainView_ < viewCount_ ? views_[mainView_] : kNone;
}

std::vector<Camera*> RenderSystem::DrawingOrder() const {
  std::vector<Camera*> order(cameras_.begin(), cameras_.end());
  std::stable_sort(order.begin(), order.end(), [](const Camera* a, const Camera* b) {
    // Cameras with a render texture go first, so their pictures are drawn before the screen
    // cameras that may show them.
    if (!a->targetTexture() != !b->targetTexture()) return a->targetTexture() != nullptr;
    return a->depth() < b->depth();
  });
  return order;
}

void RenderSystem::ApplyQuality(int level, bool changeResolution) {
  qualityLevel_ =
      std::clamp(level, static_cast<int>(QualitySettings::Low), static_cast<int>(QualitySettings::High));
  if (!changeResolution || !PlatformSystem::Current()) return;
  const Resolution full = Screen::currentResolution();
  const float scale = quality().renderScale;
  // A 1920x1080 screen at scale 0.6 becomes 1152x648. The lower bound keeps a tiny size from
  // rounding to 0.
  Screen::SetResolution(std::max(1, static_cast<int>(std::lround(full.width * scale))),
                        std::max(1, static_cast<int>(std::lround(full.height * scale))),
                        Screen::fullScreen());
}

void RenderSystem::OnDraw() {
  // Listeners are told only at the end, on both ways out: they may unregister renderers, which
  // would shift the indices the views and the shadow plan still use.
  std::vector<Renderer*> changed;
  UpdateVisibility(changed);
  stats_.drawn = stats_.triangles = stats_.shadowCasters = stats_.drawCalls = stats_.materialBinds =
      stats_.meshBinds = stats_.views = 0;
  viewCount_ = mainView_ = 0;
  // PlanShadow returns early when the main view has no shadow light, and the backend then receives
  // this emptied plan.
  shadow_.mapSize = 0;
  shadow_.signature = 0;
  shadow_.casters.clear();
  shadow_.moving.clear();
  if (!plansViews()) {
    NotifyVisibilityChanges(changed);
    return;
  }
  const std::vector<Camera*> order = DrawingOrder();
  const Camera* main = drawingCamera();
  // The vector only grows. Entries from viewCount_ on are left over from earlier frames and must
  // not be read.
  if (views_.size() < order.size()) views_.resize(order.size());
  for (const Camera* cam : order) {
    // The bit comes from the registration index, not the drawing order, because UpdateVisibility
    // numbered the cameras that way. Past the first 64 the bit is 0, which matches no renderer.
    const auto k = static_cast<size_t>(std::find(cameras_.begin(), cameras_.end(), cam) - cameras_.begin());
    FrameView& view = views_[viewCount_];
    BuildView(*cam, k < 64 ? (uint64_t{1} << k) : 0, view);
    if (cam == main) mainView_ = viewCount_;
    stats_.drawn += static_cast<int>(view.opaque.size() + view.transparent.size());
    for (const auto* items : {&view.opaque, &view.transparent})
      for (const RenderItem& item : *items) stats_.triangles += TrianglesOf(item);
    ++viewCount_;
  }
  // The shadow map is placed around the main view; other views (maps seen from high above) would
  // show its edge as a dark wedge, so they go without.
  for (size_t i = 0; i < viewCount_; ++i)
    if (i != mainView_) views_[i].shadowLight = -1;
  // Has to follow the loop, since it reads the shadow light chosen while the main view was built.
  if (main) PlanShadow(*main, views_[mainView_]);
  stats_.views = static_cast<int>(viewCount_);
  stats_.shadowCasters = static_cast<int>(shadow_.casters.size() + shadow_.moving.size());
  if (backend_ && viewCount_ > 0) {
    backend_->Draw(shadow_, lastViews());
    stats_.drawCalls = backend_->lastDrawCalls();
    stats_.materialBinds = backend_->lastMaterialBinds();
    stats_.meshBinds = backend_->lastMeshBinds();
  }
  NotifyVisibilityChanges(changed);
}

void RenderSystem::UpdateVisibility(std::vector<Renderer*>& changed) {
  std::vector<CameraTest> tests;
  tests.reserve(cameras_.size());
  for (const Camera* c : cameras_) tests.push_back({c->frustum(), c->cullingMask()});
  seenBy_.assign(renderers_.size(), 0);
  stats_.renderers = static_cast<int>(renderers_.size());
  stats_.visible = 0;
  for (size_t i = 0; i < renderers_.size(); ++i) {
    Renderer& r = *renderers_[i];
    const Bounds b = BoundsOf(i);
    const int layer = LayerOf(i);
    bool visible = false;
    for (size_t k = 0; k < tests.size(); ++k) {
      if (!OnLayer(tests[k].mask, layer) || !tests[k].frustum.Intersects(b)) continue;
      visible = true;
      // A shift by 64 or more is undefined, so later cameras count towards visibility but leave no
      // bit.
      if (k < 64) seenBy_[i] |= uint64_t{1} << k;
    }
    if (visible) ++stats_.visible;
    if (visible != r.visible_) {
      r.visible_ = visible;
      changed.push_back(&r);
    }
  }
}

void RenderSystem::GatherLights(const Camera& camera, FrameView& view) const {
  view.lights.clear();
  std::vector<const Light*> directional, local;
  // A local light whose reach misses the view lights nothing in it: it would only cost every
  // fragment a pass of the light loop (street lamps behind the player at night).
  const Frustum seen = camera.frustum();
  for (const Light* l : lights_) {
    if (l->intensity() <= 0) continue;
    // The box measures twice the range along each axis: a lamp of range 10 is tested as a cube 20
    // wide.
    if (l->type() != LightType::Directional &&
        !seen.Intersects(Bounds(l->transform().position(), glm::vec3(2 * l->range()))))
      continue;
    (l->type() == LightType::Directional ? directional : local).push_back(l);
  }
  std::stable_sort(directional.begin(), directional.end(),
                   [](const Light* a, const Light* b) { return a->intensity() > b->intensity(); });
  // Local lights by how near their reach comes to the camera: a street lamp beside the player
  // beats a far one, a wide headlight beam beats a small lamp at the same distance.
  const glm::vec3 eye = camera.transform().position();
  // A lamp 10 away with range 4 has a gap of 6, and a beam 30 away with range 28 has a gap of 2
  // and goes first. The gap is negative when the camera stands within the range.
  auto gap = [&eye](const Light* l) { return glm::length(l->transform().position() - eye) - l->range(); };
  std::stable_sort(local.begin(), local.end(),
                   [&](const Light* a, const Light* b) { return gap(a) < gap(b); });
  // Directional lights lead, so the limit below drops the local lights with the widest gap first.
  directional.insert(directional.end(), local.begin(), local.end());
  int shadowFrom = -1;
  for (const Light* l : directional) {
    if (static_cast<int>(view.lights.size()) == kMaxFrameLights) break;
    FrameLight f;
    f.type = l->type();
    f.position = l->transform().position();
    f.direction = glm::normalize(l->direction());
    f.color = glm::vec3(l->color()) * l->intensity();
    f.range = l->range();
    // The angle spans the whole cone, so half of it is used: 60 degrees gives the cosine of 30,
    // about 0.866.
    if (l->type() == LightType::Spot) f.spotCos = std::cos(glm::radians(l->spotAngle() * 0.5f));
    // The list is sorted by brightness, so this finds the brightest directional light that casts
    // shadows. Its index is the list size before the push.
    if (shadowFrom < 0 && l->type() == LightType::Directional && l->shadows() != LightShadows::None)
      shadowFrom = static_cast<int>(view.lights.size());
    view.lights.push_back(f);
  }
  view.shadowLight = quality().shadows ? shadowFrom : -1;
}

void RenderSystem::PlanShadow(const Camera& camera, const FrameView& view) {
  if (view.shadowLight < 0) return;
  const RenderQuality& q = quality();
  const float d = q.shadowDistance;
  const glm::vec3 dir = view.lights[static_cast<size_t>(view.shadowLight)].direction;
  // The view matrix cannot be built when up is parallel to the light, so a nearly vertical light
  // uses the z axis.
  const glm::vec3 up = std::abs(dir.y) > 0.99f ? glm::vec3(0, 0, 1) : glm::vec3(0, 1, 0);
  glm::vec3 centre = camera.transform().position() + camera.transform().forward() * (d * 0.5f);
  // Snap the centre to steps of whole shadow texels: edges do not crawl as the camera moves, and
  // the map (reach +-d around a centre d/2 ahead) stays put, and is reused while nothing else
  // moves, until the camera has gone a step of a few metres.
  const glm::mat4 axes = glm::lookAtLH(glm::vec3(0), dir, up);
  glm::vec4 lc = axes * glm::vec4(centre, 1);
  // At distance 80 and 2048 texels a step is 64 * 160 / 2048 = 5 metres, and at 50 and 1024 it is
  // 6.25.
  const float step = kShadowStepTexels * 2.0f * d / static_cast<float>(q.shadowMapSize);
  lc.x = std::floor(lc.x / step) * step;
  lc.y = std::floor(lc.y / step) * step;
  // Along the light too, or the map's depth range would slide (and the map be redrawn) every frame.
  lc.z = std::floor(lc.z / step) * step;
  centre = glm::vec3(glm::inverse(axes) * lc);
  // The eye sits 2d back along the light and the far plane is at 4d, so the centre lies about
  // midway in depth and casters between it and the light are still caught.
  const glm::mat4 lightView = glm::lookAtLH(centre - dir * (d * 2.0f), centre, up);
  const glm::mat4 lightProj = glm::orthoLH_NO(-d, d, -d, d, 0.1f, d * 4.0f);
  shadow_.viewProjection = lightProj * lightView;
  shadow_.mapSize = q.shadowMapSize;
  const Frustum volume = Frustum::FromMatrix(shadow_.viewProjection);
  const ViewInfo info{camera.transform().position(), camera.transform().forward(), camera.transform().up()};
  Fnv signature;
  signature.Mix(&shadow_.viewProjection, sizeof shadow_.viewProjection);
  signature.Mix(&shadow_.mapSize, sizeof shadow_.mapSize);
  const glm::vec3 eye = camera.transform().position();
  for (size_t k = 0; k < renderers_.size(); ++k) {
    Renderer* r = renderers_[k];
    if (!r->castShadows()) continue;
    const Bounds b = BoundsOf(k);
    // Tested against the light's volume and not the camera's, because an object out of view can
    // still throw its shadow into it.
    if (!volume.Intersects(b)) continue;
    // The same distance rule as in BuildView for a perspective camera, so a prop culled there
    // leaves no shadow behind.
    if (r->cullDistance() > 0 && DistanceToBox(eye, b) > r->cullDistance() * q.cullShare) continue;
    scratch_.clear();
    r->AppendItems(info, scratch_);
    std::erase_if(scratch_, [](const RenderItem& i) { return !CastsIntoMap(i); });
    Fnv own;
    for (const RenderItem& i : scratch_) own.Mix(i);
    if (own.value() == r->shadowHash_) {
      // Stops at the limit, so the counter cannot overflow. One differing frame sends it back to
      // 0.
      r->shadowStillFrames_ = std::min(r->shadowStillFrames_ + 1, kSettledFrames);
    } else {
      r->shadowHash_ = own.value();
      r->shadowStillFrames_ = 0;
    }
    // Static scenery has promised to stay put: its shadow goes into the kept map at once, instead
    // of being drawn again every frame until it has proved it.
    const bool settled = r->isStatic() || r->shadowStillFrames_ >= kSettledFrames;
    // Only settled casters enter the signature, since moving ones would change it each frame. A
    // caster that starts to move drops out, which changes the signature too, so the kept map is
    // not reused with its old shadow.
    if (settled) {
      const uint64_t h = own.value();
      signature.Mix(&h, sizeof h);
    }
    auto& into = settled ? shadow_.casters : shadow_.moving;
    into.insert(into.end(), scratch_.begin(), scratch_.end());
  }
  shadow_.signature = signature.value();
}

// Refills a view kept from an earlier frame. The item lists are cleared and not replaced, and
// cameraBit picks the renderers that UpdateVisibility found for this camera.
void RenderSystem::BuildView(const Camera& camera, uint64_t cameraBit, FrameView& view) {
  view.view = camera.worldToCameraMatrix();
  view.projection = camera.projectionMatrix();
  view.viewProjection = view.projection * view.view;
  view.cameraPosition = camera.transform().position();
  view.rect = camera.rect();
  view.target = camera.targetTexture().get();
  view.clear = camera.clearFlags();
  view.background = camera.backgroundColor();
  // The camera's own sky wins over the scene's. The view gets a bare pointer and does not keep the
  // material alive.
  view.skybox = camera.skybox() ? camera.skybox().get() : skybox_.get();
  view.ambient = ambient_;
  view.fog = fog_;
  view.opaque.clear();
  view.transparent.clear();
  GatherLights(camera, view);

  const ViewInfo info{view.cameraPosition, camera.transform().forward(), camera.transform().up()};
  // Orthographic cameras skip both distance limits, so a map seen from high above keeps its far
  // and small objects.
  const float drawDistance = camera.orthographic() ? INFINITY : quality().drawDistance;
  scratch_.clear();
  for (size_t i = 0; i < renderers_.size(); ++i) {
    if (!(seenBy_[i] & cameraBit)) continue;
    Renderer& r = *renderers_[i];
    const Bounds b = BoundsOf(i);
    const float distance = DistanceToBox(view.cameraPosition, b);
    if (distance > drawDistance) continue;
    if (r.cullDistance() > 0 && !camera.orthographic() && distance > r.cullDistance() * quality().cullShare)
      continue;
    // A renderer may append several items or none. This marks where its own begin, so the loop
    // below leaves those of earlier renderers alone.
    const size_t first = scratch_.size();
    r.AppendItems(info, scratch_);
    const uint32_t lights = LightsReaching(view.lights, b);
    for (size_t k = first; k < scratch_.size(); ++k) {
      // Sorting uses the distance to the centre, while the culling above uses the nearest point of
      // the box.
      scratch_[k].distance = glm::length(b.center - view.cameraPosition);
      scratch_[k].lightMask = lights;
    }
  }
  for (RenderItem& item : scratch_) {
    if (!item.material || item.material->shader() == ShaderKind::Sky) continue;
    (item.material->blend() == BlendMode::Opaque ? view.opaque : view.transparent).push_back(item);
  }
  // Farthest first, because blending needs what lies behind to be drawn already. Items of one
  // renderer share a distance, and the stable sort keeps them in the order they were appended.
  std::stable_sort(view.transparent.begin(), view.transparent.end(),
                   [](const RenderItem& a, const RenderItem& b) { return a.distance > b.distance; });
}

void RenderSystem::NotifyVisibilityChanges(const std::vector<Renderer*>& changed) {
  // Listeners may switch objects off (which unregisters renderers): hold weak handles.
  std::vector<Ref<Renderer>> refs(changed.begin(), changed.end());
  for (const Ref<Renderer>& ref : refs) {
    Renderer* r = ref.get();
    if (!r) continue;
    // Asked for now and not remembered from the test, as an earlier listener may have changed it.
    const bool visible = r->isVisible();
    for (VisibilityListener* l : r->gameObject().GetComponents<VisibilityListener>()) {
      auto* b = dynamic_cast<Behaviour*>(l);
      // A listener that is not a Behaviour has no enabled state and is called regardless.
      if (b && !b->isActiveAndEnabled()) continue;
      // Caught for each listener, so one that throws a standard exception does not keep the others
      // from being told.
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
