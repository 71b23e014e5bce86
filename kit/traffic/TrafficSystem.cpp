/*
 * Registers the traffic system as the scene's instance in Awake, finds the spawner, and stores the
 * two view cameras, giving each the drawing depth of its mode as it is set.
 */
#include "kit/traffic/TrafficSystem.h"

#include "engine/core/Singleton.h"
#include "engine/render/Camera.h"
#include "kit/traffic/TrafficSpawner.h"

namespace kit {

using Slot = engine::InstanceSlot<TrafficSystem>;

TrafficSystem* TrafficSystem::Instance() { return Slot::GetOrFind(); }

void TrafficSystem::Awake() { Slot::ClaimFirst(this); }

TrafficSpawner* TrafficSystem::spawner() const {
  // The component lookup runs on each call while no spawner is given; SetSpawner with null brings
  // it back.
  if (TrafficSpawner* given = spawner_.get()) return given;
  return GetComponent<TrafficSpawner>();
}

void TrafficSystem::SetSpawner(TrafficSpawner* spawner) { spawner_ = spawner; }

void SetViewDepth(engine::GameObject* go, float depth) {
  if (auto* camera = go ? go->GetComponent<engine::Camera>() : nullptr) camera->SetDepth(depth);
}

void TrafficSystem::SetPlayerCamera(engine::GameObject* camera) {
  playerCamera_ = camera;
  SetViewDepth(camera, view_depth::kOnFoot);
}

void TrafficSystem::SetVehicleCamera(engine::GameObject* camera) {
  vehicleCamera_ = camera;
  SetViewDepth(camera, view_depth::kVehicleFollow);
}

}  // namespace kit
