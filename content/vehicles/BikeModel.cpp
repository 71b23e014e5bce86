#include "content/vehicles/BikeModel.h"

#include <cmath>
#include <utility>

#include <glm/gtc/quaternion.hpp>

#include "content/vehicles/VehicleMaterials.h"
#include "content/vehicles/VehicleMeshes.h"
#include "content/vehicles/VehicleParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "kit/vehicles/BikeComponents.h"

namespace content::vehicles {

namespace {

using engine::GameObject;
using engine::Mesh;

}  // namespace

void BikeHandlebar::LateUpdate() {
  const engine::Transform* wheel = frontWheel.get();
  if (!wheel) return;
  // The wheel also rolls about its axle; the axle's heading alone is the steering.
  const glm::vec3 axle = wheel->localRotation() * glm::vec3(1, 0, 0);
  angle_ = glm::degrees(std::atan2(-axle.z, axle.x));
  transform().SetLocalRotation(glm::angleAxis(glm::radians(angle_), glm::vec3(0, 1, 0)));
}

GameObject* MakeBikeModel(uint32_t seed, const kit::BikeBuild& build) {
  GameObject* root = kit::MakeBike(build);
  const MaterialPtr paint = PaintMaterial(PaintForSeed(seed));
  const glm::vec3 half = build.bodySize * 0.5f;
  const float axleZ = half.z - 0.3f;
  // Where the kit's springs hold the wheels under the bike's weight.
  const float wheelY = -half.y * 0.5f - 0.18f;
  const float r = build.wheelRadius;

  MeshBuilder frame;
  ShellShape tank{{0.36f, 0.3f, 0.72f}, 0.14f, {0.8f, 0.8f}, 0, 0.06f, 0, 6};
  frame.Add(*ShellMesh(tank), Place({0, 0.05f, 0.2f}));
  ShellShape tail{{0.26f, 0.16f, 0.6f}, 0.07f, {0.8f, 0.9f}, 0, 0, 0.05f, 4};
  frame.Add(*ShellMesh(tail), Place({0, 0.02f, -0.62f}, {-8, 0, 0}));
  // Front mudguard over the wheel is on the fork; this one hugs the rear tyre.
  frame.Add(*Mesh::Box({0.16f, 0.04f, 0.5f}), Place({0, wheelY + r + 0.08f, -axleZ + 0.05f}, {-15, 0, 0}));
  Part(root, "Frame", frame.Build("BikeFrame"), {paint});

  MeshBuilder metal;
  metal.Add(*Mesh::Box({0.3f, 0.32f, 0.5f}), Place({0, -0.22f, 0.05f}), 1);  // engine block
  for (float side : {-1.0f, 1.0f}) {
    // Swing arm from the engine to the rear axle.
    const glm::vec3 from(side * 0.1f, -0.2f, -0.15f);
    const glm::vec3 to(side * 0.1f, wheelY, -axleZ);
    const glm::vec3 mid = (from + to) * 0.5f;
    const float len = glm::length(to - from);
    const float pitch = glm::degrees(std::atan2(from.y - to.y, from.z - to.z));
    metal.Add(*Mesh::Box({0.05f, 0.07f, len}), Place(mid, {pitch, 0, 0}));
  }
  // Down tube from the steering head to the engine, so the fork visibly holds the bike.
  metal.Add(*Mesh::Box({0.07f, 0.07f, 0.62f}), Place({0, 0.02f, 0.48f}, {-52, 0, 0}));
  // Exhaust low along the right, rising to the tail, clear of the rear tyre.
  metal.Add(*Mesh::Cylinder(0.055f, 0.85f, 10), Place({0.2f, -0.46f, -0.4f}, {78, 0, 0}));
  Part(root, "Engine", metal.Build("BikeEngine"), {MetalMaterial(), TrimMaterial()});

  Part(root, "Seat", ShellMesh({{0.3f, 0.1f, 0.66f}, 0.04f, {0.9f, 0.95f}, 0, 0, 0, 3}), {SeatMaterial()},
       {0, 0.14f, -0.36f});
  // Towards the front of the seat, where a rider's hips sit with the grips within arm's reach.
  GameObject* seat = GameObject::Create("RiderSeat", &root->transform());
  seat->transform().SetLocalPosition({0, 0.19f, -0.2f});
  // Foot pegs: under the rider's hips, where the ankles go with the soles on the pegs.
  for (auto [name, side] : {std::pair{"LeftPeg", -1.0f}, std::pair{"RightPeg", 1.0f}}) {
    GameObject* peg = GameObject::Create(name, &root->transform());
    peg->transform().SetLocalPosition({side * 0.2f, -0.26f, -0.2f});
  }
  MeshBuilder pegs;
  for (float side : {-1.0f, 1.0f})
    pegs.Add(*Mesh::Box({0.1f, 0.03f, 0.05f}), Place({side * 0.22f, -0.35f, -0.16f}));
  Part(root, "FootPegs", pegs.Build("BikePegs"), {TrimMaterial()});

  // The fork turns about a vertical line through the front axle, as the kit's wheels steer.
  GameObject* fork = GameObject::Create("Fork", &root->transform());
  fork->transform().SetLocalPosition({0, 0.35f, axleZ});
  MeshBuilder legs;
  const float legLength = 0.35f - wheelY;
  for (float side : {-1.0f, 1.0f}) {
    legs.Add(*Mesh::Cylinder(0.035f, legLength, 8), Place({side * 0.09f, -legLength * 0.5f, 0}));
  }
  legs.Add(*Mesh::Box({0.14f, 0.04f, 0.42f}), Place({0, wheelY - 0.35f + r + 0.07f, 0.02f}, {8, 0, 0}));
  Part(fork, "ForkLegs", legs.Build("BikeFork"), {MetalMaterial()});
  MeshBuilder bar;
  bar.Add(*Mesh::Cylinder(0.025f, 0.72f, 8), Place({}, {0, 0, 90}));
  for (float side : {-1.0f, 1.0f})
    bar.Add(*Mesh::Cylinder(0.035f, 0.14f, 8), Place({side * 0.3f, 0, 0}, {0, 0, 90}), 1);
  GameObject* handlebar =
      Part(fork, "Handlebar", bar.Build("Handlebar"), {MetalMaterial(), TrimMaterial()}, {0, 0.16f, -0.16f});
  // Where a rider's wrists go so the hands close round the grips: a little behind and above each
  // grip, turned so the hand reaches forward and down over it. They steer with the bar.
  for (auto [name, side] : {std::pair{"LeftHandle", -1.0f}, std::pair{"RightHandle", 1.0f}}) {
    GameObject* handle = GameObject::Create(name, &handlebar->transform());
    handle->transform().SetLocalPosition({side * 0.29f, 0.03f, -0.04f});
    handle->transform().SetLocalEulerAngles({-70, 0, 0});
  }
  Part(fork, "BikeHeadlamp", Mesh::Cylinder(0.09f, 0.08f, 12), {HeadlightMaterial()}, {0, 0.0f, 0.1f})
      ->transform()
      .SetLocalEulerAngles({90, 0, 0});
  auto* steer = fork->AddComponent<BikeHandlebar>();
  steer->frontWheel = root->transform().Find("WheelFL");

  // The chase view looks down a little more than the kit's, so the rider rides above the
  // dashboard's dial in the middle of the screen's lower edge rather than behind it.
  if (auto* record = root->GetComponent<kit::BikeComponents>()) record->camera.angle = 20;

  const MeshPtr wheel = WheelMesh(r, 0.14f);
  for (const char* pair : {"WheelFL", "WheelRL"}) {
    engine::Transform* w = root->transform().Find(pair);
    if (!w) continue;
    // Drawn midway between the pair, which stands in for the one tyre.
    Part(&w->gameObject(), "WheelModel", wheel, {TyreMaterial(), RimMaterial()}, {build.pairHalfWidth, 0, 0});
  }
  return root;
}

}  // namespace content::vehicles
