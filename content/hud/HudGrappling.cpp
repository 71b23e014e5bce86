// The grappling hook of the on-foot controls, the key rope beside it, and the hands that hold the
// bike's handlebars.
#include "content/hud/HudPhone.h"
#include "content/hud/PhoneNumbers.h"
#include "content/ui/Palette.h"
#include "content/ui/PanelKit.h"
#include "engine/anim/Animator.h"
#include "engine/core/GameObject.h"
#include "engine/core/Resources.h"
#include "engine/render/LineRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "game/grappling/Grappling1.h"
#include "game/grappling/GrapplingController.h"
#include "game/grappling/PlayerHands.h"
#include "game/hud/GameUI.h"
#include "game/player/DriveVehicle.h"
#include "kit/traffic/TrafficSystem.h"

namespace content {

namespace {

using engine::GameObject;

// Equips the player with a grappling hook and hand control, and puts the HOOK and DROP buttons on
// the on-foot controls. RegisterHudTemplates files the hook under a key and BuildGrappling loads
// it by that key, so registration has to come first. Both ropes are two-point lines from the same
// helper. The buttons reach the controller through a Ref that they test on every tap.
constexpr const char* kHookTemplate = "Gameplay/GrapplingHook";
constexpr glm::vec4 kRope{0.95f, 0.85f, 0.55f, 1};

engine::LineRenderer* Rope(GameObject* go) {
  auto* line = go->AddComponent<engine::LineRenderer>();
  line->SetPositionCount(2);
  line->SetWidth(0.05f);
  line->SetColor(kRope);
  return line;
}

GameObject* MakeHook() {
  GameObject* hook = GameObject::Create("GrapplingHook");
  Rope(hook);
  // Inactive, so the template itself is not drawn in the scene.
  hook->SetActive(false);
  return hook;
}

}  // namespace

void RegisterHudTemplates() {
  engine::Resources::Register(kHookTemplate, MakeHook);
  RegisterPhoneSpawns();
}

void BuildGrappling(const HudParts& parts, GameObject* player) {
  if (!player) return;
  auto* hook = player->AddComponent<game::GrapplingController>();
  hook->grapplingHookTemplate = engine::Resources::Load(kHookTemplate);
  hook->animator = player->GetComponentInChildren<engine::Animator>(true);

  auto* key = player->AddComponent<game::Grappling1>();
  // With no traffic system or no player camera, cam keeps its default value.
  if (auto* traffic = kit::TrafficSystem::Instance(); traffic && traffic->playerCamera())
    key->cam = &traffic->playerCamera()->transform();
  key->gunTip = &player->transform();
  GameObject* rope = GameObject::Create("KeyRope");
  key->lr = Rope(rope);
  // Neither end has been placed yet, so the line stays off at first.
  key->lr->SetEnabled(false);

  auto* hands = player->AddComponent<game::PlayerHands>();
  parts.ui->playerHands = hands;
  parts.ui->playerAnimator = hook->animator;
  // The instance is looked up on every call, so a vehicle controller that appears later still
  // counts; with none the answer is false.
  parts.ui->onBike = [] {
    game::DriveVehicle* drive = game::DriveVehicle::Instance();
    return drive && drive->gettingOnBike;
  };

  engine::Ref<game::GrapplingController> ref(hook);
  ui::ButtonLook look;
  look.color = {0.07f, 0.09f, 0.18f, 0.72f};
  look.fontSize = 22;
  engine::Button* shoot =
      ui::MakeButton("StartGrappling", &parts.playerControls->transform(), {0, 0}, {96, 70}, "HOOK", look);
  ui::Pin(shoot->gameObject().GetComponent<engine::RectTransform>(), {1, 0.5f}, {-24, -140});
  shoot->onClick.AddListener([ref] {
    if (ref) ref->StartGrappling();
  });
  engine::Button* release =
      ui::MakeButton("EndGrappling", &parts.playerControls->transform(), {0, 0}, {96, 70}, "DROP", look);
  // 106 units left of HOOK; at 96 wide that leaves a gap of 10.
  ui::Pin(release->gameObject().GetComponent<engine::RectTransform>(), {1, 0.5f}, {-130, -140});
  release->onClick.AddListener([ref] {
    if (ref) ref->EndGrappling();
  });
}

}  // namespace content
