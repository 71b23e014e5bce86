/*
 * Builds the open country over a city layout: a wide ground, dirt boxes for the road segments and
 * junctions, then trees, rocks, a herd and often a grass bed for each block. Materials and meshes
 * are made once and passed to small functions that assemble each tree or animal from scaled parts.
 * BuildSafari writes the root, ground and grass into the LevelWorld it is given. Positions come
 * from one random stream seeded by the layout. Tracks and wildlife are combined into static
 * batches at the end, so nothing meant to move belongs under those two parents.
 */
#include "content/levels/SafariWorld.h"

#include <memory>
#include <string>
#include <vector>

#include "content/levels/LevelWorld.h"
#include "engine/core/GameObject.h"
#include "engine/core/RandomStream.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/GrassRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/StaticBatch.h"

namespace content::levels {

namespace {

using engine::GameObject;
using engine::Material;
using engine::Mesh;
using MaterialPtr = std::shared_ptr<Material>;
using MeshPtr = std::shared_ptr<Mesh>;

// One instance of each material is shared by every part that uses it, which is what lets the final
// batching group parts by material. Both ground materials are made whatever the style, and
// BuildSafari picks one.
struct SafariLook {
  MaterialPtr savanna, savannaSnow, dirt, bark, canopy, rock, zebra, stripe, elephant, giraffe, patch, grass;
};

// Only snow changes the colours, with paler dirt, canopy and grass; every other style gets the
// same set, so night looks like day as far as these materials go.
SafariLook LookOf(city::CityStyle style) {
  const bool snow = style == city::CityStyle::Snow;
  SafariLook l;
  l.savanna = Material::CreateLit({0.62f, 0.58f, 0.30f, 1}, "Savanna");
  l.savannaSnow = Material::CreateLit({0.86f, 0.88f, 0.92f, 1}, "SavannaSnow");
  l.dirt = Material::CreateLit(snow ? glm::vec4{0.62f, 0.56f, 0.50f, 1} : glm::vec4{0.56f, 0.40f, 0.24f, 1},
                               "DirtTrack");
  l.bark = Material::CreateLit({0.33f, 0.24f, 0.16f, 1}, "AcaciaBark");
  l.canopy = Material::CreateLit(snow ? glm::vec4{0.78f, 0.82f, 0.80f, 1} : glm::vec4{0.30f, 0.45f, 0.17f, 1},
                                 "AcaciaCanopy");
  l.rock = Material::CreateLit({0.52f, 0.48f, 0.44f, 1}, "Rock");
  l.zebra = Material::CreateLit({0.93f, 0.93f, 0.90f, 1}, "Zebra");
  l.stripe = Material::CreateLit({0.08f, 0.08f, 0.08f, 1}, "ZebraStripe");
  l.elephant = Material::CreateLit({0.45f, 0.44f, 0.45f, 1}, "Elephant");
  l.giraffe = Material::CreateLit({0.86f, 0.66f, 0.30f, 1}, "Giraffe");
  l.patch = Material::CreateLit({0.45f, 0.28f, 0.12f, 1}, "GiraffePatch");
  l.grass = Material::CreateLit(snow ? glm::vec4{0.80f, 0.84f, 0.86f, 1} : glm::vec4{0.70f, 0.64f, 0.28f, 1},
                                "SavannaGrass");
  return l;
}

// The meshes are one unit across, so the scale given to Part reads directly as a size: the ball of
// radius 0.5 scaled by 5 is 5 wide.
struct SafariMeshes {
  MeshPtr unitBox = Mesh::Box();
  MeshPtr trunk = Mesh::Cylinder(0.5f, 1.0f, 8);
  MeshPtr ball = Mesh::Sphere(0.5f, 12);
};

// The position is the centre of the part in its parent's space, so turning the parent turns the
// whole animal with it.
GameObject* Part(const std::string& name, engine::Transform* parent, const MeshPtr& mesh,
                 const MaterialPtr& mat, glm::vec3 at, glm::vec3 scale) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().SetLocalPosition(at);
  go->transform().SetLocalScale(scale);
  go->AddComponent<engine::MeshRenderer>(mesh, mat);
  return go;
}

// Makes an empty parent standing on the ground at y = 0. The second component of the 2D point is
// the world's z.
GameObject* Placed(const std::string& name, engine::Transform* parent, glm::vec2 at, float yaw) {
  GameObject* go = GameObject::Create(name, parent);
  go->transform().SetPosition({at.x, 0, at.y});
  go->transform().SetEulerAngles({0, yaw, 0});
  return go;
}

// Every size and height is multiplied by s, so the tree keeps its proportions. At s = 1 the trunk
// stands from 0 to 3.2 and the crown spans 3.0 to 4.0, so the two overlap and no gap shows.
void Acacia(engine::Transform* parent, const SafariMeshes& m, const SafariLook& l, glm::vec2 at, float s) {
  GameObject* tree = Placed("Acacia", parent, at, 0);
  Part("Trunk", &tree->transform(), m.trunk, l.bark, {0, 1.6f * s, 0}, {0.35f * s, 3.2f * s, 0.35f * s});
  // The flat umbrella crown the savanna is known for.
  Part("Crown", &tree->transform(), m.ball, l.canopy, {0, 3.5f * s, 0}, {5.0f * s, 1.0f * s, 5.0f * s});
}

void Zebra(engine::Transform* parent, const SafariMeshes& m, const SafariLook& l, glm::vec2 at, float yaw) {
  engine::Transform* z = &Placed("Zebra", parent, at, yaw)->transform();
  Part("Body", z, m.unitBox, l.zebra, {0, 1.15f, 0}, {0.6f, 0.6f, 1.5f});
  // The stripes sit at z = -0.45, 0 and 0.45. They are 0.62 across against the body's 0.6, so they
  // stand out 0.01 on each side instead of sharing its faces.
  for (int i = 0; i < 3; ++i)
    Part("Stripe", z, m.unitBox, l.stripe, {0, 1.15f, -0.45f + 0.45f * static_cast<float>(i)},
         {0.62f, 0.62f, 0.12f});
  Part("Neck", z, m.unitBox, l.zebra, {0, 1.6f, 0.75f}, {0.3f, 0.8f, 0.3f});
  Part("Head", z, m.unitBox, l.stripe, {0, 1.95f, 1.0f}, {0.25f, 0.25f, 0.5f});
  for (float x : {-0.2f, 0.2f})
    for (float zz : {-0.55f, 0.55f})
      Part("Leg", z, m.unitBox, l.zebra, {x, 0.42f, zz}, {0.12f, 0.85f, 0.12f});
}

// The tree trunk's cylinder serves for the legs and the trunk too. The front is +Z: the trunk
// hangs there from 2.3 down to 0.7, and the legs rise from the ground to 1.2.
void Elephant(engine::Transform* parent, const SafariMeshes& m, const SafariLook& l, glm::vec2 at,
              float yaw) {
  engine::Transform* e = &Placed("Elephant", parent, at, yaw)->transform();
  Part("Body", e, m.ball, l.elephant, {0, 2.0f, 0}, {2.2f, 2.0f, 3.0f});
  Part("Head", e, m.ball, l.elephant, {0, 2.5f, 1.7f}, {1.3f, 1.3f, 1.2f});
  Part("Trunk", e, m.trunk, l.elephant, {0, 1.5f, 2.2f}, {0.3f, 1.6f, 0.3f});
  for (float x : {-0.8f, 0.8f}) Part("Ear", e, m.unitBox, l.elephant, {x, 2.6f, 1.4f}, {0.15f, 1.0f, 0.8f});
  for (float x : {-0.6f, 0.6f})
    for (float z : {-0.8f, 0.8f}) Part("Leg", e, m.trunk, l.elephant, {x, 0.6f, z}, {0.55f, 1.2f, 0.55f});
}

void Giraffe(engine::Transform* parent, const SafariMeshes& m, const SafariLook& l, glm::vec2 at, float yaw) {
  engine::Transform* g = &Placed("Giraffe", parent, at, yaw)->transform();
  Part("Body", g, m.unitBox, l.giraffe, {0, 2.1f, 0}, {0.8f, 0.8f, 1.6f});
  // Slightly wider than the body, 0.82 against 0.8, but lower than it, so the patch shows on the
  // two flanks and not on the back.
  Part("Patch", g, m.unitBox, l.patch, {0, 2.12f, 0.2f}, {0.82f, 0.4f, 0.4f});
  Part("Neck", g, m.unitBox, l.giraffe, {0, 3.3f, 0.8f}, {0.3f, 2.2f, 0.3f});
  Part("Head", g, m.unitBox, l.giraffe, {0, 4.4f, 1.05f}, {0.3f, 0.3f, 0.6f});
  for (float x : {-0.25f, 0.25f})
    for (float z : {-0.6f, 0.6f}) Part("Leg", g, m.unitBox, l.giraffe, {x, 0.85f, z}, {0.14f, 1.7f, 0.14f});
}

}  // namespace

