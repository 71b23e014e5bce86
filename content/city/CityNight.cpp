/*
 * Dresses the scene for day or night and lights the street near the camera. A table of looks
 * supplies sky, ambient light, fog and one directional light, all set in one go. Separately, a
 * fixed pool of point lights is moved under the lamp positions closest to the eye, and moved again
 * as the eye travels. SetCityNight ties the two together: it applies the look first, then, if a
 * city exists, updates its flag, its palette and its lamp pool.
 */
#include "content/city/CityNight.h"

#include <algorithm>
#include <numeric>

#include "content/city/CityBuilder.h"
#include "engine/core/GameObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

namespace content::city {
namespace {

using engine::GameObject;

// Under the lamp head, so the pool lights the pole's foot and the road beneath the arm.
constexpr glm::vec3 kBelowHead{0, -0.35f, 0};
constexpr glm::vec4 kLampColour{1.0f, 0.80f, 0.52f, 1};
constexpr float kLampIntensity = 2.6f;

// Prefers the camera the render system reports as drawing, and falls back to the main camera. The
// result can be null, so callers must check it.
const engine::Camera* EyeCamera() {
  if (const engine::RenderSystem* rs = engine::RenderSystem::Find()) {
    if (const engine::Camera* c = rs->drawingCamera()) return c;
  }
  return engine::Camera::main();
}

// LookOf fills this by position with brace lists, so a member added or moved here must be added or
// moved in each of those lists too.
struct Look {
  glm::vec4 skyTop, skyHorizon, skyGround;
  glm::vec3 ambient;
  glm::vec4 light;
  float intensity;
  glm::vec3 lightAngles;
  engine::FrameFog fog;
};

// Night is tested before the style, so a snow city gets the same night sky as a summer one. A city
// of style Night asked for its day look falls through to the summer daylight at the end.
Look LookOf(CityStyle style, bool night) {
  if (night) {
    // Moonlight from high up, the sky's deep blue in the fog: far blocks sink into the dark while
    // the street, its kerbs and the cars stay readable in the lamps' pools.
    return {{0.02f, 0.04f, 0.12f, 1},
            {0.10f, 0.15f, 0.28f, 1},
            {0.03f, 0.04f, 0.07f, 1},
            {0.16f, 0.19f, 0.29f},
            {0.60f, 0.70f, 1.0f, 1},
            0.42f,
            {58, -30, 0},
            {true, {0.07f, 0.10f, 0.19f}, 60, 420}};
  }
  if (style == CityStyle::Snow)
    return {{0.55f, 0.64f, 0.76f, 1},
            {0.88f, 0.90f, 0.93f, 1},
            {0.80f, 0.82f, 0.85f, 1},
            {0.46f, 0.49f, 0.54f},
            {0.92f, 0.95f, 1.0f, 1},
            0.75f,
            {48, 35, 0},
            {}};
  return {{0.22f, 0.48f, 0.86f, 1},
          {0.80f, 0.88f, 0.96f, 1},
          {0.40f, 0.45f, 0.38f, 1},
          {0.36f, 0.38f, 0.44f},
          {1.0f, 0.95f, 0.86f, 1},
          1.0f,
          {48, 35, 0},
          {}};
}

// Looks up the light by its object name and reuses it, so switching back and forth changes one
// light instead of adding more.
void ApplyLook(const Look& look) {
  engine::RenderSettings::SetSkybox(
      engine::Material::CreateSky(look.skyTop, look.skyHorizon, look.skyGround));
  engine::RenderSettings::SetAmbientLight(look.ambient);
  engine::RenderSettings::SetFog(look.fog);
  GameObject* sun = GameObject::Find("Sun");
  engine::Light* light = sun ? sun->GetComponent<engine::Light>() : nullptr;
  if (!light) {
    sun = GameObject::Create("Sun");
    light = sun->AddComponent<engine::Light>();
  }
  sun->transform().SetEulerAngles(look.lightAngles);
  light->SetType(engine::LightType::Directional);
  light->SetColor(look.light);
  light->SetIntensity(look.intensity);
  light->SetShadows(engine::LightShadows::Soft);
}

}  // namespace

// The lights are made once and start disabled; Choose gives each a position before enabling it.
void StreetLampLights::Awake() {
  for (int i = 0; i < kPoolSize; ++i) {
    GameObject* go = GameObject::Create("StreetLampLight", &transform());
    auto* light = go->AddComponent<engine::Light>();
    light->SetType(engine::LightType::Point);
    light->SetColor(kLampColour);
    light->SetIntensity(kLampIntensity);
    light->SetRange(kRange);
    light->SetEnabled(false);
    pool_.emplace_back(light);
  }
}

// A point this far off puts the eye beyond kReselectMetres, so the next LateUpdate chooses afresh
// even if the camera has not moved.
void StreetLampLights::OnEnable() { chosenFor_ = glm::vec3{1e9f}; }

void StreetLampLights::OnDisable() {
  for (auto& ref : pool_) {
    if (engine::Light* l = ref.get()) l->SetEnabled(false);
  }
  chosen_.clear();
}

// Distance is measured from the eye of the last choice, not of the last frame, so slow movement
// adds up: at 0.4 m a frame the third frame reaches 1.2 m and chooses again.
void StreetLampLights::LateUpdate() {
  const engine::Camera* camera = EyeCamera();
  if (!camera) return;
  const glm::vec3 eye = camera->transform().position();
  if (glm::distance(eye, chosenFor_) < kReselectMetres) return;
  Choose(eye);
}

void StreetLampLights::Choose(const glm::vec3& eye) {
  chosenFor_ = eye;
  std::vector<int> order(lamps.size());
  std::iota(order.begin(), order.end(), 0);
  // With fewer lamps than lights, all lamps are kept and the spare lights go dark: 3 lamps and a
  // pool of 5 leave 2 lights off.
  const size_t keep = std::min(order.size(), pool_.size());
  // Squared distance sorts the same as distance and saves the square root.
  const auto gap = [&](int i) {
    const glm::vec3 d = lamps[static_cast<size_t>(i)] - eye;
    return glm::dot(d, d);
  };
  std::partial_sort(order.begin(), order.begin() + static_cast<std::ptrdiff_t>(keep), order.end(),
                    [&](int a, int b) { return gap(a) < gap(b); });
  order.resize(keep);
  chosen_ = std::move(order);
  for (size_t i = 0; i < pool_.size(); ++i) {
    engine::Light* l = pool_[i].get();
    if (!l) continue;
    const bool used = i < chosen_.size();
    if (used) l->transform().SetPosition(lamps[static_cast<size_t>(chosen_[i])] + kBelowHead);
    l->SetEnabled(used);
  }
}

void ApplyCityEnvironment(CityStyle style) { ApplyLook(LookOf(style, style == CityStyle::Night)); }

void SetCityNight(bool night) {
  CityMap* map = GameObject::FindObjectOfType<CityMap>();
  ApplyLook(LookOf(map ? map->style : CityStyle::Normal, night));
  if (!map) return;
  map->night = night;
  map->palette.SetNight(night);
  if (auto* lamps = map->GetComponent<StreetLampLights>()) lamps->SetEnabled(night);
}

}  // namespace content::city
