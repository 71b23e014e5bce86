#include "game/level/LevelHud.h"

#include <string>

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/level/GameManager.h"
#include "kit/vehicles/WheeledVehicle.h"

namespace game {

namespace {
using Slot = engine::InstanceSlot<LevelHud>;
constexpr float kPauseDelaySeconds = 3.0f;
}  // namespace

LevelHud* LevelHud::Instance() { return Slot::Get(); }

void LevelHud::Awake() { Slot::ClaimLast(this); }

void LevelHud::HideUI() {
  if (hudMain) hudMain->SetActive(false);
}

void LevelHud::ShowUI() {
  if (hudMain) hudMain->SetActive(true);
}

void LevelHud::ShowLoading(bool on) {
  if (loadingImg) loadingImg->SetActive(on);
}

void LevelHud::ResetCar() {
  GameManager* gm = GameManager::Instance();
  if (!gm || !gm->currentCar) return;
  engine::GameObject& car = *gm->currentCar;
  auto* body = car.GetComponent<engine::Rigidbody>();
  if (body) body->SetKinematic(true);
  car.transform().SetPositionAndRotation(gm->resetPoint.position, gm->resetPoint.rotation);
  if (body) {
    body->SetKinematic(false);
    // Put back means at rest: a car reset at speed would shoot off its reset point.
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
}

void LevelHud::EnablePause() {
  if (!btnPause) return;
  if (auto* button = btnPause->GetComponent<engine::Button>()) button->interactable = true;
}

void LevelHud::PauseScene() {
  if (btnPause) {
    if (auto* button = btnPause->GetComponent<engine::Button>()) button->interactable = false;
  }
  StartCoroutine(DelayedPause());
}

engine::Coroutine LevelHud::DelayedPause() {
  ShowLoading(true);
  engine::Time::SetTimeScale(0);
  co_await engine::WaitForSecondsRealtime{kPauseDelaySeconds};
  ShowLoading(false);
  engine::Instantiate(engine::Resources::Load("Menus/PauseMenu"));
}

void LevelHud::Update() {
  if (!speedText) return;
  GameManager* gm = GameManager::Instance();
  const kit::WheeledVehicle* car =
      gm && gm->currentCar ? gm->currentCar->GetComponent<kit::WheeledVehicle>() : nullptr;
  const std::string shown = std::to_string(car ? static_cast<int>(car->speed()) : 0);
  if (speedText->text != shown) speedText->text = shown;
}

}  // namespace game
