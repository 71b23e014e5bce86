// Game_Manager's timed sequences: the camera hand-back after leaving a vehicle, the helicopter's
// fades, the phone button's debounce, and coming back after a death. Waits are in game time, so
// they hold while the game is paused.
#include <algorithm>
#include <limits>

#include "engine/anim/Animator.h"
#include "engine/core/Coroutine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Time.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "game/player/Game_Manager.h"
#include "game/state/AudioManager.h"
#include "kit/character/CharacterDeath.h"
#include "kit/flight/HelicopterController.h"
#include "kit/flight/HelicopterRotor.h"

namespace game {

namespace {
// Seconds the third-person camera takes to glide from the vehicle camera's place back to its own.
constexpr float kCameraGlide = 0.5f;
// Seconds a dead player lies on the street before the screen is black and they come back.
constexpr float kDeadFor = 3.0f;
// Added along world axes, not turned with the helicopter: a marker at (10, 5, 20) puts the player
// at (10, 4.3, 18.1).
const glm::vec3 kHelicopterExitOffset{0, -0.7f, -1.9f};

void SetShown(const engine::Ref<engine::GameObject>& go, bool shown) {
  if (go) go->SetActive(shown);
}

// Only the Camera component goes off. The object itself stays as it was, because
// SmoothCameraSwitch still reads its position as the start of the glide; GetInVehicl switches the
// same component on again.
void SwitchOffVehicleCamera(const engine::Ref<engine::GameObject>& mainCamera) {
  if (!mainCamera) return;
  if (auto* camera = mainCamera->GetComponent<engine::Camera>()) camera->SetEnabled(false);
}
}  // namespace

// Second half of MobileButtonONOF, which has just disabled the button: it takes presses again
// after 1.5 seconds.
engine::Coroutine Game_Manager::Delay() {
  co_await engine::WaitForSeconds{1.5f};
  if (MobileButton) MobileButton->SetEnabled(true);
}

engine::Coroutine Game_Manager::Wait() {
  if (auto* animator = PlayerAnimator()) animator->SetBool("HighSpeed", false);
  co_await engine::WaitForSeconds{1};
  SwitchOffVehicleCamera(mainCamera);
  StartCoroutine(SmoothCameraSwitch(thirdpersonCamera, mainCamera));
}

engine::Coroutine Game_Manager::CameraWait() {
  co_await engine::WaitForSeconds{1};
  SwitchOffVehicleCamera(mainCamera);
  StartCoroutine(SmoothCameraSwitch(thirdpersonCamera, mainCamera));
}

// Both ends are read once, before the first wait, so the glide runs between fixed points. Time is
// added before each placement: at 0.1 s the camera stands 0.1 / 0.5 = 0.2 of the way along, and
// the clamp keeps a long last frame from overshooting.
engine::Coroutine Game_Manager::SmoothCameraSwitch(engine::Ref<engine::GameObject> third,
                                                   engine::Ref<engine::GameObject> vehicle) {
  if (!third || !vehicle) co_return;
  const glm::vec3 start = vehicle->transform().position();
  const glm::vec3 end = third->transform().position();
  float elapsed = 0;
  while (elapsed < kCameraGlide) {
    elapsed += engine::Time::deltaTime();
    // Each pass resumes a frame later, when the camera object may be gone, so the reference is
    // tested again before use.
    if (!third) co_return;
    third->transform().SetPosition(glm::mix(start, end, std::clamp(elapsed / kCameraGlide, 0.0f, 1.0f)));
    co_await engine::NextFrame{};
  }
  if (third) third->transform().SetPosition(end);
}

// The swap from body to helicopter waits two seconds for the panel to cover it, and the panel
// stays one second more over the new view.
engine::Coroutine Game_Manager::FadeIntoHelicopter() {
  SetShown(fadingPanel, true);
  co_await engine::WaitForSeconds{2};
  SetShown(getOutHelicopter, true);
  SetShown(thirdpersonCamera, false);
  SetShown(helicopterCtrl, true);
  SetShown(ThirdPersonBody, false);
  SetShown(thirdPersonCtrl, false);
  if (helicopter) {
    helicopter->flown = true;
    // The rotor set turning at the get-in has wound down behind the black screen: the pilot takes
    // the seat with it turning, or the collective could never build lift.
    if (helicopter->mainRotor)
      helicopter->mainRotor->rotorSpeed = std::max(helicopter->mainRotor->rotorSpeed, 250.0f);
    if (helicopter->cameraRig) helicopter->cameraRig->SetActive(true);
  }
  if (AudioManager* audio = AudioManager::Instance()) {
    audio->Play("CarDefaultSong");
    audio->SetBgMusicVolume("CarDefaultSong", 0.5f);
  }
  co_await engine::WaitForSeconds{1};
  SetShown(fadingPanel, false);
}

// The reverse swap, also made two seconds in. The player is moved to the marker before the body
// and its controls are shown, so they appear already beside the helicopter.
engine::Coroutine Game_Manager::FadeOutOfHelicopter() {
  SetShown(fadingPanel, true);
  co_await engine::WaitForSeconds{2};
  if (helicopter) {
    helicopter->engineForce = 0;
    helicopter->flown = false;
    if (Player && helicopter->positionMarker)
      Player->transform().SetPosition(helicopter->positionMarker->position() + kHelicopterExitOffset);
  }
  SetShown(getInHelicopter, false);
  SetShown(getOutHelicopter, false);
  SetShown(helicopterCtrl, false);
  SetShown(ThirdPersonBody, true);
  SetShown(thirdPersonCtrl, true);
  SetShown(thirdpersonCamera, true);
  SetShown(fadingPanel, false);
  if (helicopter && helicopter->cameraRig) helicopter->cameraRig->SetActive(false);
}

void Game_Manager::OnPlayerDead() { StartCoroutine(ComeBackAfterDeath()); }

// Runs 4.5 seconds in all: three lying dead, one behind the panel before the move, and half a
// second more before the view returns. Revive comes after the move, so the player wakes at the new
// place.
engine::Coroutine Game_Manager::ComeBackAfterDeath() {
  co_await engine::WaitForSeconds{kDeadFor};
  SetShown(fadingPanel, true);
  co_await engine::WaitForSeconds{1};
  if (Player) {
    const glm::vec3 at = Player->transform().position();
    float best = std::numeric_limits<float>::max();
    // Distances are measured from the place of death saved in `at`, so moving the player inside
    // the loop does not disturb the search. On a tie the earlier point wins; with no points the
    // player is revived where they fell.
    for (const glm::vec3& spawn : playerSwpawn) {
      const float d = glm::length(spawn - at);
      if (d < best) {
        best = d;
        Player->transform().SetPosition(spawn);
      }
    }
    if (auto* death = Player->GetComponent<kit::CharacterDeath>()) death->Revive();
  }
  co_await engine::WaitForSeconds{0.5f};
  SetShown(fadingPanel, false);
}

}  // namespace game
