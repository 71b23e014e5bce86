/*
 * Builds a self-contained 3D set for a selection panel: a camera, three lights, a floor, a
 * backdrop and a turntable the player can drag round. BuildStage places the root in world space
 * and hangs everything else under it, with Solid and AddLight making the individual pieces. The
 * caller parents its model to the returned turntable and puts it at spawnPosition.
 */
#include "content/selection/SelectionStage.h"

#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/Camera.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "game/selection/RotateByDrag.h"

namespace content::selection {

namespace {

// The cylinders passed in have radius 0.5 and height 1, so scale x and z read as the diameter and
// y as the thickness. Glow adds emission at 0.9 of the colour, without its alpha.
engine::GameObject* Solid(engine::Transform* parent, const char* name,
                          const std::shared_ptr<engine::Mesh>& mesh, const glm::vec4& color,
                          const glm::vec3& at, const glm::vec3& scale, bool glow = false) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform().SetLocalPosition(at);
  go->transform().SetLocalScale(scale);
  auto material = engine::Material::CreateLit(color, name);
  if (glow) material->SetEmission(glm::vec3(color) * 0.9f);
  go->AddComponent<engine::MeshRenderer>(mesh, material);
  return go;
}

// A range of 0 means none was given and leaves the light's own value. The directional light relies
// on this, as only its angles matter, not its position or range.
void AddLight(engine::Transform* parent, const char* name, engine::LightType type, const glm::vec3& at,
              const glm::vec3& euler, const glm::vec4& color, float intensity, float range = 0) {
  engine::GameObject* go = engine::GameObject::Create(name, parent);
  go->transform().SetLocalPosition(at);
  go->transform().SetLocalEulerAngles(euler);
  auto* light = go->AddComponent<engine::Light>();
  light->SetType(type);
  light->SetColor(color);
  light->SetIntensity(intensity);
  if (range > 0) light->SetRange(range);
}

}  // namespace

Stage BuildStage(engine::Transform* parent, const StageLook& look) {
  Stage stage;
  stage.root = engine::GameObject::Create("Stage", parent);
  engine::Transform* root = &stage.root->transform();
  root->SetPosition(look.origin);

  engine::GameObject* eye = engine::GameObject::Create("StageCamera", root);
  auto* camera = eye->AddComponent<engine::Camera>();
  camera->SetFieldOfView(look.fieldOfView);
  camera->SetClipPlanes(0.2f, 120);
  camera->SetDepth(kStageCameraDepth);
  camera->SetClearFlags(engine::CameraClearFlags::SolidColor);
  camera->SetBackgroundColor(look.background);
  // The position must be set before LookAt, which works out the rotation from where the camera
  // stands. Both points are relative to the origin, so it is added to each.
  eye->transform().SetPosition(look.origin + look.cameraFrom);
  eye->transform().LookAt(look.origin + look.cameraAt);

  AddLight(root, "KeyLight", engine::LightType::Directional, {0, 10, 0}, {50, -35, 0}, {1.0f, 0.96f, 0.9f, 1},
           1.1f);
  AddLight(root, "RimLight", engine::LightType::Point, {-3, 3.5f, -4}, {0, 0, 0}, {0.45f, 0.7f, 1.0f, 1},
           2.5f, 14);
  AddLight(root, "FillLight", engine::LightType::Point, {4, 2.5f, 5}, {0, 0, 0}, {1.0f, 0.75f, 0.55f, 1},
           1.4f, 14);

  // The sizes of floor, backdrop, ring and disc all follow the radius: at 3.2 the floor is 44.8
  // across and the backdrop stands 9.6 behind the centre.
  const float r = look.turntableRadius;
  Solid(root, "StageFloor", engine::Mesh::Cylinder(0.5f, 1.0f, 48), look.floor, {0, -0.06f, 0},
        {r * 14.0f, 0.1f, r * 14.0f});
  Solid(root, "StageBackdrop", engine::Mesh::Box(), look.floor * 0.8f, {0, 6, -r * 3.0f}, {r * 30, 14, 0.2f});
  // Slightly wider than the disc, 2.08 against 2.0 times the radius, so a glowing rim shows around
  // it. The ring reaches up to 0.08 and the disc starts at 0.07, so there is no gap between them.
  Solid(root, "TurntableRing", engine::Mesh::Cylinder(0.5f, 1.0f, 48), look.ring, {0, 0.02f, 0},
        {r * 2.08f, 0.12f, r * 2.08f}, true);
  // The disc is a child, so the turntable keeps scale 1 for what stands on it.
  engine::GameObject* table = engine::GameObject::Create("Turntable", root);
  table->transform().SetLocalPosition({0, 0.16f, 0});
  Solid(&table->transform(), "TurntableDisc", engine::Mesh::Cylinder(0.5f, 1.0f, 48),
        {0.24f, 0.26f, 0.36f, 1}, {0, -0.04f, 0}, {r * 2.0f, 0.1f, r * 2.0f});
  // The component sits on the turntable itself, not on the disc, so everything parented to the
  // table turns together.
  table->AddComponent<game::RotateByDrag>();
  stage.turntable = &table->transform();
  // Repeats the turntable's local height of 0.16 in world space; change both together or models
  // will float or sink.
  stage.spawnPosition = look.origin + glm::vec3(0, 0.16f, 0);
  return stage;
}

}  // namespace content::selection
