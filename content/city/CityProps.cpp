/*
 * Turns one placed prop at a time into scene objects made of simple scaled shapes with shared
 * palette materials. BuildProp works out where the prop stands, creates a tagged root there and
 * hands it to the builder for its kind, which adds visible parts and a simplified box collider in
 * the root's local space. Parking bays and the helicopter pad are put together inside the switch
 * itself. CityParts carries the shapes and palette in, and carries the street lamps' head
 * positions back out.
 */
#include <cmath>

#include "content/city/CityParts.h"

namespace content::city {
namespace {

using engine::GameObject;

// Sizes and offsets are multiplied by the prop's scale, so a tree grows as a whole; at scale 1.5 a
// sidewalk trunk is 2.4 * 1.5 = 3.6 high. The yaw goes to the crown parts instead of the root, so
// the upper crown's sideways offset does not swing round with it.
void Tree(const Prop& p, GameObject* root, CityParts& parts, bool sidewalk) {
  const CityPalette& pal = parts.palette;
  const float s = p.scale;
  const float trunk = (sidewalk ? 2.4f : 2.0f) * s;
  Part("Trunk", root, parts.shapes.cylinder, pal.trunk, {0, trunk * 0.5f, 0}, {0.35f * s, trunk, 0.35f * s});
  Part("Crown", root, parts.shapes.sphere, pal.leaves, {0, trunk + 1.3f * s, 0},
       glm::vec3{3.4f, 3.0f, 3.4f} * s, p.yawDegrees);
  Part("Crown", root, parts.shapes.sphere, pal.leaves, {0.6f * s, trunk + 2.3f * s, 0.3f * s},
       glm::vec3{2.2f} * s, p.yawDegrees);
  // The box follows the trunk and leaves the crown out, so things can pass under the leaves.
  AddBoxCollider(root, {0, trunk * 0.5f, 0}, {0.4f * s, trunk, 0.4f * s});
}

void Conifer(const Prop& p, GameObject* root, CityParts& parts) {
  const CityPalette& pal = parts.palette;
  const float s = p.scale;
  Part("Trunk", root, parts.shapes.cylinder, pal.trunk, {0, 0.6f * s, 0}, {0.3f * s, 1.2f * s, 0.3f * s});
  Part("Crown", root, parts.shapes.cone, pal.needles, {0, 1.0f * s, 0}, glm::vec3{3.2f, 3.4f, 3.2f} * s,
       p.yawDegrees);
  Part("Crown", root, parts.shapes.cone, pal.needles, {0, 2.8f * s, 0}, glm::vec3{2.3f, 3.0f, 2.3f} * s,
       p.yawDegrees + 25);
  // Far narrower than the 3.2-wide lower cone, so the outer branches do not block; it reaches 3.0
  // up at scale 1.
  AddBoxCollider(root, {0, 1.5f * s, 0}, {0.5f * s, 3.0f * s, 0.5f * s});
}

// A pole at the kerb, its arm and lamp over the road (local +Z).
void StreetLamp(GameObject* root, CityParts& parts) {
  const CityPalette& pal = parts.palette;
  constexpr float kHeight = 6.5f;
  Part("Pole", root, parts.shapes.cylinder, pal.lampPole, {0, kHeight * 0.5f, 0}, {0.18f, kHeight, 0.18f});
  Part("Arm", root, parts.shapes.box, pal.lampPole, {0, kHeight - 0.1f, 0.8f}, {0.1f, 0.1f, 1.6f});
  GameObject* lamp =
      Part("Lamp", root, parts.shapes.box, pal.lampHead, {0, kHeight - 0.22f, 1.5f}, {0.32f, 0.14f, 0.7f});
  // Relies on BuildProp having placed and turned the root already, so the recorded point belongs
  // to this lamp's final spot.
  parts.lampHeads.push_back(lamp->transform().position());
  AddBoxCollider(root, {0, kHeight * 0.5f, 0}, {0.25f, kHeight, 0.25f});
}

// A signal on a pole at a corner, its head facing the junction (local +Z); `lit` 0..2 picks the
// lamp that shows, red to green.
void TrafficLight(GameObject* root, CityParts& parts, int lit) {
  const CityPalette& pal = parts.palette;
  Part("Pole", root, parts.shapes.cylinder, pal.lampPole, {0, 2.1f, 0}, {0.16f, 4.2f, 0.16f});
  Part("Head", root, parts.shapes.box, pal.lampPole, {0, 3.7f, 0.12f}, {0.38f, 1.05f, 0.26f});
  const MaterialPtr* on[] = {&pal.signalRed, &pal.signalAmber, &pal.signalGreen};
  // Lamps step down by 0.32 from 4.03 to 3.71 and 3.39, inside the head's 3.175 to 4.225. A `lit`
  // outside 0..2 matches no lamp and leaves all three off.
  for (int i = 0; i < 3; ++i)
    Part("Signal", root, parts.shapes.box, i == lit ? *on[i] : pal.signalOff,
         {0, 4.03f - 0.32f * static_cast<float>(i), 0.27f}, {0.22f, 0.22f, 0.06f});
  AddBoxCollider(root, {0, 2.1f, 0}, {0.22f, 4.2f, 0.22f});
}

void Bench(GameObject* root, CityParts& parts) {
  const CityPalette& pal = parts.palette;
  Part("Seat", root, parts.shapes.box, pal.wood, {0, 0.45f, 0}, {1.8f, 0.08f, 0.5f});
  Part("Back", root, parts.shapes.box, pal.wood, {0, 0.75f, -0.22f}, {1.8f, 0.45f, 0.06f});
  for (const float x : {-0.75f, 0.75f})
    Part("Leg", root, parts.shapes.box, pal.lampPole, {x, 0.22f, 0}, {0.08f, 0.44f, 0.45f});
  AddBoxCollider(root, {0, 0.5f, -0.05f}, {1.8f, 1.0f, 0.55f});
}

// A parked car shell: body, cabin and wheels, solid but never driven.
void ParkedCar(const Prop& p, GameObject* root, CityParts& parts) {
  const CityPalette& pal = parts.palette;
  // The remainder keeps any variant inside the list, for example variant 7 with five paints gives
  // paint 2. The list must not be empty, since the remainder would then divide by zero.
  const MaterialPtr& paint = pal.carPaints[static_cast<size_t>(p.variant) % pal.carPaints.size()];
  Part("Body", root, parts.shapes.box, paint, {0, 0.62f, 0}, {1.8f, 0.62f, 4.2f});
  Part("Cabin", root, parts.shapes.box, pal.carGlass, {0, 1.18f, -0.2f}, {1.6f, 0.52f, 2.2f});
  Part("Roof", root, parts.shapes.box, paint, {0, 1.46f, -0.2f}, {1.62f, 0.06f, 2.0f});
  // The roll of 90 degrees lays each cylinder's axis across the car. The centre height of 0.34 is
  // half the 0.68 diameter, so the tyres just touch the ground.
  for (const float x : {-0.82f, 0.82f})
    for (const float z : {-1.35f, 1.35f})
      Part("Wheel", root, parts.shapes.cylinder, pal.tyre, {x, 0.34f, z}, {0.68f, 0.25f, 0.68f}, 0)
          ->transform()
          .SetLocalEulerAngles({0, 0, 90});
  AddBoxCollider(root, {0, 0.8f, 0}, {1.8f, 1.5f, 4.2f});
}

}  // namespace

void BuildProp(const Prop& p, GameObject* parent, CityParts& parts) {
  // Props inside the city stand on the raised blocks; the outskirts are level with the roads.
  const bool onBlock = parts.layout.bounds.Contains(p.position);
  const glm::vec3 at = OnGround(p.position, onBlock ? parts.ground() : 0.0f);
  switch (p.kind) {
    case PropKind::Tree: {
      GameObject* root = Node("Tree", parent, at);
      // The tag goes on the root, the same object the builder gives its collider to; a new solid
      // prop needs both on one object in the same way.
      root->SetTag(kTagDamaging);
      Tree(p, root, parts, p.variant == 1);
      break;
    }
    case PropKind::Conifer: {
      GameObject* root = Node("Tree", parent, at);
      root->SetTag(kTagDamaging);
      Conifer(p, root, parts);
      break;
    }
    case PropKind::StreetLamp: {
      GameObject* root = Node("StreetLamp", parent, at, p.yawDegrees);
      root->SetTag(kTagDamaging);
      StreetLamp(root, parts);
      break;
    }
    case PropKind::Bench: {
      GameObject* root = Node("Bench", parent, at, p.yawDegrees);
      root->SetTag(kTagDamaging);
      Bench(root, parts);
      break;
    }
    case PropKind::TrafficLight: {
      GameObject* root = Node("TrafficLight", parent, at, p.yawDegrees);
      root->SetTag(kTagDamaging);
      TrafficLight(root, parts, p.variant);
      break;
    }
    // Flat paint only: no root, tag or collider is made here, and the lift keeps the markings
    // above the lot surface.
    case PropKind::ParkingBay:
      Part("ParkingBay", parent, parts.shapes.bayMarkings, parts.palette.marking,
           at + glm::vec3{0, kLotLift, 0}, glm::vec3(1), p.yawDegrees);
      break;
    case PropKind::ParkedCar: {
      GameObject* root = Node("ParkedCar", parent, at, p.yawDegrees);
      root->SetTag(kTagDamaging);
      ParkedCar(p, root, parts);
      break;
    }
    // Carries its own tag instead of the damaging one. The deck is 0.2 thick and centred at 0.1,
    // so its top, the markings and the floor collider all meet at 0.2.
    case PropKind::HelicopterPad: {
      GameObject* pad = Node("HelicopterPad", parent, at);
      pad->SetTag(kTagHelicopter);
      Part("Deck", pad, parts.shapes.cylinder, parts.palette.helipad, {0, 0.1f, 0}, {16.0f, 0.2f, 16.0f});
      Part("Markings", pad, parts.shapes.helipadMarkings, parts.palette.marking, {0, 0.2f, 0});
      AddFloorCollider(pad, {15.0f, 15.0f}, 0.2f);
      break;
    }
  }
}

}  // namespace content::city
