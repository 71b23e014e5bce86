/*
 * Drives the wheels with the car's own settings, plays the door sounds, and switches the smoke and
 * fire of the car's record by health. Sounds and effects that are not set are skipped.
 */
#include "kit/vehicles/CarController.h"

#include "engine/audio/AudioSource.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Transform.h"
#include "engine/physics/Rigidbody.h"
#include "kit/vehicles/CarComponents.h"

namespace kit {

CarController::CarController(CarSettings s, GearboxSettings g) : WheeledVehicle(std::move(g)), settings(s) {}

void CarController::Drive(float dt) { DriveWheels(settings, settings, settings.handBrakeGrip, dt); }

void CarController::PlayOpenDoor() {
  if (engine::AudioSource* s = openDoorSound.get()) s->Play();
}

void CarController::PlayCloseDoor() {
  if (engine::AudioSource* s = closeDoorSound.get()) s->Play();
}

void CarController::ReportHealth(float health) {
  // With limits of 50 and 20, a health of 35 gives smoke alone and 10 gives both; at exactly 50
  // the smoke is off.
  SetSmoke(health < smokeBelowHealth);
  SetFire(health < fireBelowHealth);
}

void CarController::SetSmoke(bool on) {
  if (auto* record = GetComponent<CarComponents>(); record && record->smoke) record->smoke->SetActive(on);
}

void CarController::SetFire(bool on) {
  if (auto* record = GetComponent<CarComponents>(); record && record->fire) record->fire->SetActive(on);
}

}  // namespace kit
