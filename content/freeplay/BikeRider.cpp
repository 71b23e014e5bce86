/*
 * Puts a dressed double of the player on the bike being ridden and hides the player meanwhile.
 * Update watches the driving state and calls Ride only when the bike changes. Ride switches off
 * the old rider, finds or builds one under the new bike's seat, and then hides or shows the
 * player. Riders stay under their seats, inactive, for the next ride. While one is active,
 * RiderReach aims its hands and feet in the animator's IK callback.
 */
#include "content/freeplay/BikeRider.h"

#include "content/people/DressedDouble.h"
#include "content/people/HumanRig.h"
#include "content/people/RiderAnimator.h"
#include "engine/anim/Animator.h"
#include "engine/anim/Skeleton.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/render/Renderer.h"
#include "game/player/AnimController.h"
#include "game/player/BikeHandler.h"
#include "game/player/DriveVehicle.h"
#include "kit/vehicles/BikeComponents.h"

namespace content {

namespace {

using engine::GameObject;
using people::HumanJoint;

constexpr const char* kRiderName = "Rider";

GameObject* Joint(const engine::Skeleton& rig, HumanJoint j) {
  engine::Transform* t = rig.joint(static_cast<int>(j));
  return t ? &t->gameObject() : nullptr;
}

GameObject* MakeRider(GameObject& bike, engine::Transform& seat) {
  GameObject* rider = people::BuildDressedDouble(kRiderName, &seat);
  engine::Transform* model = rider->transform().Find("Model");
  auto* rig = model ? model->gameObject().GetComponent<engine::Skeleton>() : nullptr;
  auto* animator = model ? model->gameObject().GetComponent<engine::Animator>() : nullptr;
  // Without a rig the double is still returned, so it is shown in place of the player but gets no
  // clips, grips or pegs.
  if (!rig || !animator) {
    engine::Log::Warning("BikeRiders: the rider of {} has no rig", bike.name());
    return rider;
  }
  people::AssignRiderClips(*rig);
  animator->SetController(people::RiderAnimator());
  // The hips on the seat: the rig's root stands below it by the pelvis's height at rest.
  const glm::vec3 hips = seat.InverseTransformPoint(rig->joint(0)->position());
  // Holds only if the rider stands at the seat's origin when the hips are measured. Hips found 0.9
  // up and 0.1 ahead put the root at kRiderHipsAboveSeat - 0.9 and 0.1 back.
  rider->transform().SetLocalPosition({0, people::kRiderHipsAboveSeat - hips.y, -hips.z});
  model->gameObject().AddComponent<game::AnimController>()->anim = animator;

  engine::Transform& root = bike.transform();
  auto* hands = rider->AddComponent<game::BikeHandler>();
  if (engine::Transform* grip = root.Find("Fork/Handlebar/LeftHandle"))
    hands->leftHandle = &grip->gameObject();
  if (engine::Transform* grip = root.Find("Fork/Handlebar/RightHandle"))
    hands->rightHandle = &grip->gameObject();
  hands->leftHand = Joint(*rig, HumanJoint::LeftHand);
  hands->rightHand = Joint(*rig, HumanJoint::RightHand);

  auto* reach = model->gameObject().AddComponent<RiderReach>();
  // Call this while the hands are still in their rest pose, because SetHands records their local
  // positions as the ones to return to.
  reach->SetHands(rig->joint(static_cast<int>(HumanJoint::LeftHand)),
                  rig->joint(static_cast<int>(HumanJoint::RightHand)));
  reach->leftPeg = root.Find("LeftPeg");
  reach->rightPeg = root.Find("RightPeg");
  return rider;
}

}  // namespace

// --- RiderReach. ---

void RiderReach::SetHands(engine::Transform* left, engine::Transform* right) {
  leftHand = left;
  rightHand = right;
  if (left) leftRest_ = left->localPosition();
  if (right) rightRest_ = right->localPosition();
}

void RiderReach::OnAnimatorIK(int /*layerIndex*/) {
  auto* animator = gameObject().GetComponent<engine::Animator>();
  if (!animator) return;
  // A missing target is skipped and its goal left untouched, so a bike without pegs still gets its
  // hands held.
  auto hold = [animator](engine::AvatarIKGoal goal, const engine::Transform* at) {
    if (!at) return;
    animator->SetIKPosition(goal, at->position());
    animator->SetIKRotation(goal, at->rotation());
    animator->SetIKPositionWeight(goal, 1);
    animator->SetIKRotationWeight(goal, 1);
  };
  // The hand goals are read from where the hand joints are now. This has to come before the rest
  // positions are put back below, or the arms would reach for the rest pose instead of the grips.
  hold(engine::AvatarIKGoal::LeftHand, leftHand.get());
  hold(engine::AvatarIKGoal::RightHand, rightHand.get());
  hold(engine::AvatarIKGoal::LeftFoot, leftPeg.get());
  hold(engine::AvatarIKGoal::RightFoot, rightPeg.get());
  // Pinning moves a hand off its wrist; the arm's reach brings it back, so the wrist stays whole.
  if (leftHand) leftHand->SetLocalPosition(leftRest_);
  if (rightHand) rightHand->SetLocalPosition(rightRest_);
}

// --- BikeRiders. ---

GameObject* BikeRiders::RiderOf(GameObject& bike) {
  auto* record = bike.GetComponent<kit::BikeComponents>();
  engine::Transform* seat = bike.transform().Find("RiderSeat");
  if (!record || !seat) return nullptr;
  // An earlier rider is found by name, inactive or not, so a bike does not gather a second one.
  if (engine::Transform* made = seat->Find(kRiderName)) return &made->gameObject();
  return MakeRider(bike, *seat);
}

void BikeRiders::Update() {
  const game::DriveVehicle* drive = game::DriveVehicle::Instance();
  GameObject* bike = nullptr;
  if (drive && drive->gettingOnBike && drive->playerBikeStatus == game::PlayerBikeStatus::Sit &&
      drive->bikeComponents)
    bike = &drive->bikeComponents->gameObject();
  // Ride also runs with null when the player leaves the seat, which brings the player back.
  if (bike != riding_.get()) Ride(bike);
}

void BikeRiders::OnDisable() { Ride(nullptr); }

void BikeRiders::Ride(GameObject* bike) {
  if (GameObject* was = riding_.get()) {
    if (engine::Transform* seat = was->transform().Find("RiderSeat")) {
      if (engine::Transform* rider = seat->Find(kRiderName)) rider->gameObject().SetActive(false);
    }
  }
  riding_ = bike;
  GameObject* rider = bike ? RiderOf(*bike) : nullptr;
  if (rider) {
    // Dressed as the player is now: the outfit may have changed since the last ride.
    if (auto* twin = rider->GetComponent<people::OutfitDouble>(); twin && player) twin->Mirror(*player);
    rider->SetActive(true);
  }
  // Goes by the rider, not the bike: if the bike has no seat or record, the player stays visible.
  ShowPlayer(rider == nullptr);
}

void BikeRiders::ShowPlayer(bool shown) {
  GameObject* who = player.get();
  if (shown) {
    for (auto& r : hidden_) {
      // A renderer may have gone since it was hidden, hence the check.
      if (r) r->SetEnabled(true);
    }
    hidden_.clear();
    return;
  }
  // A filled list means the player is hidden already, as when changing straight from one bike to
  // another; the first list is kept.
  if (!who || !hidden_.empty()) return;
  for (auto* r : who->GetComponentsInChildren<engine::Renderer>(true)) {
    // Renderers that were already off are not recorded, so showing the player again does not
    // switch them on.
    if (!r->enabled()) continue;
    r->SetEnabled(false);
    hidden_.emplace_back(r);
  }
}

void AddBikeRiders(GameObject& player) {
  GameObject* host = GameObject::Create("BikeRiders");
  host->AddComponent<BikeRiders>()->player = &player;
}

}  // namespace content
