/*
 * Wraps Bullet's raycast vehicle around an engine rigidbody. Attach builds raycaster, vehicle and
 * wheels and registers the vehicle as a world action, so the forces set per wheel take effect when
 * the world steps. Detach undoes this, and also runs on destruction and before a rebuild. The
 * force, steering and friction setters use the vehicle unchecked and need an Attach first; the
 * ground, speed and visual calls cope with a detached chassis.
 */
#include "kit/vehicles/RaycastChassis.h"

#include "engine/physics/BulletAccess.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody.h"

namespace kit {

using engine::bullet::ToBullet;
using engine::bullet::ToGlm;

// Constructor and destructor are defined here because the unique_ptr members need the complete
// Bullet types, which the header only declares.
RaycastChassis::RaycastChassis() = default;
RaycastChassis::~RaycastChassis() { Detach(); }

void RaycastChassis::Attach(engine::PhysicsWorld& world, engine::Rigidbody& body,
                            std::span<const WheelSetup> wheels, const SuspensionSettings& s) {
  Detach();
  world_ = &world;
  // Bullet numbers wheels in the order they are added, so index i means the same wheel in this
  // copy and in the vehicle.
  wheels_.assign(wheels.begin(), wheels.end());
  raycaster_ = std::make_unique<engine::bullet::VehicleRaycaster>(world, body);
  btRaycastVehicle::btVehicleTuning tuning;
  tuning.m_suspensionStiffness = s.stiffness;
  tuning.m_suspensionDamping = s.dampingRelaxation;
  tuning.m_suspensionCompression = s.dampingCompression;
  tuning.m_maxSuspensionTravelCm = s.maxTravelCm;
  tuning.m_maxSuspensionForce = s.maxForce;
  tuning.m_frictionSlip = s.frictionSlip;
  btRigidBody& chassis = engine::bullet::BodyOf(body);
  vehicle_ = std::make_unique<btRaycastVehicle>(tuning, &chassis, raycaster_.get());
  // Right, up and forward are x, y and z, in line with the downward ray and the axle direction
  // given to each wheel below.
  vehicle_->setCoordinateSystem(0, 1, 2);
  // Wheel mounts are given from the pivot; Bullet wants them from the centre of mass.
  const glm::vec3 com = body.centerOfMass();
  for (const WheelSetup& w : wheels_) {
    btWheelInfo& info =
        vehicle_->addWheel(ToBullet(w.position - com), btVector3(0, -1, 0), btVector3(-1, 0, 0),
                           w.suspensionRest, w.radius, tuning, w.steered);
    info.m_wheelsDampingRelaxation = s.dampingRelaxation;
    info.m_wheelsDampingCompression = s.dampingCompression;
    // The tuning has no field for roll influence, so it has to be set on the wheel itself.
    info.m_rollInfluence = s.rollInfluence;
  }
  engine::bullet::DynamicsWorld(world).addAction(vehicle_.get());
}

void RaycastChassis::Detach() {
  // The stored pointer is only compared until it proves to be the current world; a world that has
  // been replaced is not dereferenced.
  if (vehicle_ && engine::PhysicsWorld::Current() == world_) {
    engine::bullet::DynamicsWorld(*world_).removeAction(vehicle_.get());
  }
  // The vehicle holds a plain pointer to the raycaster, so it goes first.
  vehicle_.reset();
  raycaster_.reset();
  world_ = nullptr;
}

void RaycastChassis::SetEngineForce(int wheel, float force) { vehicle_->applyEngineForce(force, wheel); }

// A 2500 N brake over a 0.02 s step becomes an impulse limit of 50.
void RaycastChassis::SetBrakeForce(int wheel, float force, float dt) {
  // Bullet reads the brake as the most impulse the wheel may take out of the roll in one step.
  vehicle_->setBrake(force * dt, wheel);
}

void RaycastChassis::SetSteering(int wheel, float radians) { vehicle_->setSteeringValue(radians, wheel); }

void RaycastChassis::SetFrictionSlip(int wheel, float slip) {
  vehicle_->getWheelInfo(wheel).m_frictionSlip = slip;
}

bool RaycastChassis::WheelOnGround(int wheel) const {
  // The wheel list outlives Detach, so wheelsOnGround still asks about each wheel then; without a
  // vehicle they count as airborne.
  return vehicle_ && vehicle_->getWheelInfo(wheel).m_raycastInfo.m_isInContact;
}

float RaycastChassis::forwardSpeedKmh() const {
  return vehicle_ ? static_cast<float>(vehicle_->getCurrentSpeedKmHour()) : 0.0f;
}

int RaycastChassis::wheelsOnGround() const {
  int n = 0;
  for (int i = 0; i < wheelCount(); ++i) n += WheelOnGround(i) ? 1 : 0;
  return n;
}

void RaycastChassis::PlaceVisuals() {
  if (!vehicle_) return;
  for (int i = 0; i < wheelCount(); ++i) {
    engine::Transform* visual = wheels_[static_cast<size_t>(i)].visual.get();
    if (!visual) continue;
    const btTransform& t = vehicle_->getWheelInfo(i).m_worldTransform;
    visual->SetPositionAndRotation(ToGlm(t.getOrigin()), ToGlm(t.getRotation()));
  }
}

}  // namespace kit
