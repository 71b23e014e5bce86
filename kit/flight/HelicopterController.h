#pragma once
// A helicopter on a rigidbody. The collective raises or lowers the engine force (lift in m/s²
// at full rotor speed); the main rotor follows the engine up and down and only a turning rotor
// lifts or answers the controls. Pitch and roll tilt it, and the tilted lift moves it; yaw turns
// it. The controls are read only while it is flown. It tells the game when a body tagged
// "Player" comes into or leaves its trigger.

#include <functional>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "kit/flight/FlightInput.h"
#include "kit/flight/HelicopterRotor.h"

namespace engine {
class Collider;
class Rigidbody;
}  // namespace engine

namespace kit {

class HelicopterController : public engine::Behaviour {
 public:
  engine::Ref<HelicopterRotor> mainRotor;
  // Lift in m/s² at full rotor speed; 9.81 hovers. The collective moves it, the game may set it.
  float engineForce = 0;
  float maxEngineForce = 16;
  float engineForceRate = 6;  // per second of full collective
  float maxRotorSpeed = 1000;
  float rotorSpinUp = 300;  // degrees per second, per second
  float rotorSpinDown = 150;
  float maxTilt = 20;  // degrees of pitch or roll at full stick
  float tiltStiffness = 30;
  float tiltDamping = 8;
  float yawRate = 60;  // degrees per second at full pedal
  float yawResponse = 4;
  // Only a flown helicopter reads its controls: one parked on its pad ignores the keys the
  // player uses on foot. The game sets it as the pilot gets in and clears it as they leave.
  bool flown = false;
  FlightInputSource input;

  // Where the helicopter is for the game (the cockpit), and the rig its camera hangs on.
  engine::Ref<engine::Transform> positionMarker;
  engine::Ref<engine::GameObject> cameraRig;

  std::string playerTag = "Player";
  // Once when the first collider of a player body enters the trigger, once when the last leaves.
  std::function<void()> onPlayerEnter;
  std::function<void()> onPlayerExit;
  bool playerInTrigger() const { return playerColliders_ > 0; }

  // Share of full lift the rotor gives now, 0..1.
  float rotorShare() const;

  void FixedUpdate() override;
  void OnDisable() override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnTriggerExit(engine::Collider& other) override;

 private:
  bool IsPlayer(engine::Collider& other) const;
  void HoldAttitude(engine::Rigidbody& body, const FlightInput& in);

  engine::Ref<engine::Rigidbody> body_;
  int playerColliders_ = 0;
};

}  // namespace kit
