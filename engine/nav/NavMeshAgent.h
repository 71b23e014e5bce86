#pragma once
// An object that walks the navigation mesh. The crowd owns its position: each frame the agent
// steers along its path around other agents and obstacles, then writes its object's position and
// turns the object to face where it is going. Moving the transform from outside (a script, a
// teleport) re-places the agent there on the next crowd update, keeping its destination.
//
// Fields may be set before the agent is enabled; they take effect when it is placed on a mesh.

#include <cstdint>

#include <glm/glm.hpp>

#include "engine/core/Component.h"
#include "engine/nav/NavMeshTypes.h"

struct dtCrowdAgent;
struct dtCrowdAgentParams;

namespace engine {

class NavSystem;

class NavMeshAgent : public Behaviour {
 public:
  // --- Movement settings ---
  float speed() const { return speed_; }
  void SetSpeed(float metresPerSecond);
  float acceleration() const { return acceleration_; }
  void SetAcceleration(float metresPerSecond2);
  float angularSpeed() const { return angularSpeed_; }  // degrees per second
  void SetAngularSpeed(float degreesPerSecond) { angularSpeed_ = degreesPerSecond; }
  // The agent stops this far from its destination.
  float stoppingDistance() const { return stoppingDistance_; }
  void SetStoppingDistance(float metres);
  // Slow down ahead of the destination so the agent stops at the stopping distance.
  bool autoBraking() const { return autoBraking_; }
  void SetAutoBraking(bool on) { autoBraking_ = on; }
  float radius() const { return radius_; }
  void SetRadius(float metres);
  float height() const { return height_; }
  void SetHeight(float metres);
  // Height of the object's origin above the mesh surface.
  float baseOffset() const { return baseOffset_; }
  void SetBaseOffset(float metres) { baseOffset_ = metres; }
  bool updatePosition() const { return updatePosition_; }
  void SetUpdatePosition(bool on) { updatePosition_ = on; }
  bool updateRotation() const { return updateRotation_; }
  void SetUpdateRotation(bool on) { updateRotation_ = on; }

  // --- Areas ---
  // Polygons whose area is outside the mask are never walked or planned through; costs weigh a
  // metre of each area when planning. Both act from the next crowd update and the next path.
  int areaMask() const { return filter_.areaMask; }
  void SetAreaMask(int mask) { filter_.areaMask = mask; }
  float GetAreaCost(int area) const;
  void SetAreaCost(int area, float cost);
  const NavQueryFilter& filter() const { return filter_; }

  // --- Path ---
  // Snaps the target onto the mesh and asks for a path; the path arrives with a following crowd
  // update (pathPending until then). False, changing nothing, when the agent is not on a mesh or
  // no mesh point lies near the target.
  bool SetDestination(const glm::vec3& target);
  // The destination on the mesh; the object's position when there is none.
  glm::vec3 destination() const;
  // Drops the destination; the agent brakes to a stop.
  void ResetPath();
  // A stopped agent halts at once and stays put, keeping its path; clearing it resumes the path.
  bool isStopped() const { return stopped_; }
  void SetIsStopped(bool stopped);
  // Moves the agent (and its object) to the mesh point nearest `position`, keeping its destination.
  bool Warp(const glm::vec3& position);

  // Distance along the path to the destination: 0 with no destination, infinity while pending.
  float remainingDistance() const;
  bool hasPath() const;
  bool pathPending() const;
  // PathInvalid also while the path is still pending.
  NavMeshPathStatus pathStatus() const;
  glm::vec3 velocity() const;
  bool isOnNavMesh() const;

  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class NavSystem;
  // Puts the agent into the system's crowd at its object's position.
  void Place();
  // The same at a point on (or near) the mesh surface.
  void PlaceAt(const glm::vec3& meshPosition);
  // Forgets the crowd slot; with releaseSlot the slot is given back first.
  void Unplace(bool releaseSlot);
  void BeforeCrowdUpdate();
  void AfterCrowdUpdate(float dt);
  dtCrowdAgentParams CrowdParams(float maxSpeed) const;
  // The crowd's filter for this agent's mask and costs.
  int FilterSlot() const;
  void PushParams(float maxSpeed);
  void RequestMove();
  float DistanceToEndOfCorners() const;
  const dtCrowdAgent* crowdAgent() const;
  dtCrowdAgent* editableCrowdAgent() const;
  void WriteTransform(float dt);

  float speed_ = 3.5f;
  float acceleration_ = 8.0f;
  float angularSpeed_ = 120.0f;
  float stoppingDistance_ = 0.0f;
  bool autoBraking_ = true;
  float radius_ = 0.5f;
  float height_ = 2.0f;
  float baseOffset_ = 0.0f;
  bool updatePosition_ = true;
  bool updateRotation_ = true;
  NavQueryFilter filter_;

  bool stopped_ = false;
  bool hasDestination_ = false;
  glm::vec3 destination_{0.0f};
  uint32_t targetRef_ = 0;  // dtPolyRef of the destination

  NavSystem* system_ = nullptr;
  int slot_ = -1;
  glm::vec3 lastWritten_{0.0f};
  uint64_t lastVersion_ = 0;
};

}  // namespace engine
