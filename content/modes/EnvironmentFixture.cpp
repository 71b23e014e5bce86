// A small square of the city with everything the environment behaviours dress: a plaza whose
// material ModeHandler picks, grass for Grass_Handler, the forest, snow and street-lamp rigs for
// LightHandler, and an unlock list for ModeSelection. Free play and the mode scenes place the
// same three behaviours over the whole city.

#include <glm/glm.hpp>

#include <string>

#include "content/city/CityBuilder.h"
#include "content/city/CityGenerator.h"
#include "content/city/CityPalette.h"
#include "content/modes/ModesTemplates.h"
#include "content/ui/PanelKit.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "engine/render/Camera.h"
#include "engine/render/GrassRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/RenderSettings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "game/environment/EnvIndex.h"
#include "game/environment/Grass_Handler.h"
#include "game/environment/LightHandler.h"
#include "game/environment/ModeHandler.h"
#include "game/modes/ModeSelection.h"

namespace content {
namespace {

using engine::GameObject;

// Three lamps round the plaza; the night look lights only the first.
constexpr glm::vec3 kLampSpots[] = {{-6, 6, -4}, {6, 6, -4}, {0, 6, 8}};

// Creates a light on an object of its own and returns it switched off. Only directional lights are
// given soft shadows here; for other types the shadow setting is left as it was.
GameObject* MakeRig(const std::string& name, engine::LightType type, glm::vec3 euler, glm::vec4 color,
                    float intensity) {
  GameObject* rig = GameObject::Create(name);
  rig->transform().SetEulerAngles(euler);
  auto* light = rig->AddComponent<engine::Light>();
  light->SetType(type);
  light->SetColor(color);
  light->SetIntensity(intensity);
  if (type == engine::LightType::Directional) light->SetShadows(engine::LightShadows::Soft);
  // Off until LightHandler picks the rigs of the stored environment.
  rig->SetActive(false);
  return rig;
}

// The index selects the position in kLampSpots and must be 0, 1 or 2. The pitch of 90 degrees
// turns the spot down towards the ground, 6 units below.
GameObject* MakeLamp(int i) {
  GameObject* rig = MakeRig("SpotLight" + std::to_string(i), engine::LightType::Spot, {90, 0, 0},
                            {1.0f, 0.82f, 0.55f, 1}, 3.2f);
  rig->transform().SetPosition(kLampSpots[i]);
  auto* light = rig->GetComponent<engine::Light>();
  light->SetRange(22);
  light->SetSpotAngle(95);
  // The glowing lamp head belongs to the rig, so an unlit lamp is dark too.
  auto bulb = engine::Material::CreateLit({1.0f, 0.9f, 0.7f, 1});
  // The channels go above 1, so the head reads as a light source and not just as a pale surface.
  bulb->SetEmission({3.0f, 2.4f, 1.4f});
  GameObject* head = GameObject::Create("LampHead");
  // With no position of its own, the head sits at the rig's origin, exactly where the light is.
  head->transform().SetParent(&rig->transform(), false);
  head->AddComponent<engine::MeshRenderer>(engine::Mesh::Sphere(0.45f, 16), bulb);
  // The pole is not parented to the rig, so it stays visible when the lamp is switched off. Its
  // centre is at 6 - 3.2 = 2.8; at a height of 6 it reaches from -0.2 to 5.8, from just below the
  // ground to inside the lamp head.
  GameObject* pole = GameObject::Create("LampPole");
  pole->transform().SetPosition(kLampSpots[i] - glm::vec3{0, 3.2f, 0});
  pole->AddComponent<engine::MeshRenderer>(engine::Mesh::Cylinder(0.12f, 6.0f, 12),
                                           engine::Material::CreateLit({0.16f, 0.17f, 0.2f, 1}));
  return rig;
}

// Sets the skybox and ambient light for an environment index: 0 is the clear day, 1 is snow, and
// any other value, negative ones included, counts as night. BuildEnvironmentFixture splits the
// index the same way for the city style, so change both together or sky and city will disagree.
void MakeSky(int e) {
  const bool snow = e == 1;
  const bool night = e != 0 && e != 1;
  if (night) {
    engine::RenderSettings::SetSkybox(engine::Material::CreateSky(
        {0.01f, 0.015f, 0.05f, 1}, {0.06f, 0.08f, 0.18f, 1}, {0.02f, 0.02f, 0.03f, 1}));
    engine::RenderSettings::SetAmbientLight({0.035f, 0.04f, 0.07f});
    // Leaves early because the code below knows only snow and day and would overwrite the night
    // sky.
    return;
  }
  engine::RenderSettings::SetSkybox(
      snow ? engine::Material::CreateSky({0.55f, 0.64f, 0.76f, 1}, {0.88f, 0.90f, 0.93f, 1},
                                         {0.80f, 0.82f, 0.85f, 1})
           : engine::Material::CreateSky({0.22f, 0.48f, 0.86f, 1}, {0.80f, 0.88f, 0.96f, 1},
                                         {0.40f, 0.45f, 0.38f, 1}));
  engine::RenderSettings::SetAmbientLight(snow ? glm::vec3{0.46f, 0.49f, 0.54f}
                                               : glm::vec3{0.36f, 0.38f, 0.44f});
}

// The unlock list of ModeSelection, in the corner: one button per look, a watch-ad marker on the
// next one still locked.
void MakeUnlockList() {
  // The buttons, locks and video markers go into three lists in the same pass, so one index means
  // the same look in all three. Adding to one list without the others would break that match.
  GameObject* root = ui::MakePanelRoot("ModeUnlockList");
  auto* list = root->AddComponent<game::ModeSelection>();
  engine::Transform* body = ui::MakeScreenBody(root);
  const char* labels[] = {"CITY", "SNOW", "NIGHT"};
  for (int i = 0; i < 3; ++i) {
    // The centres are -520, -370 and -220, and the unlock button continues the step of 150 at -70.
    // Buttons 136 wide leave gaps of 14.
    engine::Button* b =
        ui::MakeButton("Look" + std::to_string(i), body, {-520 + 150.0f * static_cast<float>(i), 300},
                       {136, 56}, labels[i], ui::ButtonLook::Secondary(ui::Icon::Star));
    // All three looks start out unclickable, the first included, with lock and marker in place. A
    // look can be picked only after its button is made interactable through the Modes list.
    b->interactable = false;
    // Sky and city style are chosen once, while the scene is being built, so a different look
    // needs a full reload to show.
    b->onClick.AddListener([] { engine::SceneManager::LoadScene(kEnvironmentFixtureScene); });
    list->Modes.emplace_back(b);
    list->locks.emplace_back(
        &ui::MakeIcon("Lock", &b->transform(), ui::Icon::Lock, {52, 20}, 30, ui::palette::kGold)
             ->gameObject());
    engine::GameObject* marker =
        &ui::MakeBadge("Video", &b->transform(), ui::Icon::Video, {-52, 20}, 34, ui::palette::kVideo)
             ->gameObject();
    list->Video.emplace_back(marker);
  }
  engine::Button* unlock =
      ui::MakeButton("UnlockMode", body, {-70, 300}, {150, 56}, "UNLOCK", ui::ButtonLook::Video());
  ui::OnClick(unlock, list, &game::ModeSelection::UnlockMode);
}

}  // namespace

void BuildEnvironmentFixture() {
  // Read once, before anything is created; the sky and the city style both follow this value. A
  // change while the scene is running does not alter either of them.
  const int e = game::StoredEnvIndex();
  MakeSky(e);
  city::CityParams params;
  params.blocksX = 2;
  params.blocksZ = 2;
  // A fixed seed, so the layout is not left to chance between runs.
  params.seed = 7;
  // The night look lights the city's windows and lamps; the rigs above stay the handler's.
  const city::CityStyle style = e == 0   ? city::CityStyle::Normal
                                : e == 1 ? city::CityStyle::Snow
                                         : city::CityStyle::Night;
  city::BuildCity(city::GenerateCity(params), style);
  // Both palettes are made whatever the index is, because the handlers below are given a summer
  // and a snow material to choose from.
  const city::CityPalette summer = city::MakePalette(city::CityStyle::Normal);
  const city::CityPalette winter = city::MakePalette(city::CityStyle::Snow);

  // The plaza in the middle of the crossing.
  GameObject* plaza = GameObject::Create("Plaza");
  plaza->transform().SetPosition({0, 0.06f, 0});
  auto* plazaRenderer = plaza->AddComponent<engine::MeshRenderer>(engine::Mesh::Plane(16, 1), summer.paving);

  GameObject* dressing = GameObject::Create("EnvironmentDressing");
  auto* mode = dressing->AddComponent<game::ModeHandler>();
  // The renderer starts with the summer paving. Night is given that same material, so only snow
  // has paving of its own.
  mode->renderer = engine::Ref<engine::Renderer>(plazaRenderer);
  mode->Night_material = summer.paving;
  mode->Snow_material = winter.paving;

  auto* grass = dressing->AddComponent<game::Grass_Handler>();
  grass->Green_Grass = summer.grass;
  grass->Snow_grass = winter.grass;
  // The beds lie at a height of 0.07, just above the plaza at 0.06, so the two surfaces do not
  // coincide.
  const glm::vec3 beds[] = {{-5, 0.07f, 5}, {5, 0.07f, 5}, {-5, 0.07f, -5}, {5, 0.07f, -5}};
  for (int i = 0; i < 4; ++i) {
    GameObject* bed = GameObject::Create("GrassBed" + std::to_string(i));
    bed->transform().SetPosition(beds[i]);
    engine::GrassSettings s;
    s.area = {4.5f, 4.5f};
    s.count = 900;
    // The seeds run from 1 to 4, so the beds do not all share one scatter of blades.
    s.seed = static_cast<uint32_t>(i + 1);
    auto* r = bed->AddComponent<engine::GrassRenderer>(s);
    // The beds start with the summer grass, and each renderer is put in the handler's list so that
    // its material can be replaced later.
    r->SetSharedMaterial(summer.grass);
    grass->Grass.emplace_back(r);
  }

  auto* lights = dressing->AddComponent<game::LightHandler>();
  lights->Forest_Light = engine::Ref<GameObject>(
      MakeRig("ForestLight", engine::LightType::Directional, {48, 35, 0}, {1.0f, 0.95f, 0.86f, 1}, 1.0f));
  // A weak second light at a quarter of the main one's strength. Its yaw of -140 is 175 degrees
  // away from the main light's 35, so it brightens the sides that the main light leaves dark.
  lights->Forest_Light1 = engine::Ref<GameObject>(MakeRig("ForestLight1", engine::LightType::Directional,
                                                          {30, -140, 0}, {0.55f, 0.65f, 0.85f, 1}, 0.25f));
  lights->Snow_Light = engine::Ref<GameObject>(
      MakeRig("SnowLight", engine::LightType::Directional, {42, 20, 0}, {0.92f, 0.95f, 1.0f, 1}, 0.8f));
  // The order of this list matters, since lamp 0 is the one used at night. The bound of 3 must
  // match the entries in kLampSpots; a higher one would read past the end of that array.
  for (int i = 0; i < 3; ++i) lights->Spot_Light.emplace_back(MakeLamp(i));

  GameObject* eye = GameObject::Create("Main Camera");
  eye->SetTag("MainCamera");
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetFieldOfView(55);
  // The position is set before LookAt because the direction is worked out from where the camera
  // stands: 9 up and 24 back, aimed at a point 1 above the ground near the plaza's centre.
  eye->transform().SetPosition({0, 9, -24});
  eye->transform().LookAt(glm::vec3{0, 1, 2});

  MakeUnlockList();
}

}  // namespace content
