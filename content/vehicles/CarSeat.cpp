#include "content/vehicles/CarSeat.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <vector>

#include "content/people/HumanClips.h"
#include "content/people/HumanRig.h"
#include "content/people/PersonLook.h"
#include "content/vehicles/CarModel.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "kit/vehicles/CarComponents.h"

namespace content::vehicles {

namespace {

using people::HumanJoint;

// Headliner under the roof skin, and the air a head (hair and all) keeps below it.
constexpr float kLining = 0.03f;
constexpr float kHeadroom = 0.06f;
// The floor pan above the underside of the body, and the thinnest cushion worth the name.
constexpr float kFloorPan = 0.06f;
constexpr float kThinnestCushion = 0.05f;
// Hips this high over the floor feel like a car seat; the roof of low cars brings them lower.
constexpr float kComfortCushion = 0.22f;
// A driver leans back a little even with room to spare; past this the figure would lie down.
constexpr float kLeastRecline = 4;
constexpr float kMostRecline = 40;
// Air between the face and the windscreen, and between the crown and the glass at the roof's edge.
constexpr float kFaceToGlass = 0.3f;
constexpr float kCrownToGlass = 0.16f;
constexpr float kHandsToGlass = 0.12f;
// Shoulders and the gap to the door, from the side of the cabin at shoulder height.
constexpr float kShoulderToSide = 0.3f;
constexpr float kSoleBelowAnkle = 0.08f;
// How far from the seat point a figure climbing in starts to lean back.
constexpr float kSlideIn = 0.4f;

// The points of the seated figure a cabin has to hold, in the rig's own space.
struct Figure {
  std::vector<glm::vec3> crowns, faces, soles, hips, hands;
};

// The "Drive Car" loop sampled over its length: the wheel turning leans the chest a little.
Figure SeatedFigure() {
  Figure f;
  const float crown = people::HumanCrownAboveHeadJoint();
  for (const people::HumanClipDef& def : people::HumanClipDefs()) {
    if (def.state != "Drive Car") continue;
    // People come in sizes, scaled about their feet: the tallest set the headroom, the shortest
    // how low the cushion may go.
    for (float size : {people::PersonLook::kShortest, people::PersonLook::kTallest}) {
      for (int k = 0; k < 12; ++k) {
        const people::HumanPose pose = def.pose(static_cast<float>(k) / 12.0f);
        auto joints = people::HumanJointFrames(pose.Rotations(), pose.offset);
        for (auto& joint : joints) joint.position *= size;
        const auto& head = joints[static_cast<size_t>(HumanJoint::Head)];
        f.crowns.push_back(head.position + head.rotation * glm::vec3(0, crown * size, 0));
        f.faces.push_back(head.position + head.rotation * glm::vec3(0, crown * 0.5f, 0.11f) * size);
        f.hips.push_back(joints[static_cast<size_t>(HumanJoint::Pelvis)].position -
                         glm::vec3(0, 0.1f * size, 0));
        for (HumanJoint hand : {HumanJoint::LeftHand, HumanJoint::RightHand})
          f.hands.push_back(joints[static_cast<size_t>(hand)].position);
        for (HumanJoint foot : {HumanJoint::LeftFoot, HumanJoint::RightFoot}) {
          const auto& j = joints[static_cast<size_t>(foot)];
          f.soles.push_back(j.position + j.rotation * glm::vec3(0, -kSoleBelowAnkle * size, 0));
        }
      }
    }
  }
  return f;
}

// The cabin shell's cross-section at height y (car's space): it narrows and slides back towards
// the roof exactly as the shell mesh is reshaped.
struct Section {
  float halfWidth, front, back;
};
Section CabinAt(const CarProportions& p, float y) {
  const float height = p.cabin.size.y + kCabinSink;
  const float bottom = p.cabinCentre.y - kCabinSink * 0.5f - height * 0.5f;
  const float up = std::clamp((y - bottom) / height, 0.0f, 1.0f);
  const float halfLength = p.cabin.size.z * 0.5f * (1.0f + (p.cabin.topScale.y - 1.0f) * up);
  const float centre = p.cabinCentre.z + p.cabin.topShiftZ * up;
  return {p.cabin.size.x * 0.5f * (1.0f + (p.cabin.topScale.x - 1.0f) * up), centre + halfLength,
          centre - halfLength};
}

float Highest(const std::vector<glm::vec3>& points, const glm::quat& tilt, int axis) {
  float best = -1e9f;
  for (const glm::vec3& v : points) best = std::max(best, (tilt * v)[axis]);
  return best;
}
float Lowest(const std::vector<glm::vec3>& points, const glm::quat& tilt, int axis) {
  float best = 1e9f;
  for (const glm::vec3& v : points) best = std::min(best, (tilt * v)[axis]);
  return best;
}

glm::quat Recline(float degrees) { return glm::angleAxis(glm::radians(-degrees), glm::vec3(1, 0, 0)); }

CarSeat Fit(const CarProportions& p, const Figure& figure) {
  const float roof = p.cabinCentre.y + p.cabin.size.y * 0.5f - kLining - kHeadroom;
  const float floor = p.bodyCentre.y - p.body.size.y * 0.5f + kFloorPan;
  CarSeat seat;
  // The least lean that lets the figure fit between floor and roof; the cushion as near the
  // comfortable height as that leaves room for.
  for (float lean = kLeastRecline; lean <= kMostRecline; lean += 1.0f) {
    const glm::quat tilt = Recline(lean);
    const float highest = roof - Highest(figure.crowns, tilt, 1);
    const float lowest = std::max(floor + kThinnestCushion - Lowest(figure.hips, tilt, 1),
                                  floor - Lowest(figure.soles, tilt, 1));
    seat.reclineDegrees = lean;
    seat.position.y =
        std::min(highest, std::max(lowest, floor + kComfortCushion - Lowest(figure.hips, tilt, 1)));
    if (lowest <= highest) break;
  }
  const glm::quat tilt = Recline(seat.reclineDegrees);
  // Forward until the face, the crown or the hands come near the raked glass.
  const float crownY = seat.position.y + Highest(figure.crowns, tilt, 1);
  const float faceY = seat.position.y + Highest(figure.faces, tilt, 1);
  const float handY = seat.position.y + Highest(figure.hands, tilt, 1);
  seat.position.z = std::min({CabinAt(p, faceY).front - kFaceToGlass - Highest(figure.faces, tilt, 2),
                              CabinAt(p, crownY).front - kCrownToGlass - Highest(figure.crowns, tilt, 2),
                              CabinAt(p, handY).front - kHandsToGlass - Highest(figure.hands, tilt, 2)});
  // The kit hangs the door on the left: the driver sits on that side, shoulders clear of it.
  seat.position.x = -(CabinAt(p, crownY - 0.35f).halfWidth - kShoulderToSide);
  return seat;
}

}  // namespace

const CarSeat& DriverSeat(CarShape shape) {
  static const std::vector<CarSeat> seats = [] {
    const Figure figure = SeatedFigure();
    std::vector<CarSeat> all;
    for (const CarProportions& p : AllCarShapes()) all.push_back(Fit(p, figure));
    return all;
  }();
  return seats.at(static_cast<size_t>(shape));
}

void AtTheWheel::OnEnable() {
  auto* animator = GetComponent<engine::Animator>();
  if (!animator || !seatPoint()) return;
  animator->SetBool("DriveCar", true);
  animator->Play("Drive Car", 0, 0.0f);
}

void AtTheWheel::LateUpdate() {
  // The figure leans back into the seat as it slides onto it, and sits up again as it leaves.
  float lean = 0;
  if (const engine::Transform* seat = seatPoint()) {
    const engine::Transform* car = seat->parent();
    const auto* model = car ? car->gameObject().GetComponent<CarModel>() : nullptr;
    const engine::Transform* feet = transform().parent();
    if (model && feet) {
      const float away = glm::distance(feet->position(), seat->position());
      lean = DriverSeat(model->shape).reclineDegrees * std::clamp(1.0f - away / kSlideIn, 0.0f, 1.0f);
    }
  }
  if (std::abs(lean - lean_) < 0.01f) return;
  lean_ = lean;
  transform().SetLocalRotation(Recline(lean));
}

const engine::Transform* AtTheWheel::seatPoint() const {
  // The car is whichever of the ancestors carries the record; its seat point is another of them.
  for (const engine::Transform* car = transform().parent(); car; car = car->parent()) {
    const auto* record = car->gameObject().GetComponent<kit::CarComponents>();
    if (!record || !record->sitPoint) continue;
    for (const engine::Transform* t = transform().parent(); t != car; t = t->parent()) {
      if (t == record->sitPoint.get()) return t;
    }
  }
  return nullptr;
}

void KeepAtTheWheel(engine::GameObject& person) {
  auto* animator = person.GetComponentInChildren<engine::Animator>(true);
  if (animator && !animator->GetComponent<AtTheWheel>()) animator->gameObject().AddComponent<AtTheWheel>();
}

void SeatInCar(engine::GameObject& person, engine::GameObject& car) {
  const auto* record = car.GetComponent<kit::CarComponents>();
  if (!record || !record->sitPoint) {
    engine::Log::Warning("SeatInCar: {} has no seat for {}", car.name(), person.name());
    return;
  }
  person.transform().SetParent(record->sitPoint.get(), false);
  person.transform().SetLocalPositionAndRotation(glm::vec3(0.0f), glm::quat(1, 0, 0, 0));
  KeepAtTheWheel(person);
}

}  // namespace content::vehicles
