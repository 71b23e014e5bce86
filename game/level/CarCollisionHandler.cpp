#include "game/level/CarCollisionHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/physics/BoxCollider.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Collision.h"
#include "engine/render/MeshRenderer.h"
#include "game/level/GameManager.h"
#include "game/level/LevelHud.h"
#include "game/state/AudioManager.h"
#include "game/state/Constants.h"

namespace game {

namespace {

void ClearAt(engine::GameObject& finish) {
  // A car touches with more than one part in the same step: the finish waiting for its destroy
  // has already cleared the level.
  if (finish.isBeingDestroyed()) return;
  if (GameManager* gm = GameManager::Instance()) gm->PreLevelClear();
  engine::Destroy(&finish);
}

void SetChildActive(engine::GameObject& go, int index, bool on) {
  if (index < go.transform().childCount()) go.transform().GetChild(index)->gameObject().SetActive(on);
}

void Play(const char* sound) {
  if (AudioManager* audio = AudioManager::Instance()) audio->Play(sound);
}

}  // namespace

void CarCollisionHandler::OnCollisionEnter(const engine::Collision& collision) {
  engine::GameObject& other = collision.gameObject();
  if (other.CompareTag("FinishCollider") && !Constants::isLevelClear) ClearAt(other);
}

void CarCollisionHandler::OnTriggerEnter(engine::Collider& other) {
  engine::GameObject& go = other.gameObject();
  if (go.CompareTag("FinishCollider")) {
    ClearAt(go);
  } else if (go.CompareTag("Checkpoint")) {
    // The collider switched off by the first part of the car to arrive keeps the rest from
    // scoring the same gate again in this step.
    if (!other.enabled()) return;
    if (GameManager* gm = GameManager::Instance())
      gm->resetPoint = {go.transform().position(), go.transform().rotation()};
    Play("checkpoint");
    Play("checkpointVO");
    Constants::checkpointScore += kCheckpointPoints;
    other.SetEnabled(false);
    SetChildActive(go, 0, false);
    SetChildActive(go, 1, false);
    if (LevelHud* hud = LevelHud::Instance(); hud && hud->checkpointText)
      hud->checkpointText->SetActive(true);
  } else if (go.CompareTag("Coin")) {
    if (!other.enabled()) return;
    Constants::checkpointScore += kCoinPoints;
    SetChildActive(go, 0, true);
    if (auto* renderer = go.GetComponent<engine::MeshRenderer>()) renderer->SetEnabled(false);
    if (auto* box = go.GetComponent<engine::BoxCollider>()) box->SetEnabled(false);
    other.SetEnabled(false);
  } else if (go.CompareTag("Resetter")) {
    if (LevelHud* hud = LevelHud::Instance()) hud->ResetCar();
  }
}

}  // namespace game
