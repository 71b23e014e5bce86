/*
 * Dresses the kit's helicopter with generated meshes and keeps its tail rotor turning in step with
 * the main one. The kit object comes first, because its body size sets the skid height and its
 * "MainRotor" child, if found, carries the blades. Pieces sharing a material are merged in a
 * MeshBuilder before becoming a part, and sub-mesh numbers follow the order of that part's
 * material list.
 */
#include "content/vehicles/HelicopterModel.h"

#include "content/vehicles/VehicleMaterials.h"
#include "content/vehicles/VehicleMeshes.h"
#include "content/vehicles/VehicleParts.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/core/Transform.h"
#include "engine/render/MeshRenderer.h"
#include "kit/flight/HelicopterRotor.h"

namespace content::vehicles {

namespace {

using engine::GameObject;
using engine::Mesh;

}  // namespace

// Reads the main rotor's speed anew each frame, so the tail speeds up and slows with it. At ratio
// 4, a speed of 300 over a 0.02 s frame turns it by 300 x 4 x 0.02 = 24.
void TailRotorSpin::Update() {
  const kit::HelicopterRotor* main = mainRotor.get();
  if (!main || main->rotorSpeed == 0) return;
  transform().Rotate(glm::vec3(main->rotorSpeed * ratio * engine::Time::deltaTime(), 0, 0));
}

GameObject* MakeHelicopterModel(uint32_t seed, const kit::HelicopterBuild& build) {
  GameObject* root = kit::MakeHelicopter(build);
  const MaterialPtr paint = PaintMaterial(PaintForSeed(seed));
  const float floor = -build.bodySize.y * 0.5f;  // the collider rests on this

  MeshBuilder hull;
  hull.Add(*ShellMesh({{2.0f, 1.5f, 3.8f}, 0.62f, {0.82f, 0.78f}, -0.1f, 0.2f, 0.1f, 10}),
           Place({0, -0.05f, 0.5f}));
  hull.Add(*ShellMesh({{0.5f, 0.5f, 4.4f}, 0.22f, {0.6f, 1.0f}, 0, 0, 0, 4}), Place({0, 0.3f, -3.1f}));
  hull.Add(*ShellMesh({{1.1f, 0.5f, 1.8f}, 0.2f, {0.8f, 0.8f}, 0, 0.1f, 0.1f, 4}), Place({0, 0.82f, -0.3f}));
  hull.Add(*ShellMesh({{0.1f, 1.2f, 0.8f}, 0.05f, {1.0f, 0.7f}, -0.35f, 0, 0, 2}), Place({0, 0.85f, -5.0f}));
  hull.Add(*ShellMesh({{1.4f, 0.08f, 0.4f}, 0.04f, {1, 1}, 0, 0, 0, 2}), Place({0, 0.3f, -4.3f}));
  Part(root, "Fuselage", hull.Build("HelicopterHull"), {paint});
  Part(root, "Canopy", ShellMesh({{1.86f, 1.0f, 1.7f}, 0.48f, {0.8f, 0.55f}, -0.25f, 0.25f, 0, 8}),
       {GlassMaterial()}, {0, 0.12f, 1.75f});

  MeshBuilder skids;
  for (float side : {-1.0f, 1.0f}) {
    // The tube's centre is one radius (0.06) above the floor, so its underside just touches the
    // level the collider rests on.
    skids.Add(*Mesh::Cylinder(0.06f, 3.4f, 10), Place({side * 0.95f, floor + 0.06f, 0.35f}, {90, 0, 0}));
    for (float z : {1.2f, -0.6f}) {
      // The 28 degree tilt leans each strut's top inwards. Its foot lands at 0.8 + 0.31 x sin 28 =
      // 0.95, right over the skid tube.
      skids.Add(*Mesh::Cylinder(0.045f, 0.62f, 8), Place({side * 0.8f, floor + 0.32f, z}, {0, 0, side * 28}));
    }
  }
  Part(root, "Skids", skids.Build("Skids"), {MetalMaterial()});
  Part(root, "TailBeacon", Mesh::Box({0.14f, 0.1f, 0.14f}), {LampMaterial({1.0f, 0.15f, 0.1f, 1}, "Beacon")},
       {0, 1.5f, -5.25f});

  engine::Transform* mainRotor = root->transform().Find("MainRotor");
  if (mainRotor) {
    MeshBuilder blades;
    blades.Add(*Mesh::Cylinder(0.2f, 0.3f, 12), Place({}), 1);
    blades.Add(*Mesh::Cylinder(0.07f, 0.5f, 8), Place({0, -0.3f, 0}), 1);
    for (float angle : {0.0f, 90.0f, 180.0f, 270.0f}) {
      // The right-hand matrix acts first: the blade is pitched 4 degrees and moved out to span z
      // 0.15 to 4.95, its root inside the 0.2 hub, and only then swung round to its angle.
      blades.Add(*Mesh::Box({0.32f, 0.04f, 4.8f}),
                 Place({}, {0, angle, 0}) * Place({0, 0.05f, 2.55f}, {0, 0, 4}));
    }
    Part(&mainRotor->gameObject(), "Blades", blades.Build("MainRotorBlades"),
         {TrimMaterial(), MetalMaterial()});
  }

  GameObject* tail = GameObject::Create("TailRotor", &root->transform());
  tail->transform().SetLocalPosition({0.14f, 0.95f, -5.05f});
  MeshBuilder tailBlades;
  tailBlades.Add(*Mesh::Cylinder(0.08f, 0.12f, 8), Place({}, {0, 0, 90}), 1);
  // Each box runs through the hub, so two of them make four blades.
  for (float angle : {0.0f, 90.0f})
    tailBlades.Add(*Mesh::Box({0.03f, 1.3f, 0.14f}), Place({0.04f, 0, 0}, {angle, 0, 0}));
  Part(tail, "Blades", tailBlades.Build("TailRotorBlades"), {TrimMaterial(), MetalMaterial()});
  auto* spin = tail->AddComponent<TailRotorSpin>();
  if (mainRotor) spin->mainRotor = mainRotor->gameObject().GetComponent<kit::HelicopterRotor>();
  return root;
}

}  // namespace content::vehicles
