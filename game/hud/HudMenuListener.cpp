/*
 * Answers the HUD's buttons and keeps the steering choice in preferences. Awake restores a choice
 * made earlier, and Start turns the HUD canvas on after a delay. Pausing is a sequence: the button
 * is locked, the loading image appears, time stops, and after three real seconds the pause menu is
 * created. The button stays locked until EnablePause.
 */
#include "game/hud/HudMenuListener.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Resources.h"
#include "engine/core/SceneManager.h"
#include "engine/core/Singleton.h"
#include "engine/core/Time.h"
#include "engine/physics/Rigidbody.h"
#include "engine/platform/QualitySettings.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"

namespace game {

namespace {

using Slot = engine::InstanceSlot<HudMenuListener>;

void SetShown(const engine::Ref<engine::GameObject>& go, bool on) {
  if (go) go->SetActive(on);
}

}  // namespace

HudMenuListener* HudMenuListener::Instance() { return Slot::Get(); }

void HudMenuListener::Awake() {
  Slot::Set(this);
  SwitchCN = engine::Prefs::GetInt("SwitchCN", 0);
  if (engine::Prefs::GetInt("ControlSelected", 0) == 1) SelectControl();
}

void HudMenuListener::Start() { StartCoroutine(EngineStartLater()); }

engine::Coroutine HudMenuListener::EngineStartLater() {
  co_await engine::WaitForSeconds{2};
  ShowEngineStartBtn();
}

// Shows the scheme SwitchCN names, stores it, then flips the field, so the next call picks the
// other one. With 1 the arrows appear, 1 is saved and the field becomes 0; a later SwitchControl
// then brings the wheel. A value other than 0 or 1 changes neither the widgets nor the field.
void HudMenuListener::ApplyScheme() {
  engine::Prefs::SetInt("ControlSelected", 1);
  if (SwitchCN == 1) {
    SetShown(StreeingButton, false);
    for (const auto& arrow : LeftRightButn) SetShown(arrow, true);
    engine::Prefs::SetInt("SwitchCN", 1);
    SwitchCN = 0;
  } else if (SwitchCN == 0) {
    SetShown(StreeingButton, true);
    for (const auto& arrow : LeftRightButn) SetShown(arrow, false);
    engine::Prefs::SetInt("SwitchCN", 0);
    SwitchCN = 1;
  }
}

void HudMenuListener::SetSwitchValueOnce(int a) {
  SwitchCN = a;
  SwitchControl();
}

void HudMenuListener::SwitchControl() {
  ApplyScheme();
  SetShown(controlSelectionPanel, false);
  SetShown(hudMain, true);
}

void HudMenuListener::SelectControl() { ApplyScheme(); }

void HudMenuListener::PauseScene() {
  if (btnPause) {
    // Locked before the coroutine starts, so a second press cannot start another pause.
    if (auto* button = btnPause->GetComponent<engine::Button>()) button->interactable = false;
  }
  StartCoroutine(DelayedPause());
}

void HudMenuListener::EnablePause() {
  if (!btnPause) return;
  if (auto* button = btnPause->GetComponent<engine::Button>()) button->interactable = true;
}

engine::Coroutine HudMenuListener::DelayedPause() {
  if (loadingImg) loadingImg->gameObject().SetActive(true);
  engine::Time::SetTimeScale(0);
  // A wait in game time would never end here, since the time scale is 0.
  co_await engine::WaitForSecondsRealtime{3};
  if (loadingImg) loadingImg->gameObject().SetActive(false);
  engine::Instantiate(engine::Resources::Load("Menus/PauseMenu"));
}

void HudMenuListener::RestartScene() {
  engine::SceneManager::LoadScene(engine::SceneManager::GetActiveScene().name);
}

void HudMenuListener::ChangeScene(int scnName) { engine::SceneManager::LoadScene(scnName); }

void HudMenuListener::HideUI() { SetShown(hudMain, false); }
void HudMenuListener::ShowUI() { SetShown(hudMain, true); }

void HudMenuListener::SetQuality(int qualityIndex) {
  engine::QualitySettings::SetQualityLevel(qualityIndex, true);
}

void HudMenuListener::ResetCar() {
  const std::optional<CarReset> reset = levelCar ? levelCar() : std::nullopt;
  // Covers an unplugged callback, a level that returns no reset point and a car that is not set.
  if (!reset || !reset->currentCar) {
    engine::Log::Error("HudMenuListener.ResetCar: no level car or reset point");
    return;
  }
  engine::GameObject& car = *reset->currentCar;
  auto* body = car.GetComponent<engine::Rigidbody>();
  // The body is kinematic while the pose is written, so physics does not drive it meanwhile; a car
  // without a body is simply placed.
  if (body) body->SetKinematic(true);
  car.transform().SetPositionAndRotation(reset->position, reset->rotation);
  if (body) {
    body->SetKinematic(false);
    // Put back means at rest: a car reset at speed would shoot off its reset point.
    body->SetVelocity(glm::vec3(0.0f));
    body->SetAngularVelocity(glm::vec3(0.0f));
  }
}

void HudMenuListener::ShowEngineStartBtn() {
  if (!hudMain) return;
  // Enables only the canvas component, so an object deactivated by HideUI stays hidden.
  if (auto* canvas = hudMain->GetComponent<engine::Canvas>()) canvas->SetEnabled(true);
}

}  // namespace game
