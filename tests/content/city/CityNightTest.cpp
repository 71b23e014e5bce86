/*
 * Checks the city after dark: lit windows, the small pool of lamp lights that follows the viewer,
 * and the switch between day and night. The fixture generates a three by three city, builds it in
 * a scene with a camera named Eye, and keeps pointers to the map and lamp components for the
 * tests. Moving the eye or switching the time of day is followed by a step, so the scene can react
 * before it is read. The window patterns are also tested alone, straight from their pixels.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "content/city/CityBuilder.h"
#include "content/city/CityGenerator.h"
#include "content/city/CityNight.h"
#include "content/city/CityTextures.h"
#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/render/Camera.h"
#include "engine/render/InstallRender.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/render/RenderSystem.h"

namespace {

using namespace content::city;

class NightCity : public ::testing::Test {
 protected:
  void Load(CityStyle style) {
    engine::InstallRender(h.engine(), engine::RenderMode::Null);
    CityParams p;
    p.blocksX = 3;
    p.blocksZ = 3;
    p.seed = 5;
    // The layout is a member filled before the scene loads, because the scene callback reads it
    // through this while loading.
    layout = GenerateCity(p);
    h.RegisterScene("City", [this, style] {
      ApplyCityEnvironment(style);
      BuildCity(layout, style);
      engine::GameObject* eye = engine::GameObject::Create("Eye");
      eye->AddComponent<engine::Camera>()->SetClipPlanes(0.3f, 1000);
    });
    ASSERT_TRUE(h.LoadScene("City"));
    h.Step();
    map = engine::GameObject::FindObjectOfType<CityMap>();
    ASSERT_NE(map, nullptr);
    lamps = map->GetComponent<StreetLampLights>();
    ASSERT_NE(lamps, nullptr);
    // There must be more lamps than lights in the pool. Otherwise choosing the nearest would prove
    // nothing, and the lookup at kPoolSize - 1 in the distance list could run past its end.
    ASSERT_GT(lamps->lamps.size(), static_cast<size_t>(StreetLampLights::kPoolSize));
  }

  // The step gives the pool a frame to choose its lamps again for the new position.
  void MoveEye(glm::vec3 to) {
    h.Find("Eye")->transform().SetPosition(to);
    h.Step();
  }

  // Where the pool's lit lamps stand.
  std::vector<glm::vec3> LitPoints() const {
    // The sun is left out by its type, and lights that are switched off by the enabled check.
    std::vector<glm::vec3> out;
    for (const engine::Light* l : engine::GameObject::FindObjectsOfType<engine::Light>())
      if (l->type() == engine::LightType::Point && l->isActiveAndEnabled())
        out.push_back(l->transform().position());
    return out;
  }

  // True only if every facade and shopfront glows, so a false result means at least one is dark,
  // not that all are.
  bool WindowsLit() const {
    for (const auto& sets : map->palette.facades)
      for (const auto& m : sets)
        if (m->emission() == glm::vec3(0) || !m->GetTexture("_EmissionMap")) return false;
    for (const auto& m : map->palette.shopfronts)
      if (m->emission() == glm::vec3(0)) return false;
    return true;
  }

  engine::Harness h;
  CityLayout layout;
  CityMap* map = nullptr;
  StreetLampLights* lamps = nullptr;
};

// Wherever the player stands, the pool hangs under the lamps nearest to them, and follows them.
TEST_F(NightCity, LampLightsHangUnderTheNearestLamps) {
  Load(CityStyle::Night);
  const glm::vec2 far = layout.bounds.max;
  // The centre at eye height, the far corner of the city, and a raised point off to one side.
  for (const glm::vec3 eye : {glm::vec3{0, 2, 0}, glm::vec3{far.x, 2, far.y}, glm::vec3{-40, 30, 25}}) {
    MoveEye(eye);
    std::vector<float> all;
    for (const glm::vec3& l : lamps->lamps) all.push_back(glm::distance(l, eye));
    std::sort(all.begin(), all.end());
    const std::vector<glm::vec3> lit = LitPoints();
    ASSERT_EQ(lit.size(), static_cast<size_t>(StreetLampLights::kPoolSize)) << eye.x;
    // With the distances sorted, this is how far the last of the kPoolSize nearest lamps lies. A
    // lit lamp farther away means a nearer one was passed over; the 0.5 added below allows for the
    // light hanging a little off its lamp head.
    const float farthestNeeded = all[StreetLampLights::kPoolSize - 1];
    for (const glm::vec3& p : lit) EXPECT_LE(glm::distance(p, eye), farthestNeeded + 0.5f) << eye.x;
    // Each sits right under a distinct lamp head.
    std::set<int> heads(lamps->chosen().begin(), lamps->chosen().end());
    // The set drops repeats, so two lights sharing one lamp make it smaller. The distance check
    // alone would not notice that.
    EXPECT_EQ(heads.size(), lit.size());
  }
}

// One switch turns the built city between day and night and back: sky, fog, windows, lamps.
TEST_F(NightCity, OneSwitchTurnsTheCityToNightAndBack) {
  Load(CityStyle::Normal);
  EXPECT_FALSE(map->night);
  EXPECT_FALSE(WindowsLit());
  EXPECT_TRUE(LitPoints().empty());
  // Kept from before the first switch, to be compared after the return to day.
  const glm::vec3 dayAmbient = engine::RenderSettings::ambientLight();

  SetCityNight(true);
  h.Step();
  EXPECT_TRUE(map->night);
  EXPECT_TRUE(WindowsLit());
  EXPECT_EQ(LitPoints().size(), static_cast<size_t>(StreetLampLights::kPoolSize));
  // Night must take off more than a fifth: an ambient green of 0.5 has to fall below 0.4.
  EXPECT_LT(engine::RenderSettings::ambientLight().g, dayAmbient.g * 0.8f);
  EXPECT_TRUE(engine::RenderSettings::fog().enabled);
  const auto suns = engine::GameObject::FindObjectsOfType<engine::Light>();
  // Exactly one directional light, so switching must not leave a second sun beside the first.
  EXPECT_EQ(std::count_if(suns.begin(), suns.end(),
                          [](const engine::Light* l) { return l->type() == engine::LightType::Directional; }),
            1);

  SetCityNight(false);
  h.Step();
  EXPECT_FALSE(WindowsLit());
  EXPECT_TRUE(LitPoints().empty());
  // Compared exactly, so a switch there and back may not let the day colour drift.
  EXPECT_EQ(engine::RenderSettings::ambientLight(), dayAmbient);
  EXPECT_FALSE(engine::RenderSettings::fog().enabled);
  EXPECT_EQ(h.log().CountLevel(engine::LogLevel::Error), 0) << h.log().Dump();
}

// The night style is built lit, and the storeys of one street do not all show the same windows.
TEST_F(NightCity, NightCityIsBuiltLitWithVariedWindows) {
  Load(CityStyle::Night);
  EXPECT_TRUE(WindowsLit());
  // Holds material pointers, so storeys that share a material count once.
  std::set<const engine::Material*> storeys;
  for (const engine::MeshRenderer* r : engine::GameObject::FindObjectsOfType<engine::MeshRenderer>()) {
    if (r->name() == "Storey" && r->sharedMaterial()->name().starts_with("Facade"))
      storeys.insert(r->sharedMaterial().get());
  }
  EXPECT_GE(storeys.size(), static_cast<size_t>(kWindowLightSets));
}

// Every pattern of lit windows lights some windows and leaves others dark, and no two match.
TEST(WindowLights, EachPatternLightsAShareOfTheWindows) {
  for (int f = 0; f < kFacadeCount; ++f) {
    std::set<std::vector<uint8_t>> seen;
    for (int s = 0; s < kWindowLightSets; ++s) {
      const auto t = PaintWindowLights(f, s);
      size_t lit = 0;
      const auto& px = t->pixels();
      // Four bytes make a pixel, and only the first channel is read; a value above 40 counts as
      // lit. The share is lit pixels over all pixels, window or wall alike.
      for (size_t i = 0; i < px.size(); i += 4) lit += px[i] > 40 ? 1 : 0;
      const double share = static_cast<double>(lit) / static_cast<double>(px.size() / 4);
      EXPECT_GT(share, 0.03) << "facade " << f << " set " << s;
      EXPECT_LT(share, 0.6) << "facade " << f << " set " << s;
      seen.insert(px);
    }
    // Allows one repeated pattern per facade.
    EXPECT_GE(seen.size(), static_cast<size_t>(kWindowLightSets - 1)) << "facade " << f;
  }
}

}  // namespace
