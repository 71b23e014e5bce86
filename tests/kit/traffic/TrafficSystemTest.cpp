#include <gtest/gtest.h>

#include "engine/core/GameObject.h"
#include "engine/harness/Harness.h"
#include "engine/render/Camera.h"
#include "kit/traffic/TrafficSpawner.h"
#include "kit/traffic/TrafficSystem.h"

using namespace engine;

namespace {

GameObject* CameraObject(const char* name, float depth) {
  GameObject* go = GameObject::Create(name);
  go->AddComponent<Camera>()->SetDepth(depth);
  return go;
}

// The game finds the one traffic system once and reads the spawner and both cameras from it; each
// camera draws at its fixed depth whatever depth it was made with.
TEST(TrafficSystemTest, HoldsTheSpawnerAndTheCamerasAtTheirDepths) {
  Harness h;
  EXPECT_EQ(kit::TrafficSystem::Instance(), nullptr);
  GameObject* root = GameObject::Create("TrafficSystem");
  auto* spawner = root->AddComponent<kit::TrafficSpawner>();
  auto* system = root->AddComponent<kit::TrafficSystem>();
  auto* second = GameObject::Create("Another")->AddComponent<kit::TrafficSystem>();
  h.Step(1);
  EXPECT_EQ(kit::TrafficSystem::Instance(), system) << "the first one made";
  EXPECT_EQ(system->spawner(), spawner);

  GameObject* onFoot = CameraObject("PlayerCamera", 7);
  GameObject* follow = CameraObject("VehicleCamera", -3);
  system->SetPlayerCamera(onFoot);
  system->SetVehicleCamera(follow);
  EXPECT_EQ(system->playerCameraAs<Camera>()->depth(), kit::view_depth::kOnFoot);
  EXPECT_EQ(system->vehicleCameraAs<Camera>()->depth(), kit::view_depth::kVehicleFollow);
  EXPECT_LT(kit::view_depth::kOnFoot, kit::view_depth::kVehicleFollow);
  EXPECT_LT(kit::view_depth::kVehicleFollow, kit::view_depth::kHelicopter);

  // A spawner kept elsewhere can be handed in.
  auto* elsewhere = GameObject::Create("Spawner")->AddComponent<kit::TrafficSpawner>();
  second->SetSpawner(elsewhere);
  EXPECT_EQ(second->spawner(), elsewhere);

  h.engine().DestroyImmediate(root);
  EXPECT_EQ(kit::TrafficSystem::Instance(), second) << "gone, the scene is searched again";
}

}  // namespace
