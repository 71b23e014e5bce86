/*
 * Dresses the shop nearest the player's start with doors, a lift, decoration, crates and barrels.
 * PlaceWorldProps finds the city map, picks the shop, gathers materials from the city's palette
 * and creates one room node that the props hang from. The helpers work in that node's space, with
 * +Z towards the street, so one layout serves shops facing any of the four directions. The broken
 * pieces are registered as resources before the first crate or barrel is made, because those load
 * them while being built.
 */
#include "content/props/WorldProps.h"

#include <limits>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "content/city/CityBuilder.h"
#include "content/city/CityParts.h"
#include "content/props/PropAnimations.h"
#include "engine/core/GameObject.h"
#include "engine/core/Random.h"
#include "engine/core/Resources.h"
#include "engine/core/Transform.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Rigidbody.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "game/behaviours/LerpColor.h"
#include "game/behaviours/Rotator.h"
#include "game/props/AutoDisabler.h"
#include "game/props/BreakableObj.h"
#include "game/props/ChairDoors.h"
#include "game/props/LiftDoor.h"

namespace content {

namespace {

using city::MaterialPtr;
using city::MeshPtr;
using engine::GameObject;

// These paths link RegisterPieces with the Load in Breakable, so both sides must use the same
// constant.
constexpr const char* kCratePieces = "Props/CratePieces";
constexpr const char* kBarrelPieces = "Props/BarrelPieces";

struct PropLook {
  MeshPtr box = engine::Mesh::Box();
  MeshPtr cylinder = engine::Mesh::Cylinder(0.5f, 1.0f, 10);
  MaterialPtr wood, trim, barrel, metal, dark;
};

// Splinters and slats thrown up and out from where the prop stood; they settle and are cleared.
void RegisterPieces(const char* path, const MeshPtr& mesh, const MaterialPtr& a, const MaterialPtr& b) {
  // The builder copies the mesh and materials instead of holding references, since the PropLook
  // they come from is a local of PlaceWorldProps and the builder may run after it is gone.
  engine::Resources::Register(path, [mesh, a, b] {
    GameObject* root = GameObject::Create("Pieces");
    root->AddComponent<game::AutoDisabler>()->delayTime = 6;
    // Pieces 0, 3 and 6 take material b, the other four take a.
    for (int k = 0; k < 7; ++k) {
      const glm::vec3 size(engine::Random::Range(0.12f, 0.4f), engine::Random::Range(0.05f, 0.12f),
                           engine::Random::Range(0.1f, 0.3f));
      const glm::vec3 at(engine::Random::Range(-0.3f, 0.3f), engine::Random::Range(0.1f, 0.7f),
                         engine::Random::Range(-0.3f, 0.3f));
      GameObject* piece =
          city::Part("Piece", root, mesh, k % 3 == 0 ? b : a, at, size, engine::Random::Range(0.0f, 360.0f));
      piece->AddComponent<engine::BoxCollider>();
      auto* rb = piece->AddComponent<engine::Rigidbody>();
      rb->SetMass(2);
      // Speed follows the offset from the centre, so pieces fly apart: at x = 0.3 a piece moves
      // sideways at 2.4, and heights of 0.1 to 0.7 give upward speeds of 2.7 to 3.9.
      rb->SetVelocity(glm::vec3(at.x * 8, 2.5f + at.y * 2, at.z * 8));
      rb->SetAngularVelocity(engine::Random::insideUnitSphere() * 8.0f);
    }
    return root;
  });
}

// The pieces must be registered under this path before the call.
GameObject* Breakable(const char* name, GameObject* parent, glm::vec3 at, float yaw, const char* pieces) {
  GameObject* go = city::Node(name, parent, at, yaw);
  go->AddComponent<game::BreakableObj>()->BreakbleObj = engine::Resources::Load(pieces);
  return go;
}

// A slatted wooden crate, `s` metres a side, standing on `at`.
void Crate(GameObject* parent, glm::vec3 at, float s, float yaw, const PropLook& look) {
  GameObject* crate = Breakable("Crate", parent, at, yaw, kCratePieces);
  // The node's origin is at the base, so the collider and box are raised by half the side.
  city::AddBoxCollider(crate, {0, s * 0.5f, 0}, glm::vec3(s));
  // Slightly smaller than the crate so the trim stands proud: with s = 1 its faces lie at 0.48,
  // while bands and posts reach 0.5.
  city::Part("Box", crate, look.box, look.wood, {0, s * 0.5f, 0}, glm::vec3(s * 0.96f));
  for (const float y : {0.08f, 0.92f}) {
    city::Part("Band", crate, look.box, look.trim, {0, s * y, 0}, {s, s * 0.1f, s});
  }
  for (const float x : {-0.45f, 0.45f}) {
    city::Part("Post", crate, look.box, look.trim, {s * x, s * 0.5f, s * 0.45f}, {s * 0.1f, s, s * 0.1f});
    city::Part("Post", crate, look.box, look.trim, {s * x, s * 0.5f, -s * 0.45f}, {s * 0.1f, s, s * 0.1f});
  }
}

// An oil drum with two rings.
void Barrel(GameObject* parent, glm::vec3 at, const PropLook& look) {
  GameObject* drum = Breakable("Barrel", parent, at, 0, kBarrelPieces);
  city::AddBoxCollider(drum, {0, 0.45f, 0}, {0.6f, 0.9f, 0.6f});
  city::Part("Drum", drum, look.cylinder, look.barrel, {0, 0.45f, 0}, {0.6f, 0.9f, 0.6f});
  for (const float y : {0.22f, 0.68f}) {
    city::Part("Ring", drum, look.cylinder, look.metal, {0, y, 0}, {0.63f, 0.04f, 0.63f});
  }
}

// Saloon doors in the shop's doorway, at `z` along the room's axis, opening inwards.
void SwingDoors(GameObject* room, float z, float width, const PropLook& look) {
  GameObject* doors = city::Node("ChairDoors", room, {0, 0, z});
  auto* trigger = doors->AddComponent<engine::BoxCollider>();
  trigger->SetCenter({0, 1.2f, 0});
  // The 4 metre depth is centred on the doorway, so the trigger reaches 2 metres into the room and
  // 2 metres out to the street.
  trigger->SetSize({width, 2.4f, 4.0f});
  trigger->SetTrigger(true);
  // Each leaf stops 0.06 short of the middle: a doorway 2 wide gives leaves of 0.94 and a gap of
  // 0.12 between them.
  const float leaf = width * 0.5f - 0.06f;
  GameObject* left = city::Node("HingeL", doors, {-width * 0.5f, 0, 0});
  GameObject* right = city::Node("HingeR", doors, {width * 0.5f, 0, 0});
  // The hinge nodes sit at the edges of the doorway and the parts are offset towards its middle,
  // so turning a hinge swings its leaf about the edge rather than about the leaf's own centre.
  for (auto [hinge, side] : {std::pair{left, 1.0f}, std::pair{right, -1.0f}}) {
    city::Part("Leaf", hinge, look.box, look.wood, {side * leaf * 0.5f, 1.25f, 0}, {leaf, 1.3f, 0.06f});
    city::Part("Rail", hinge, look.box, look.trim, {side * leaf * 0.5f, 1.85f, 0}, {leaf, 0.1f, 0.08f});
    city::Part("Rail", hinge, look.box, look.trim, {side * leaf * 0.5f, 0.65f, 0}, {leaf, 0.1f, 0.08f});
  }
  // A positive turn about Y takes the left leaf from +X towards -Z, which is into the room; the
  // right leaf mirrors it.
  props::AnimateSwingDoors(*doors, left->transform(), right->transform(), 80);
  doors->AddComponent<game::ChairDoors>();
}

// A lift set into a side wall: steel frame, a lit car behind, one sliding panel.
void Lift(GameObject* room, glm::vec3 at, float yaw, const PropLook& look) {
  GameObject* lift = city::Node("LiftDoor", room, at, yaw);
  auto* trigger = lift->AddComponent<engine::BoxCollider>();
  // Covers 0.2 to 2.6 in front of the lift, on the room side only.
  trigger->SetCenter({0, 1.2f, 1.4f});
  trigger->SetSize({2.2f, 2.4f, 2.4f});
  trigger->SetTrigger(true);
  city::Part("Car", lift, look.box, look.dark, {0, 1.25f, 0.02f}, {1.3f, 2.5f, 0.02f});
  for (const float x : {-0.75f, 0.75f})
    city::Part("Frame", lift, look.box, look.metal, {x, 1.35f, 0.08f}, {0.16f, 2.7f, 0.14f});
  city::Part("Frame", lift, look.box, look.metal, {0, 2.75f, 0.08f}, {1.66f, 0.16f, 0.14f});
  city::Part("Button", lift, look.box, look.trim, {1.0f, 1.2f, 0.05f}, {0.12f, 0.2f, 0.05f});
  // The panel is its own node so that sheet and seam slide together while the frame and button
  // stay put.
  GameObject* panel = city::Node("Panel", lift, {0, 0, 0.1f});
  city::Part("Sheet", panel, look.box, look.metal, {0, 1.25f, 0}, {1.34f, 2.5f, 0.04f});
  city::Part("Seam", panel, look.box, look.trim, {0, 1.25f, 0.025f}, {0.03f, 2.5f, 0.01f});
  // Closed, the sheet spans -0.67 to 0.67, exactly the gap between the frame posts. Moved by 1.4
  // its near edge is at -0.73, clear of the opening.
  props::AnimateSlidingDoor(*lift, panel->transform(), {-1.4f, 0, 0});
  lift->AddComponent<game::LiftDoor>();
}

// A ceiling fan turning slowly over the room, and a neon "open" bar by the door that breathes.
void Decorate(GameObject* room, float height, float doorSide, float front, const PropLook& look) {
  GameObject* fan = city::Node("CeilingFan", room, {0, height - 0.6f, 0});
  city::Part("Rod", fan, look.cylinder, look.metal, {0, 0.3f, 0}, {0.06f, 0.6f, 0.06f});
  city::Part("Hub", fan, look.cylinder, look.metal, {0, 0, 0}, {0.25f, 0.12f, 0.25f});
  // Two bars crossed at the hub make four blades.
  for (const float yaw : {0.0f, 90.0f})
    city::Part("Blades", fan, look.box, look.wood, {0, 0, 0}, {2.0f, 0.03f, 0.22f}, yaw);
  auto* spin = fan->AddComponent<game::Rotator>();  // about its own "y", the default
  spin->Speed = 3;
  GameObject* neon = city::Part("OpenSign", room, look.box, engine::Material::CreateUnlit({1, 0.3f, 0.5f, 1}),
                                {doorSide, 2.3f, front}, {0.9f, 0.18f, 0.05f});
  auto* pulse = neon->AddComponent<game::LerpColor>();
  pulse->isText = false;
  pulse->StartColor = {0.45f, 0.1f, 0.2f, 1};
  pulse->EndColor = {1.0f, 0.35f, 0.55f, 1};
  pulse->time = 1.2f;
}

// Returns null when the layout has no interiors; on equal distances the first one wins. The result
// points into the layout and must not outlive it.
const city::Interior* Nearest(const city::CityLayout& layout, const glm::vec3& start) {
  const city::Interior* best = nullptr;
  float bestDistance = std::numeric_limits<float>::max();
  for (const city::Interior& in : layout.interiors) {
    // City positions are flat, so their second coordinate is compared with world Z.
    const float d = glm::distance(in.door, glm::vec2(start.x, start.z));
    if (d < bestDistance) {
      bestDistance = d;
      best = &in;
    }
  }
  return best;
}

// The shop's room as the city builds it: on the sidewalk, local +Z towards the street.
GameObject* Room(const city::Interior& in, float ground) {
  // Turns local +Z onto the shop's front: a front of (1, 0) gives 90 and (0, -1) gives 180. The
  // front's y stands for world Z.
  const float yaw = in.front.x > 0 ? 90.0f : in.front.x < 0 ? 270.0f : in.front.y > 0 ? 0.0f : 180.0f;
  return city::Node("ShopProps", nullptr, city::OnGround(in.footprint.centre(), ground), yaw);
}

}  // namespace

void PlaceWorldProps(const glm::vec3& start) {
  auto* map = GameObject::FindObjectOfType<city::CityMap>();
  if (!map) return;
  const city::CityLayout& layout = map->layout;
  const city::Interior* shop = Nearest(layout, start);
  if (!shop) return;
  const city::CityPalette& pal = map->palette;
  PropLook look;
  look.wood = pal.wood;
  look.trim = pal.roofTrim;
  // Needs a palette with at least two car paints.
  look.barrel = pal.carPaints[1];
  look.metal = pal.lampPole;
  look.dark = pal.machinery;
  RegisterPieces(kCratePieces, look.box, look.wood, look.trim);
  RegisterPieces(kBarrelPieces, look.box, look.barrel, look.metal);

  GameObject* room = Room(*shop, layout.sidewalkHeight);
  // The footprint is measured along the world axes, but the room turns with its front. A 10 by 6
  // footprint facing along X becomes a room 6 wide and 10 deep.
  const glm::vec2 size = shop->front.x != 0 ? glm::vec2{shop->footprint.size().y, shop->footprint.size().x}
                                            : shop->footprint.size();
  const float hx = size.x * 0.5f, hz = size.y * 0.5f, t = shop->wallThickness;
  // Height for props standing indoors, above the room node's origin; those outside use 0.
  const float floor = city::kLotLift + 0.03f;

  // Centres the doors within the thickness of the front wall.
  SwingDoors(room, hz - t * 0.5f, shop->doorWidth, look);
  // The sign starts 0.55 beyond the door's edge and, being 0.05 thick, sits just off the wall's
  // outer face.
  Decorate(room, shop->height, shop->doorWidth * 0.5f + 1.0f, hz + 0.03f, look);
  // The yaw of 90 turns the lift's front from the left wall's inner face into the room.
  Lift(room, {-hx + t, floor, -hz * 0.3f}, 90, look);
  // Inside: a row by the right-hand wall. Outside: crates and drums beside the door.
  Crate(room, {hx - t - 0.6f, floor, hz * 0.2f}, 0.9f, 8, look);
  // The wall's inner face is at hx - t, so this crate, 0.4 from centre to side, keeps about 0.25
  // from it before its slight turn.
  Crate(room, {hx - t - 0.65f, floor, hz * 0.2f - 1.0f}, 0.8f, -5, look);
  Crate(room, {hx - t - 0.5f, floor, hz * 0.2f + 0.95f}, 0.6f, 30, look);
  // Keeps the entrance free: with a door 2 wide this is 2.6, so the 0.8 crate begins near 2.2
  // while the doorway ends at 1.
  const float side = shop->doorWidth * 0.5f + 1.6f;
  Crate(room, {side, 0, hz + 0.9f}, 0.8f, 12, look);
  Barrel(room, {side + 1.0f, 0, hz + 0.8f}, look);
  Barrel(room, {-side - 0.3f, 0, hz + 0.9f}, look);
  Barrel(room, {-side - 1.1f, 0, hz + 0.7f}, look);
}

}  // namespace content
