/*
 * Chases the player with a police car and ends the chase by letting its officers out. Start finds
 * the agent, the road graph and the player; Update then picks one of three courses each frame:
 * pull up, follow the roads, or move straight at the player. The agent and the road driver are
 * switched together so that they don't work against the hand-made movement. Pulling up disables
 * the component, so it happens once per car, and a coroutine finishes the stop over the next
 * moments.
 */
#include "game/police/AIVehicleChasePlayer.h"

#include <glm/glm.hpp>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/nav/NavMesh.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Rigidbody.h"
#include "game/player/Game_Manager.h"
#include "game/police/AIContollerPolice.h"
#include "game/police/DistantDespawner.h"
#include "kit/character/DetachFromParent.h"
#include "kit/traffic/RoadChaseDriver.h"
#include "kit/traffic/TrafficSpawner.h"

namespace game {

namespace {

using Slot = engine::InstanceSlot<AIVehicleChasePlayer>;

// The two reaches answer different questions. A player 5 m off the mesh fails the 1 m test, so the
// car will not pull up, yet the 10 m search can still find a road point to drive to.
constexpr float kOnMeshReach = 1.0f;
constexpr float kDestinationReach = 10.0f;
constexpr float kHoldDrag = 30.0f;

void LetOut(engine::GameObject* officer) {
  if (!officer) return;
  officer->SetActive(true);
  if (auto* detach = officer->GetComponent<kit::DetachFromParent>()) detach->SetEnabled(true);
}

}  // namespace

AIVehicleChasePlayer* AIVehicleChasePlayer::Instance() { return Slot::Get(); }

void AIVehicleChasePlayer::Awake() { Slot::ClaimLast(this); }

void AIVehicleChasePlayer::Start() {
  if (!agent) agent = GetComponent<engine::NavMeshAgent>();
  // The car keeps to the street traffic's lanes when the police spawner knows the roads.
  auto* driver = GetComponent<kit::RoadChaseDriver>();
  const AIContollerPolice* police = AIContollerPolice::Instance();
  const kit::TrafficSpawner* spawner = police ? police->trafficSpawner() : nullptr;
  // A driver that already has a road graph keeps it.
  if (driver && spawner && !driver->roadGraph()) driver->SetRoads(spawner->roadGraph());
  Game_Manager* gm = Game_Manager::Instance();
  engine::GameObject* target = gm ? gm->Player.get() : nullptr;
  if (target) {
    player = &target->transform();
  } else {
    // The component stays enabled without a target; Update returns early for as long as player is
    // empty.
    engine::Log::Error(
        "No player transform assigned. Make sure to assign the player's transform to the AI car.");
  }
}

bool AIVehicleChasePlayer::IsPlayerOnNavMesh() const {
  engine::Log::Error("Player is not on Navmesh");
  const engine::Transform* p = player.get();
  engine::NavMeshHit hit;
  return p && engine::NavMesh::SamplePosition(p->position(), kOnMeshReach, hit, engine::NavMesh::AllAreas);
}

void AIVehicleChasePlayer::Update() {
  const engine::Transform* p = player.get();
  if (!p) return;
  const glm::vec3 target = p->position();
  const bool onMesh = IsPlayerOnNavMesh();
  auto* driver = GetComponent<kit::RoadChaseDriver>();
  engine::NavMeshAgent* nav = agent.get();
  // A car its driver cannot get going again is left to the despawner, which takes it unseen.
  if (auto* despawner = GetComponent<DistantDespawner>()) despawner->stranded = driver && driver->stranded();
  // Both conditions are needed: a player on a roof 5 m away is within stoppingDistance but off the
  // mesh, and the car keeps coming.
  if (onMesh && glm::distance(transform().position(), target) <= stoppingDistance) {
    PullUp();
    return;
  }
  engine::NavMeshHit hit;
  if (engine::NavMesh::SamplePosition(target, kDestinationReach, hit, engine::NavMesh::AllAreas)) {
    if (nav) {
      // The agent gets the nearest mesh point, while the road driver gets the player's own
      // transform. The stop flag must be lifted here because an earlier frame of straight movement
      // may have set it.
      nav->SetDestination(hit.position);
      nav->SetIsStopped(false);
    }
    if (driver) driver->target = player;
    return;
  }
  // Nowhere on the roads leads there: straight at the player, the body carried by hand.
  if (driver) driver->target.reset();
  const glm::vec3 to = target - transform().position();
  // Normalising a zero vector gives no valid direction, so a car already at the player's position
  // stays put. Otherwise the step is speed times frame time: 10 m/s over 0.02 s moves it 0.2 m.
  if (glm::length(to) > 1e-4f) {
    const float speed = nav ? nav->speed() : 0.0f;
    const glm::vec3 next = transform().position() + glm::normalize(to) * speed * engine::Time::deltaTime();
    if (auto* body = GetComponent<engine::Rigidbody>()) {
      body->MovePosition(next);
    } else {
      transform().SetPosition(next);
    }
  }
  // Stopped on each frame of straight movement; the road branch starts it again once a destination
  // is found.
  if (nav) nav->SetIsStopped(true);
}

// The agent is halted and the drag raised before the road driver is disabled. Officers and the
// seated driver are optional, as each reference is tested.
void AIVehicleChasePlayer::PullUp() {
  engine::Log::Error("Distance is less");
  if (engine::GameObject* driver = Driver.get()) driver->SetActive(false);
  if (engine::NavMeshAgent* nav = agent.get()) nav->SetIsStopped(true);
  LetOut(Police1.get());
  LetOut(Police2.get());
  auto* body = GetComponent<engine::Rigidbody>();
  if (body) body->SetDrag(kHoldDrag);
  if (auto* driver = GetComponent<kit::RoadChaseDriver>()) driver->SetEnabled(false);
  // Ends Update for this car, so the despawner's stranded flag keeps the value set earlier in this
  // frame. StopSequence is started after this and must run on a disabled component.
  SetEnabled(false);
  if (body) body->SetKinematic(true);
  stopped_ = true;
  StartCoroutine(StopSequence());
}

// The agent goes off 0.4 s after the car pulls up and the drag returns to 0 at 1.4 s. Components
// are looked up after each wait, since they may have gone in the meantime.
engine::Coroutine AIVehicleChasePlayer::StopSequence() {
  co_await engine::WaitForSeconds{0.4f};
  if (engine::NavMeshAgent* nav = agent.get()) nav->SetEnabled(false);
  co_await engine::WaitForSeconds{1.0f};
  if (auto* body = GetComponent<engine::Rigidbody>()) body->SetDrag(0);
}

}  // namespace game
