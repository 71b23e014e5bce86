/*
 * Assembles a whole mode scene in code and registers one builder per mode with the engine. The
 * world comes first: its road grid feeds the level generator, its ground and grass feed the
 * environment behaviours, and the HUD's timer label goes into every level shell. The game manager
 * is created inactive, filled with cars, levels, finish stage and callback, and switched on last.
 * Its onCarSpawned callback hands a car to the player, the follow camera and the level arrow.
 */
#include "content/levels/ModeScene.h"

#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "content/levels/LevelCars.h"
#include "content/levels/LevelContent.h"
#include "content/levels/LevelPanels.h"
#include "content/levels/LevelWorld.h"
#include "content/levels/ModeHud.h"
#include "content/selection/SelectionTables.h"
#include "content/shared/BuildList.h"
#include "content/shared/LongLivedObjects.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/nav/NavSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/GrassRenderer.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Text.h"
#include "game/environment/EnvIndex.h"
#include "game/environment/Grass_Handler.h"
#include "game/environment/LightHandler.h"
#include "game/environment/ModeHandler.h"
#include "game/hud/HudMenuListener.h"
#include "game/level/GameManager.h"
#include "game/level/LookAtTarget.h"
#include "game/modes/ModeSelectionListener.h"
#include "game/state/AudioManager.h"
#include "game/state/MusicHandler.h"
#include "kit/traffic/TrafficSystem.h"
#include "kit/traffic/VehicleRecord.h"
#include "kit/vehicles/CarComponents.h"
#include "kit/vehicles/VehicleFollowCamera.h"
#include "kit/vehicles/WheeledVehicle.h"

