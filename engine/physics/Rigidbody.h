#pragma once
// A simulated body. Colliders on its object and on children without a body of their own make up
// its shape. Dynamic bodies move by forces and write their transform after each step; kinematic
// ones follow their transform (a teleport) or MovePosition/MoveRotation (a motion that pushes).

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <cstdint>
#include <memory>
#include <optional>

#include "engine/core/Component.h"

namespace engine {

namespace detail {
struct BodyState;
struct PhysicsInternals;
}  // namespace detail

enum class ForceMode {
  Force,           // newtons, over the step
  Acceleration,    // m/s², over the step, whatever the mass
  Impulse,         // newton seconds, at once
  VelocityChange,  // m/s, at once, whatever the mass
};

enum class RigidbodyConstraints : uint32_t {
  None = 0,
  FreezePositionX = 1u << 1,
  FreezePositionY = 1u << 2,
  FreezePositionZ = 1u << 3,
  FreezeRotationX = 1u << 4,
  FreezeRotationY = 1u << 5,
  FreezeRotationZ = 1u << 6,
  FreezePosition = (1u << 1) | (1u << 2) | (1u << 3),
  FreezeRotation = (1u << 4) | (1u << 5) | (1u << 6),
  FreezeAll = FreezePosition | FreezeRotation,
};
constexpr RigidbodyConstraints operator|(RigidbodyConstraints a, RigidbodyConstraints b) {
  return static_cast<RigidbodyConstraints>(static_cast<uint32_t>(a) | static_cast<uint32_t>(b));
}
constexpr bool HasFlag(RigidbodyConstraints set, RigidbodyConstraints flag) {
  return (static_cast<uint32_t>(set) & static_cast<uint32_t>(flag)) == static_cast<uint32_t>(flag);
}

class Rigidbody : public Behaviour {
 public:
  Rigidbody();
  ~Rigidbody() override;

  float mass() const { return mass_; }
  void SetMass(float mass);
  // Linear and angular damping per second (0 = none).
  float drag() const { return drag_; }
  void SetDrag(float drag);
  float angularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool useGravity() const { return useGravity_; }
  void SetUseGravity(bool on);
  // Switching keeps the pose. Becoming kinematic stops the body; becoming dynamic again keeps the
  // velocity a MovePosition motion gave it (zero after plain transform moves).
  bool isKinematic() const { return isKinematic_; }
  void SetKinematic(bool kinematic);
  RigidbodyConstraints constraints() const { return constraints_; }
  void SetConstraints(RigidbodyConstraints constraints);
  // Vehicles and player bodies switch sleeping off so they never freeze mid-manoeuvre.
  bool sleepingAllowed() const { return sleepingAllowed_; }
  void SetSleepingAllowed(bool allowed);

  // A kinematic body that gives way lets dynamic bodies of at least this mass pass through it
  // instead of meeting a wall of infinite mass; both still hear of the contact. A walking person
  // carried by navigation gives way to cars (which knock them over) but not to another person.
  // 0 (the default): gives way to nothing.
  float givesWayTo() const { return givesWayTo_; }
  void SetGivesWayTo(float mass) { givesWayTo_ = mass < 0 ? 0 : mass; }

  // Kinematic bodies report the velocity of their last MovePosition and ignore setting it, as
  // they ignore forces.
  glm::vec3 velocity() const;
  void SetVelocity(const glm::vec3& v);
  // Radians per second, world axes.
  glm::vec3 angularVelocity() const;
  void SetAngularVelocity(const glm::vec3& w);
  glm::vec3 GetPointVelocity(const glm::vec3& worldPoint) const;

  void AddForce(const glm::vec3& force, ForceMode mode = ForceMode::Force);
  void AddRelativeForce(const glm::vec3& localForce, ForceMode mode = ForceMode::Force);
  void AddForceAtPosition(const glm::vec3& force, const glm::vec3& worldPoint,
                          ForceMode mode = ForceMode::Force);
  void AddTorque(const glm::vec3& torque, ForceMode mode = ForceMode::Force);
  void AddRelativeTorque(const glm::vec3& localTorque, ForceMode mode = ForceMode::Force);

  // Applied at the next step. On a kinematic body the move has a velocity and pushes what is in
  // the way; on a dynamic one it is a teleport that keeps the velocity.
  void MovePosition(const glm::vec3& position);
  void MoveRotation(const glm::quat& rotation);
  // The body's pose as the simulation has it (the object's pivot, not the centre of mass).
  glm::vec3 position() const;
  glm::quat rotation() const;

  // Centre of mass relative to the object's pivot, in its rotated but unscaled frame. By default
  // the volume-weighted centre of the body's colliders.
  glm::vec3 centerOfMass() const;
  void SetCenterOfMass(const glm::vec3& local);
  void ResetCenterOfMass();
  glm::vec3 worldCenterOfMass() const;

  bool IsSleeping() const;
  void Sleep();
  void WakeUp();

  void OnEnable() final;
  void OnDisable() final;

 private:
  friend struct detail::PhysicsInternals;
  void PropertiesChanged();

  float mass_ = 1.0f;
  float drag_ = 0.0f;
  float angularDrag_ = 0.05f;
  bool useGravity_ = true;
  bool isKinematic_ = false;
  bool sleepingAllowed_ = true;
  float givesWayTo_ = 0.0f;
  RigidbodyConstraints constraints_ = RigidbodyConstraints::None;
  std::optional<glm::vec3> explicitCenterOfMass_;
  std::unique_ptr<detail::BodyState> state_;
};

}  // namespace engine
