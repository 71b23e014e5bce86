#include "content/freeplay/FreePlayDressing.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "content/city/CityBuilder.h"
#include "content/city/CityPalette.h"
#include "content/freeplay/BikeRider.h"
#include "content/freeplay/JetPackView.h"
#include "content/people/HumanRig.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/render/GrassRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiSystem.h"
#include "game/cameras/FollowTargetCamera.h"
#include "game/environment/EnvIndex.h"
#include "game/environment/Grass_Handler.h"
#include "game/environment/LightHandler.h"
#include "game/environment/ModeHandler.h"
#include "game/player/AdsHandler.h"
#include "game/player/DronePropelers.h"
#include "game/player/Game_Manager.h"
#include "game/player/PlayerOutfits.h"
#include "kit/flight/DroneFlight.h"
#include "kit/flight/HelicopterController.h"
#include "kit/vehicles/ThirdPersonCamera.h"

namespace content {

namespace {

using engine::GameObject;

// A rig the handler switches on when the stored environment wants it.
GameObject* MakeRig(const std::string& name, glm::vec3 euler, glm::vec4 color, float intensity,
                    bool shadows) {
  GameObject* rig = GameObject::Create(name);
  rig->transform().SetEulerAngles(euler);
  auto* light = rig->AddComponent<engine::Light>();
  light->SetType(engine::LightType::Directional);
  light->SetColor(color);
  light->SetIntensity(intensity);
  if (shadows) light->SetShadows(engine::LightShadows::Soft);
  rig->SetActive(false);
  return rig;
}

// The city's own sun (or moon) is the key light of the look it was built in; the handler's other
// rigs start dark, so whichever way it switches there is one sun with shadows.
void PlaceLights(int env) {
  GameObject* sun = GameObject::Find("Sun");
  auto* lights = GameObject::Create("LightHandler")->AddComponent<game::LightHandler>();
  lights->Forest_Light =
      env == 0 && sun ? sun : MakeRig("ForestLight", {48, 35, 0}, {1.0f, 0.95f, 0.86f, 1}, 1.0f, true);
  // Sky light bounced from the side the sun is not on, so shaded walls are not flat.
  lights->Forest_Light1 = MakeRig("ForestLight1", {30, -140, 0}, {0.55f, 0.65f, 0.85f, 1}, 0.22f, false);
  lights->Snow_Light =
      env == 1 && sun ? sun : MakeRig("SnowLight", {42, 20, 0}, {0.92f, 0.95f, 1.0f, 1}, 0.8f, true);
  // The night rigs, by the stored "SelectedLevelIndex1": the moon first, then a low amber dusk.
  const bool night = env != 0 && env != 1;
  lights->Spot_Light.emplace_back(
      night && sun ? sun : MakeRig("MoonLight", {58, -30, 0}, {0.6f, 0.7f, 1.0f, 1}, 0.42f, true));
  lights->Spot_Light.emplace_back(MakeRig("DuskLight", {12, 60, 0}, {1.0f, 0.62f, 0.38f, 1}, 0.5f, true));
}

// The ground and the park grass of the city, with the other look's materials ready for the handlers.
void PlaceGroundAndGrass(int env) {
  auto* map = GameObject::FindObjectOfType<city::CityMap>();
  if (!map) return;
  const bool snow = env == 1;
  const city::CityPalette other = city::MakePalette(snow ? city::CityStyle::Normal : city::CityStyle::Snow);
  const city::CityPalette& summer = snow ? other : map->palette;
  const city::CityPalette& winter = snow ? map->palette : other;

  GameObject* dressing = GameObject::Create("EnvironmentDressing");
  auto* mode = dressing->AddComponent<game::ModeHandler>();
  if (engine::Transform* ground = map->transform().Find("Ground/Asphalt"))
    mode->renderer = ground->gameObject().GetComponent<engine::Renderer>();
  mode->Night_material = summer.asphalt;
  mode->Snow_material = winter.asphalt;

  auto* grass = dressing->AddComponent<game::Grass_Handler>();
  grass->Green_Grass = summer.grass;
  grass->Snow_grass = winter.grass;
  for (auto* field : map->gameObject().GetComponentsInChildren<engine::GrassRenderer>(true))
    grass->Grass.emplace_back(field);
}

// The controller turns one of these at random each visit; all share the look's colours.
std::vector<std::shared_ptr<engine::Material>> Skies(int env) {
  std::vector<std::shared_ptr<engine::Material>> skies;
  if (auto sky = engine::RenderSettings::skybox()) skies.push_back(sky);
  if (env == 0) {
    skies.push_back(engine::Material::CreateSky({0.16f, 0.40f, 0.82f, 1}, {0.74f, 0.84f, 0.95f, 1},
                                                {0.40f, 0.45f, 0.38f, 1}, "ClearSky"));
    skies.push_back(engine::Material::CreateSky({0.30f, 0.50f, 0.80f, 1}, {0.93f, 0.86f, 0.76f, 1},
                                                {0.42f, 0.43f, 0.36f, 1}, "AfternoonSky"));
  } else if (env == 1) {
    skies.push_back(engine::Material::CreateSky({0.62f, 0.68f, 0.76f, 1}, {0.90f, 0.91f, 0.93f, 1},
                                                {0.82f, 0.83f, 0.86f, 1}, "OvercastSky"));
  } else {
    skies.push_back(engine::Material::CreateSky({0.03f, 0.03f, 0.10f, 1}, {0.14f, 0.13f, 0.26f, 1},
                                                {0.03f, 0.04f, 0.07f, 1}, "StarlitSky"));
  }
  return skies;
}

// A pack on the player's back with four small rotors; the drone flight lifts the player's body
// and the rotors spin with what the pilot asks for.
void AddJetPack(game::Game_Manager& gm, GameObject& player) {
  auto* flight = player.AddComponent<kit::DroneFlight>();
  flight->SetEnabled(false);  // until the jetpack is switched on
  const auto* skeleton = player.GetComponentInChildren<engine::Skeleton>(true);
  engine::Transform* back = skeleton ? people::HumanAttachment(*skeleton, "BackPoint") : nullptr;
  GameObject* pack = GameObject::Create("JetPackRig", back ? back : &player.transform());
  pack->transform().SetLocalPosition(back ? glm::vec3{0, -0.08f, -0.06f} : glm::vec3{0, 1.25f, -0.22f});
  const auto metal = engine::Material::CreateLit({0.24f, 0.26f, 0.3f, 1}, "JetPackMetal");
  const auto blade = engine::Material::CreateLit({0.95f, 0.55f, 0.1f, 1}, "JetPackBlade");
  GameObject* body = GameObject::Create("Pack", &pack->transform());
  body->AddComponent<engine::MeshRenderer>(engine::Mesh::Box({0.42f, 0.5f, 0.2f}), metal);
  auto* rotors = pack->AddComponent<game::DronePropelers>();
  rotors->flight = flight;
  const std::array<glm::vec3, 4> at{
      {{-0.32f, 0.3f, 0.05f}, {0.32f, 0.3f, 0.05f}, {-0.32f, -0.2f, 0.05f}, {0.32f, -0.2f, 0.05f}}};
  for (const glm::vec3& p : at) {
    GameObject* arm = GameObject::Create("Propeller", &pack->transform());
    arm->transform().SetLocalPosition(p);
    arm->AddComponent<engine::MeshRenderer>(engine::Mesh::Box({0.34f, 0.02f, 0.05f}), blade);
    rotors->propellers.emplace_back(&arm->transform());
  }
  AddJetPackCamera(*pack, player, gm.thirdpersonCamera.get());
  gm.jetPack = pack;
}

// The helicopter's rig rode on the airframe and tipped with every bank; it now eases after a
// point there and keeps the horizon level.
void LevelHelicopterCamera(const game::Game_Manager& gm) {
  kit::HelicopterController* heli = gm.helicopter.get();
  GameObject* rig = heli ? heli->cameraRig.get() : nullptr;
  if (!rig) return;
  engine::Transform& airframe = heli->transform();
  GameObject* point = GameObject::Create("CameraTarget", &airframe);
  point->transform().SetLocalPosition(airframe.InverseTransformPoint(rig->transform().position()));
  rig->transform().SetParent(nullptr, true);
  auto* follow = rig->AddComponent<game::FollowTargetCamera>();
  follow->Target = &point->transform();
  // Turned to the heading at once, so the first frame already looks along the airframe.
  rig->transform().SetRotation(glm::quatLookAtLH(
      glm::normalize(glm::vec3(airframe.forward().x, 0, airframe.forward().z)), glm::vec3(0, 1, 0)));
}

// The mouse also presses the HUD here, and a pointer sweeping up to the jetpack or land button
// used to tip the on-foot view 30 degrees skywards (from the pivot's height, past the lamp posts).
// The view turns while a button is held away from the controls: aiming with the right button, or
// dragging the street with the left.
void LookOnlyWhileDragging(const game::Game_Manager& gm) {
  GameObject* rig = gm.thirdpersonCamera.get();
  auto* orbit = rig ? rig->GetComponent<kit::ThirdPersonCamera>() : nullptr;
  if (!orbit) return;
  orbit->pointerLooks = [] {
    if (engine::Input::GetMouseButton(1)) return true;
    if (!engine::Input::GetMouseButton(0)) return false;
    engine::UiSystem* ui = engine::UiSystem::Current();
    const GameObject* press = ui ? ui->events().pointerPress() : nullptr;
    return !press || !press->GetComponent<engine::Selectable>();
  };
}

}  // namespace

void DressFreePlay(game::Game_Manager& gm) {
  const int env = game::StoredEnvIndex();
  PlaceGroundAndGrass(env);
  PlaceLights(env);
  gm.skyMaterials = Skies(env);
  if (GameObject* player = gm.Player.get()) {
    player->AddComponent<game::PlayerOutfits>();
    AddJetPack(gm, *player);
    AddBikeRiders(*player);
  }
  LevelHelicopterCamera(gm);
  LookOnlyWhileDragging(gm);
  gm.gameObject().AddComponent<game::AdsHandler>();
}

}  // namespace content
