/*
 * Assembles the gameplay HUD under one canvas and returns handles to its parts. The root stays
 * inactive while the listener and GameUI receive their references, so whoever calls BuildGameHud
 * must activate it afterwards, as BuildModeHud does. Pieces hung under the vehicle panel show and
 * hide with it, the others hang from the screen. Sibling order decides what covers what, which is
 * why the overlays are raised last.
 */
#include "content/hud/GameHud.h"

#include "content/ui/Palette.h"
#include "content/ui/PanelKit.h"
#include "content/ui/ScreenFit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/hud/GameUI.h"
#include "game/hud/HudMenuListener.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
namespace pal = ui::palette;

GameObject* Panel(const char* name, Transform* parent) {
  return &engine::MakeFullRect(name, parent)->gameObject();
}

// Full-screen black with the loading line, shown while the pause waits.
engine::Image* LoadingImage(Transform* screen) {
  engine::Image* img =
      engine::MakeImage("LoadingImg", screen, {0, 0}, {4000, 4000}, {0.02f, 0.03f, 0.07f, 0.94f});
  // The label is a child of the image, so switching the image on or off takes the text with it.
  ui::MakeLabel("LoadingText", &img->transform(), "LOADING...", ui::TextStyle::Title, {0, 0}, {600, 80},
                pal::kAccentText);
  img->gameObject().SetActive(false);
  return img;
}

}  // namespace

HudParts BuildGameHud(const HudOptions& options) {
  // May still be null when nothing carries the tag; the status and map builders are handed that
  // null as it is.
  GameObject* player = options.player ? options.player : GameObject::FindWithTag("Player");
  engine::Canvas* canvas = engine::MakeCanvas("hudMain", engine::CanvasOrder::Hud);
  GameObject* root = &canvas->gameObject();
  root->SetActive(false);  // wakes with every reference set
  root->AddComponent<ui::ScreenFit>();
  auto* group = root->AddComponent<engine::CanvasGroup>();

  HudParts parts;
  parts.root = root;
  parts.screen = &root->transform();
  auto* listener = root->AddComponent<game::HudMenuListener>();
  auto* gameUi = root->AddComponent<game::GameUI>();
  parts.listener = listener;
  parts.ui = gameUi;
  listener->hudMain = root;
  listener->canvGroup = group;

  GameObject* vehicle = Panel("VehicleControls", parts.screen);
  GameObject* onFoot = Panel("PlayerControls", parts.screen);
  parts.vehicleControls = vehicle;
  parts.playerControls = onFoot;
  gameUi->panels.vehicleControl = vehicle;
  gameUi->panels.playerControl = onFoot;

  // The whole struct goes in by reference, so root, screen, listener, GameUI and both control
  // panels are filled in first.
  BuildStatus(parts, player);
  BuildDashboard(*gameUi, parts.screen);
  BuildMaps(*gameUi, parts.screen, player);
  BuildSteering(*listener, &vehicle->transform());

  ui::ButtonLook look;
  look.color = {0.07f, 0.09f, 0.18f, 0.72f};
  look.fontSize = 26;
  engine::Button* pause = ui::MakeButton("btnPause", parts.screen, {0, 0}, {76, 76}, "II", look);
  ui::Pin(pause->gameObject().GetComponent<engine::RectTransform>(), {1, 1}, {-24, -24});
  parts.pause = pause;
  listener->btnPause = &pause->gameObject();
  // In free play the button is left without a click handler here; the caller attaches its own
  // through `parts.pause`.
  if (!options.freePlay) {
    engine::Ref<game::HudMenuListener> hud(listener);
    pause->onClick.AddListener([hud] {
      if (hud) hud->PauseScene();
    });
  }

  engine::Text* checkpoint = ui::MakeLabel("CheckpointText", parts.screen, "CHECKPOINT", ui::TextStyle::Title,
                                           {0, 170}, {700, 80}, pal::kAccentText);
  checkpoint->gameObject().SetActive(false);
  listener->checkpointText = &checkpoint->gameObject();
  listener->dialogueBox = ui::MakeMessageBox(parts.screen);
  engine::Button* start =
      ui::MakeButton("StartEngineBtn", &vehicle->transform(), {0, -300}, {200, 64}, "START");
  start->gameObject().SetActive(false);
  listener->startEngineBtn = &start->gameObject();

  BuildControlChoice(*listener, parts.screen);
  listener->loadingImg = LoadingImage(parts.screen);
  PrepareViewCameras();
  RaiseOverlays(parts);
  return parts;
}

void RaiseOverlays(const HudParts& parts) {
  auto raise = [](const engine::Ref<GameObject>& go) {
    if (go) go->transform().SetAsLastSibling();
  };
  // Each call moves its piece to the end, so the last one raised wins: the steering choice covers
  // the big map, and the loading image covers both.
  raise(parts.ui->panels.bigMap);
  raise(parts.listener->controlSelectionPanel);
  if (parts.listener->loadingImg) parts.listener->loadingImg->transform().SetAsLastSibling();
}

GameObject* BuildModeHud() {
  // Default options mean the player is found by tag and the pause button calls the listener's
  // PauseScene.
  HudParts parts = BuildGameHud({});
  parts.root->SetActive(true);
  return parts.root;
}

}  // namespace content