void BuildSafari(LevelWorld& world, const city::CityLayout& layout, city::CityStyle style) {
  const SafariLook look = LookOf(style);
  const SafariMeshes meshes;
  GameObject* root = GameObject::Create("Safari");
  world.root = root;
  engine::Transform* r = &root->transform();

  // Grassland well past the tracks, so the horizon is country, not the edge of the world.
  const glm::vec2 size = layout.bounds.size() + glm::vec2(160.0f);
  // The ground is centred on the layout, so the 160 added to its size gives 80 more on each side.
  const glm::vec2 mid = layout.bounds.centre();
  GameObject* ground = GameObject::Create("Ground", r);
  // A box one unit thick centred at -0.5 has its top at exactly 0, the height at which animals and
  // trees are placed.
  ground->transform().SetPosition({mid.x, -0.5f, mid.y});
  ground->transform().SetLocalScale({size.x, 1.0f, size.y});
  world.ground = ground->AddComponent<engine::MeshRenderer>(
      meshes.unitBox, style == city::CityStyle::Snow ? look.savannaSnow : look.savanna);
  // This is the collider a car drives on. Tracks, trees, rocks and animals are given renderers
  // only, so they do not stop or lift a car.
  ground->AddComponent<engine::BoxCollider>();

  GameObject* tracks = GameObject::Create("Tracks", r);
  const float w = layout.roadWidth;
  for (const city::RoadSegment& s : layout.segments) {
    const glm::vec2 c = s.area.centre(), sz = s.area.size();
    Part("Track", &tracks->transform(), meshes.unitBox, look.dirt, {c.x, 0.01f, c.y}, {sz.x, 0.02f, sz.y});
  }
  // Crossings are centred 0.002 higher than the tracks, with tops at 0.022 against 0.02, so the
  // overlapping faces do not flicker.
  for (const city::Junction& j : layout.junctions)
    Part("Crossing", &tracks->transform(), meshes.unitBox, look.dirt, {j.centre.x, 0.012f, j.centre.y},
         {w, 0.02f, w});

  // The fields between the tracks: a tree or two, rocks and one small herd each.
  engine::RandomStream rng(layout.params.seed);
  // Everything below draws from the one stream, so adding or removing a draw shifts all that
  // follows it. The style takes no part in the draws, so changing it leaves the placement alone.
  GameObject* wild = GameObject::Create("Wildlife", r);
  engine::Transform* wt = &wild->transform();
  int field = 0;
  for (const city::Block& b : layout.blocks) {
    const city::Rect inner = b.area.Shrunk(6.0f);
    auto spot = [&] {
      return glm::vec2{rng.Range(inner.min.x, inner.max.x), rng.Range(inner.min.y, inner.max.y)};
    };
    for (int t = 0; t < 2; ++t) Acacia(wt, meshes, look, spot(), rng.Range(0.8f, 1.3f));
    for (int k = 0; k < 3; ++k) {
      const float s = rng.Range(0.6f, 1.6f);
      const glm::vec2 p = spot();
      // The centre lies at 0.2 * s while the half height is 0.5 * s, so each rock is partly
      // buried: at s = 1 it reaches from -0.3 to 0.7.
      Part("Rock", wt, meshes.ball, look.rock, {p.x, 0.2f * s, p.y}, {s * 1.4f, s, s});
    }
    const glm::vec2 herd = spot();
    // The kinds take turns by block: field 0 has zebras, 1 elephants, 2 giraffes, and 3 zebras
    // again.
    const int kind = field % 3;
    // Each pass draws its position and yaw before the kind is looked at. A herd of two elephants
    // therefore uses the same nine numbers as one of three zebras, and later fields do not depend
    // on the kind.
    for (int a = 0; a < 3; ++a) {
      const glm::vec2 at = herd + glm::vec2{rng.Range(-5.0f, 5.0f), rng.Range(-5.0f, 5.0f)};
      const float yaw = rng.Range(0.0f, 360.0f);
      if (kind == 0) Zebra(wt, meshes, look, at, yaw);
      if (kind == 1 && a < 2) Elephant(wt, meshes, look, at, yaw);
      if (kind == 2) Giraffe(wt, meshes, look, at, yaw);
    }
    // Blocks 12 or less across in x get no bed, but field still advances, so herd kinds and grass
    // seeds follow the block's place in the list.
    if (b.inner.size().x > 12) {
      GameObject* bed = GameObject::Create("GrassBed", wt);
      bed->transform().SetPosition({b.inner.centre().x, 0, b.inner.centre().y});
      engine::GrassSettings gs;
      gs.area = b.inner.size() * 0.9f;
      gs.count = 900;
      gs.seed = static_cast<uint32_t>(field + 1);
      auto* grass = bed->AddComponent<engine::GrassRenderer>(gs);
      grass->SetSharedMaterial(look.grass);
      world.grass.push_back(grass);
    }
    ++field;
  }
  // Nothing out there moves: one batch per patch of ground and material.
  std::vector<engine::MeshRenderer*> scenery;
  // The ground is left out of the batch and keeps its own renderer, because world.ground points at
  // it for later repainting.
  for (GameObject* part : {tracks, wild}) {
    for (engine::MeshRenderer* m : part->GetComponentsInChildren<engine::MeshRenderer>())
      scenery.push_back(m);
  }
  engine::CombineStatic(scenery, r, 64.0f);
}

}  // namespace content::levels
