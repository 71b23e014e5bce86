#pragma once
// The rider the player sees on a bike: a double of the player's dressed character, seated on the
// bike's seat for as long as the player sits on it, with the rider's animator, AnimController
// (speed and lean pick the clip) and BikeHandler (hands pinned to the grips). The player's own
// model keeps running its get-on and get-off clips, hidden while the double rides; showing one
// and hiding the other is all the seat sequence needs to know.

#include <vector>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"

namespace engine {
class Renderer;
class Transform;
}  // namespace engine

namespace content {

// Holds the rider's hands and feet in the IK pass: the hands where BikeHandler pinned them this
// frame (the clip's arms bend to reach them), the feet on the pegs. Sits on the rider's "Model".
class RiderReach : public engine::Behaviour {
 public:
  engine::Ref<engine::Transform> leftPeg, rightPeg;

  // The hand joints, taken while they are still where the rig put them (their wrists).
  void SetHands(engine::Transform* left, engine::Transform* right);
  void OnAnimatorIK(int layerIndex) override;

 private:
  engine::Ref<engine::Transform> leftHand, rightHand;
  glm::vec3 leftRest_{0.0f}, rightRest_{0.0f};
};

// Watches the seat sequence and swaps the player's model for the bike's rider while seated.
class BikeRiders : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> player;

  // The bike the player is seen riding, or null.
  engine::GameObject* riddenBike() const { return riding_.get(); }
  // The rider seated on `bike`, made on its first ride; null for a bike with no seat.
  static engine::GameObject* RiderOf(engine::GameObject& bike);

  void Update() override;
  void OnDisable() override;

 private:
  void Ride(engine::GameObject* bike);
  void ShowPlayer(bool shown);

  engine::Ref<engine::GameObject> riding_;
  std::vector<engine::Ref<engine::Renderer>> hidden_;
};

// Puts the watcher in the scene for the player.
void AddBikeRiders(engine::GameObject& player);

}  // namespace content
