/*
 * Assembles a car or bike from a build description: root, collision box and rigidbody first, then
 * the record with its handle, seat and view points, then the hit component, then the controller
 * and its wheels. Many offsets derive from half the body size, so a resized body carries its
 * mounts along. Both builders share AddWheels, and the description is only read, so one can serve
 * several vehicles.
 */
#include "kit/vehicles/VehicleBuilders.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/audio/AudioSynth.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "kit/vehicles/BikeComponents.h"
#include "kit/vehicles/CarComponents.h"
#include "kit/vehicles/VehicleBuildParts.h"
#include "kit/vehicles/VehicleHits.h"

namespace kit {

using engine::GameObject;

namespace {

// Four wheels at +-halfTrack and +-axleZ: the front ones steer, the rear ones drive and take the
// hand brake. A bike passes a narrow track, each pair standing in for one tyre.
void AddWheels(GameObject& root, WheeledVehicle& vehicle, float halfTrack, float axleY, float axleZ,
               float radius, float suspensionRest) {
  // The signs place a corner: negative x is left, positive z is the front.
  struct Corner {
    const char* name;
    float x, z;
    bool front;
  };
  // This order also becomes the order of the wheel list: front left, front right, rear left, rear
  // right.
  for (const Corner& c :
       {Corner{"WheelFL", -halfTrack, axleZ, true}, Corner{"WheelFR", halfTrack, axleZ, true},
        Corner{"WheelRL", -halfTrack, -axleZ, false}, Corner{"WheelRR", halfTrack, -axleZ, false}}) {
    WheelSetup w;
    w.position = glm::vec3(c.x, axleY, c.z);
    w.radius = radius;
    w.suspensionRest = suspensionRest;
    w.steered = c.front;
    w.driven = !c.front;
    w.handBraked = !c.front;
    // The visual starts at the suspension mount, which is higher than the wheel centre once the
    // suspension extends.
    w.visual = &Child(&root, c.name, w.position)->transform();
    vehicle.wheels.push_back(w);
  }
}

}  // namespace

engine::GameObject* MakeCar(const CarBuild& b) {
  GameObject* root = PlaceRoot(b.name, b.position, b.rotation, b.parent);
  // The default body gives 0.9, 0.35 and 2.1, which puts the centre of mass 0.28 below the middle
  // of the box.
  const glm::vec3 half = b.bodySize * 0.5f;
  auto* box = root->AddComponent<engine::BoxCollider>();
  box->SetSize(b.bodySize);
  auto* body = root->AddComponent<engine::Rigidbody>();
  body->SetMass(b.mass);
  // Low centre of mass: the box alone would put it mid-height and the car would roll in turns.
  body->SetCenterOfMass(glm::vec3(0, -half.y * 0.8f, 0));
  // Bullet's vehicle does not wake its chassis when engine force is set, so a car that fell asleep
  // while standing would not pull away.
  body->SetSleepingAllowed(false);

  // Filled in before the controller is added, so the record is complete by the time the controller
  // exists.
  auto* record = root->AddComponent<CarComponents>();
  // The centre lies half the box's width outside the left flank, so the trigger starts flush with
  // the body: x from -0.9 to -1.9 by default.
  record->handleTrigger =
      AddHandleTrigger(root, glm::vec3(-half.x - 0.5f, 0, 0.3f), glm::vec3(1.0f, 1.8f, 1.2f));
  record->sitPoint = &Child(root, "SitPoint", glm::vec3(-0.4f, -0.1f, -0.1f))->transform();
  record->door = &Child(root, "Door", glm::vec3(-half.x, 0, 0.9f))->transform();
  GameObject* fire = Child(root, "Fire", glm::vec3(0, half.y, half.z - 0.6f));
  GameObject* smoke = Child(root, "Smoke", glm::vec3(0, half.y, half.z - 0.6f));
  // Both effects sit on top of the body near its front and stay inactive until something switches
  // them on.
  fire->SetActive(false);
  smoke->SetActive(false);
  record->fire = fire;
  record->smoke = smoke;
  record->camera.cameraViews = {&Child(root, "ViewBonnet", glm::vec3(0, half.y + 0.3f, 0.6f))->transform(),
                                &Child(root, "ViewBumper", glm::vec3(0, 0, half.z + 0.1f))->transform()};
  record->camera.distance = 6;
  record->camera.height = 2.2f;
  record->camera.angle = 12;

  root->AddComponent<VehicleHits>();
  auto* car = root->AddComponent<CarController>(b.settings, b.gearbox);
  // Mounts lie inside the body's outline: by default 0.75 to each side, 0.21 below the middle and
  // 1.35 to front and rear. With 0.3 of suspension and a 0.35 radius, a fully hanging tyre reaches
  // 0.86 below the middle.
  const float axleY = -half.y * 0.6f;
  const float axleX = half.x - 0.15f;
  const float axleZ = half.z - 0.75f;
  AddWheels(*root, *car, axleX, axleY, axleZ, b.wheelRadius, 0.3f);

  // A clip in the description wins; an empty pointer falls back to a synthesised one, so a default
  // build still gets its door sounds.
  car->openDoorSound =
      AddSound(root, "OpenDoorSound",
               b.openDoorClip ? b.openDoorClip : engine::AudioSynth::FromRecipe("door", "OpenDoor"));
  car->closeDoorSound = AddSound(
      root, "CloseDoorSound",
      b.closeDoorClip ? b.closeDoorClip : engine::AudioSynth::NoiseBurst("CloseDoor", 0.25f, 0.05f, 0.15f));
  return root;
}

GameObject* MakeBike(const BikeBuild& b) {
  GameObject* root = PlaceRoot(b.name, b.position, b.rotation, b.parent);
  const glm::vec3 half = b.bodySize * 0.5f;
  root->AddComponent<engine::BoxCollider>()->SetSize(b.bodySize);
  auto* body = root->AddComponent<engine::Rigidbody>();
  body->SetMass(b.mass);
  // The default body is 0.8 high, so this lies 0.24 below its middle.
  body->SetCenterOfMass(glm::vec3(0, -half.y * 0.6f, 0));
  body->SetSleepingAllowed(false);

  auto* record = root->AddComponent<BikeComponents>();
  // Narrower than the car's trigger at the same offset, so it leaves a 0.1 gap to the body: x from
  // -0.35 to -1.15 by default.
  record->handleTrigger =
      AddHandleTrigger(root, glm::vec3(-half.x - 0.5f, 0, 0), glm::vec3(0.8f, 1.8f, 1.2f));
  record->sitPoint = &Child(root, "SitPoint", glm::vec3(0, half.y, -0.2f))->transform();
  record->camera.cameraViews = {
      &Child(root, "ViewHandlebar", glm::vec3(0, half.y + 0.6f, 0.3f))->transform()};
  record->camera.distance = 4.5f;
  record->camera.height = 1.8f;
  record->camera.angle = 10;

  root->AddComponent<VehicleHits>();
  auto* bike = root->AddComponent<BikeController>(b.settings, b.gearbox);
  // The default mounts lie 0.2 below the middle and 0.7 to front and rear, with 0.24 between the
  // two wheels of a pair.
  const float axleY = -half.y * 0.5f;
  const float axleZ = half.z - 0.3f;
  AddWheels(*root, *bike, b.pairHalfWidth, axleY, axleZ, b.wheelRadius, 0.25f);
  // Each pair stands in for one tyre: half the grip each, little roll from the contact forces.
  bike->suspension.rollInfluence = 0.05f;
  return root;
}

}  // namespace kit