namespace content::levels {

namespace {

using engine::GameObject;

constexpr glm::vec3 kArrowAboveCar{0, 2.5f, 0};

// The rig comes back inactive, so it adds no light to the scene until something activates it.
GameObject* Rig(const char* name, engine::LightType type, glm::vec3 euler, glm::vec4 color, float intensity) {
  GameObject* rig = GameObject::Create(name);
  rig->transform().SetEulerAngles(euler);
  auto* light = rig->AddComponent<engine::Light>();
  light->SetType(type);
  light->SetColor(color);
  light->SetIntensity(intensity);
  rig->SetActive(false);
  return rig;
}

// The environment behaviours over this world: the ground's look, the fill lights and the grass.
void AddDressing(const LevelWorld& world, int mode) {
  GameObject* dressing = GameObject::Create("EnvironmentDressing");
  // Plain colours: two whole city palettes would generate every facade texture again.
  using engine::Material;
  const auto field = Material::CreateLit({0.36f, 0.52f, 0.24f, 1}, "OutskirtsField");
  const auto snowField = Material::CreateLit({0.88f, 0.90f, 0.94f, 1}, "OutskirtsSnow");
  engine::Renderer* ground = world.ground;
  if (mode != kSafariMode) {
    // The fields round the town: what the environment repaints here.
    GameObject* outskirts = GameObject::Create("Outskirts");
    // Set six centimetres below zero, so the plane does not share a height with what is laid at
    // ground level and flicker against it. The safari skips this plane because BuildSafari has
    // already made its own wide ground.
    outskirts->transform().SetPosition({0, -0.06f, 0});
    ground = outskirts->AddComponent<engine::MeshRenderer>(engine::Mesh::Plane(600, 1), field);
  }
  auto* look = dressing->AddComponent<game::ModeHandler>();
  look->renderer = engine::Ref<engine::Renderer>(ground);
  // The safari ground keeps the material it was built with; a town, or a world without a ground,
  // takes the plain field colour.
  look->Night_material = mode == kSafariMode && ground ? ground->sharedMaterial() : field;
  look->Snow_material = snowField;
  auto* grass = dressing->AddComponent<game::Grass_Handler>();
  // A world may have no grass at all, and front() on an empty vector is undefined, so a plain
  // material stands in for that case.
  grass->Green_Grass = world.grass.empty() ? Material::CreateLit({0.3f, 0.6f, 0.2f, 1}, "Grass")
                                           : world.grass.front()->sharedMaterial();
  grass->Snow_grass = Material::CreateLit({0.85f, 0.88f, 0.9f, 1}, "GrassSnow");
  for (engine::GrassRenderer* g : world.grass) grass->Grass.emplace_back(g);
  auto* lights = dressing->AddComponent<game::LightHandler>();
  lights->Forest_Light =
      Rig("ForestFill", engine::LightType::Directional, {30, -140, 0}, {0.55f, 0.65f, 0.85f, 1}, 0.2f);
  lights->Forest_Light1 =
      Rig("ForestBounce", engine::LightType::Directional, {-20, 60, 0}, {0.9f, 0.8f, 0.6f, 1}, 0.1f);
  lights->Snow_Light =
      Rig("SnowFill", engine::LightType::Directional, {40, 160, 0}, {0.85f, 0.9f, 1.0f, 1}, 0.25f);
  GameObject* spot = Rig("NightSpot", engine::LightType::Spot, {90, 0, 0}, {1.0f, 0.85f, 0.6f, 1}, 2.5f);
  spot->transform().SetPosition({0, 30, 0});
  spot->GetComponent<engine::Light>()->SetRange(80);
  spot->GetComponent<engine::Light>()->SetSpotAngle(110);
  lights->Spot_Light.emplace_back(spot);
}

// The camera has no target yet, because no car exists at this point; TakeTheWheel supplies one
// later. The traffic system is given the same rig as its vehicle camera.
GameObject* AddFollowCamera() {
  GameObject* rig = GameObject::Create("FollowCamera");
  auto* camera = rig->AddComponent<engine::Camera>();
  camera->SetFieldOfView(60);
  camera->SetClipPlanes(0.3f, 1000);
  rig->AddComponent<kit::VehicleFollowCamera>();
  GameObject* system = GameObject::Create("TrafficSystem");
  auto* traffic = system->AddComponent<kit::TrafficSystem>();
  traffic->SetVehicleCamera(rig);
  return rig;
}

// The car is the player's from its first frame: keys (or the pad) drive it, the follow camera
// chases it, the level's arrow rides above it.
void TakeTheWheel(GameObject& car, const engine::Ref<GameObject>& rig) {
  // Each component is looked up and tested on its own, so a car that lacks one still gets the rest
  // of the handover.
  if (auto* drive = car.GetComponent<kit::WheeledVehicle>()) drive->SetDriveMode(kit::DriveMode::Player);
  if (auto* record = car.GetComponent<kit::VehicleRecord>()) record->status = kit::VehicleStatus::Player;
  if (rig) {
    if (auto* follow = rig->GetComponent<kit::VehicleFollowCamera>()) {
      follow->target = &car.transform();
      if (auto* parts = car.GetComponent<kit::CarComponents>()) follow->ApplySetting(parts->camera);
      // This is one past the last index: with three views the entries are 0 to 2 and the value set
      // is 3, which names none of them.
      follow->currentView = static_cast<int>(follow->cameraViews.size());  // behind the car
      // Snapping comes after the target, settings and view are in place, since it would otherwise
      // act on the old ones.
      follow->Snap();
    }
  }
  if (game::LookAtTarget* arrow = game::LookAtTarget::instance()) {
    // Parenting comes before the offset, because a local position is measured from the parent: the
    // arrow ends up 2.5 above the car's own origin.
    arrow->transform().SetParent(&car.transform(), false);
    arrow->transform().SetLocalPosition(kArrowAboveCar);
  }
}

}  // namespace

void BuildModeScene(int mode) {
  // The world follows from the mode's seed alone, so its navigation mesh is built once and then
  // read back from the data folder. Bump the last part when the world builder changes.
  const int env = game::StoredEnvIndex();
  // The name has to be set before the world is built, as it applies to the next mesh. It joins
  // mode, seed and look, so mode 4 starts with "mode4-168-look" and each look has its own entry.
  if (engine::NavSystem* nav = engine::NavSystem::Current()) {
    nav->CacheNextMesh("mode" + std::to_string(mode) + "-" + std::to_string(WorldParams(mode).seed) +
                       "-look" + std::to_string(static_cast<int>(StyleOf(env))) + "-w1");
  }
  const LevelWorld world = BuildLevelWorld(mode, env);
  AddDressing(world, mode);
  AddSceneMusic({"CarSong2", "CarSong3", "CarSong4"});
  // Kept as a Ref, not a raw pointer, because the spawn callback below holds a copy and
  // TakeTheWheel tests it before use.
  engine::Ref<GameObject> rig = AddFollowCamera();
  const ModeHudParts hud = AddModeHud(mode);

  GameObject* host = GameObject::Create("GameManager");
  host->SetActive(false);  // wakes once every reference is set, as scene data would have it
  auto* gm = host->AddComponent<game::GameManager>();
  const int cars = static_cast<int>(selection::Cars().cars.size());
  // Cars are pushed in table order, one entry per row, so index i here is car i in the selection
  // table.
  for (int i = 0; i < cars; ++i) gm->PlayerCars.push_back(engine::Resources::Load(LevelCarPath(i)));

  GameObject* levels = GameObject::Create("Levels");
  // One kit is made for the whole scene and shared by every level shell through the shared
  // pointer.
  const std::shared_ptr<const LevelKit> kit = LevelKit::Make();
  const int count = game::ModeLevelCount(mode);
  for (int level = 1; level <= count; ++level) {
    // Levels are numbered from 1 but stored from 0, so level 1 is Levels[0]. The count is passed
    // along because the plan depends on where a level stands among the others.
    GameObject* shell =
        MakeLevelShell(GenerateLevel(world.grid, mode, level, count), kit, &levels->transform());
    shell->GetComponent<LevelContent>()->timerText = hud.timer;
    gm->Levels.emplace_back(shell);
  }
  gm->finishStage = MakeFinishStage();
  gm->onCarSpawned = [rig](GameObject& car) { TakeTheWheel(car, rig); };
  // The HUD's reset button and the level's resetters put the car back on the manager's last
  // checkpoint (or the spawn) through the one reset the HUD owns.
  engine::Ref<game::GameManager> manager(gm);
  hud.listener->levelCar = [manager]() -> std::optional<game::CarReset> {
    // With no manager or no car there is nothing to put back, and the empty optional says so. The
    // reset point is read at the time of the call, so a checkpoint passed since then counts.
    if (!manager || !manager->currentCar) return std::nullopt;
    return game::CarReset{manager->currentCar, manager->resetPoint.position, manager->resetPoint.rotation};
  };
  host->SetActive(true);
}

void RegisterLevels(engine::Engine& engine) {
  RegisterLevelCars();
  RegisterLevelPanels();
  for (int mode = 1; mode <= game::kModeCount; ++mode) {
    const std::string& name = BuildList()[static_cast<size_t>(game::ModeScene(mode))];
    // The mode is captured by value, because the builder can run after this loop and its variable
    // are gone.
    engine.RegisterScene(name, [mode] { BuildModeScene(mode); });
  }
}

}  // namespace content::levels
