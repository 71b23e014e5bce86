/*
 * Builds the car selection screen and fills the CarSelection component that runs it.
 * BuildVehiclePanel sets up the stage, adds one hidden display car per catalogue row, then lays
 * out the canvas and stores each control the component needs in its fields. Clicks go back to
 * CarSelection through weak handles, so the controls hold no logic of their own apart from the
 * video button, which asks the ads manager first.
 */
#include "content/selection/VehiclePanel.h"

#include <string>

#include "content/selection/SelectionStage.h"
#include "content/selection/SelectionTables.h"
#include "content/selection/SelectionWidgets.h"
#include "content/ui/PanelKit.h"
#include "content/vehicles/DisplayCar.h"
#include "engine/core/GameObject.h"
#include "engine/core/Transform.h"
#include "engine/render/ParticleEffect.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/ads/AdsManager.h"
#include "game/selection/CarSelection.h"

namespace content::selection {

namespace {

using engine::Ref;
using game::CarSelection;
namespace pal = palette;

// Binds a click to an operation of the panel, through a weak handle: a click after the panel is
// gone does nothing.
template <typename F>
void Bind(engine::Button* button, CarSelection* panel, F&& call) {
  button->onClick.AddListener([panel = Ref<CarSelection>(panel), call = std::forward<F>(call)] {
    if (CarSelection* p = panel.get()) call(*p);
  });
}

// y is the middle of the whole stat: the title sits 14 above it and the bar 12 below. The fill is
// a child of the track with the same size and starts at 0. It is the fill that is returned, since
// that is the part whose amount shows the value.
engine::Image* StatBar(engine::Transform* card, const char* name, const char* title, float y) {
  Label(std::string(name) + "Label", card, title, 20, {-60, y + 14}, {220, 26}, pal::kTextDim, true);
  engine::Image* track =
      engine::MakeImage(std::string(name) + "Track", card, {0, y - 12}, {300, 14}, pal::kTrack);
  track->raycastTarget = false;
  engine::Image* fill = engine::MakeImage(name, &track->transform(), {0, 0}, {300, 14}, pal::kGold);
  fill->raycastTarget = false;
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->SetFillAmount(0);
  return fill;
}

// A single burst: 160 particles a second for 0.35 s makes about 56, and the last of them fade out
// roughly 1.05 s after the start. With playOnAwake off, nothing shows until the effect is played.
void AddSpawnSparkle(engine::GameObject* go) {
  auto* effect = go->AddComponent<engine::ParticleEffect>();
  engine::ParticleSettings s = engine::ParticleSettings::For(engine::ParticlePreset::Sparkle);
  s.loop = false;
  s.duration = 0.35f;
  s.emissionRate = 160;
  s.shapeRadius = 2.0f;
  s.startSpeed = 2.5f;
  s.lifetime = 0.7f;
  s.startSize = 0.25f;
  s.endSize = 0.02f;
  s.startColor = {0.5f, 0.85f, 1.0f, 1};
  s.endColor = {1.0f, 0.8f, 0.3f, 0};
  s.playOnAwake = false;
  effect->SetSettings(s);
}

}  // namespace

engine::GameObject* BuildVehiclePanel() {
  engine::GameObject* root = engine::GameObject::Create("PlayerSelection");
  auto* panel = root->AddComponent<CarSelection>();

  // Turntable radius, field of view and colours keep the StageLook defaults, so changing those
  // defaults changes this panel.
  StageLook look;
  look.origin = {kCarStandX, 0, 0};
  look.cameraFrom = {7.6f, 3.4f, 8.6f};
  look.cameraAt = {0.2f, 1.1f, 0};
  Stage stage = BuildStage(&root->transform(), look);
  panel->carSpawnPosition = stage.spawnPosition;

  // StoreElements follows the catalogue order, so an element's index is also the car's index in
  // Cars(). An empty catalogue leaves the list empty.
  for (const CarRow& row : Cars().cars) {
    engine::GameObject* car = vehicles::MakeDisplayCar(
        row.model, row.paintSeed, "StandCar" + std::to_string(panel->StoreElements.size()), stage.turntable);
    // World height is 0.16 for the turntable plus 0.72, so 0.88. The same offset goes into
    // carSpawnPosition below, and the two must stay equal.
    car->transform().SetPosition(stage.spawnPosition + glm::vec3(0, 0.72f, 0));
    // Every car is built up front at the same spot, so all start inactive or they would stand
    // inside each other.
    car->SetActive(false);
    game::_StoreElementProperties e;
    e._Name = row.name;
    e._AdsToUnlock = row.videos;
    e._PriceGold = row.priceGold;
    e._Element = car;
    e.Acceleration = row.acceleration;
    e.Handling = row.handling;
    e.Topspeed = row.topSpeed;
    panel->StoreElements.push_back(std::move(e));
  }
  // The cars stand on their wheels: their origin sits above the turntable by the wheel height.
  panel->carSpawnPosition = stage.spawnPosition + glm::vec3(0, 0.72f, 0);

  // Hangs under the stage root, not the turntable, so the sparkle does not turn with the car.
  engine::GameObject* sparkle = engine::GameObject::Create("SpawnParticle", &stage.root->transform());
  sparkle->transform().SetPosition(stage.spawnPosition + glm::vec3(0, 0.8f, 0));
  AddSpawnSparkle(sparkle);
  panel->spawnParticle = sparkle;

  engine::GameObject* canvasRoot = ui::MakePanelRoot("Canvas");
  canvasRoot->transform().SetParent(&root->transform(), false);
  engine::Transform* ui = ui::MakeScreenBody(canvasRoot);

  // Holding the screen hides the controls so the player can turn the car and look at it.
  engine::Image* touch = engine::MakeImage("TouchArea", ui, {0, 0}, {1280, 720}, {0, 0, 0, 0});
  // The image is fully transparent and serves only to receive presses. It is made before the
  // controls, so they lie over it, and outside their group, so it still gets the release while
  // they are hidden.
  auto* trigger = touch->gameObject().AddComponent<engine::EventTrigger>();
  trigger->onPointerDown.AddListener([p = Ref<CarSelection>(panel)](const engine::PointerEventData&) {
    if (p) p->PointerDown();
  });
  trigger->onPointerUp.AddListener([p = Ref<CarSelection>(panel)](const engine::PointerEventData&) {
    if (p) p->PointerUP();
  });

  // Everything the player should not see while turning the car goes under this one object, so a
  // single switch hides it.
  engine::RectTransform* controls = engine::MakeFullRect("UI", ui);
  panel->uI = &controls->gameObject();
  engine::Transform* c = &controls->transform();

  // Under the wallet chips of the menu scene's currency bar, which keep the top-left corner.
  Bind(ui::MakeButton("BackToMenu", c, {-545, 160}, {150, 58}, "BACK", ui::ButtonLook::Back()), panel,
       [](CarSelection& p) { p.BackToMenu(); });

  // Below the banner strip at the top centre.
  Card("NameCard", c, {0, 178}, {520, 112});
  panel->_NameText = Label("CarName", c, "", 44, {0, 198}, {500, 56}, pal::kText, true);
  panel->_PriceTextGold = Label("PriceGold", c, "", 30, {0, 150}, {240, 40}, pal::kGold, true);

  Bind(ui::MakeIconButton("Previous", c, {-540, 10}, 96, ui::Icon::Back, pal::kNeutral), panel,
       [](CarSelection& p) { p.Previous(); });
  engine::Button* next = ui::MakeIconButton("Next", c, {540, 10}, 96, ui::Icon::Play, pal::kNeutral);
  Bind(next, panel, [](CarSelection& p) { p.Next(); });

  engine::Image* stats = Card("StatsCard", c, {-440, -235}, {360, 200});
  engine::Transform* s = &stats->transform();
  // The three bars are 60 apart inside the card; their positions are relative to the card, not the
  // screen.
  panel->acceleration = StatBar(s, "AccelerationBar", "ACCELERATION", 55);
  panel->handling = StatBar(s, "HandlingBar", "HANDLING", -5);
  panel->topSpeed = StatBar(s, "TopSpeedBar", "TOP SPEED", -65);

  // Buy and select are one operation: it buys a locked car and selects an owned one.
  engine::Button* buy = IconButton("Buy", c, "BUY", {0, -290}, {300, 84}, pal::kSuccess, ui::Icon::Coin, 32);
  Bind(buy, panel, [](CarSelection& p) { p.Buy(); });
  panel->btnBuyGold = buy;
  // Shares its name and place with the buy button, so tell the two apart by the panel's fields,
  // not by name.
  engine::Button* select =
      IconButton("Buy", c, "SELECT", {0, -290}, {300, 84}, pal::kSecondary, ui::Icon::Check, 32);
  Bind(select, panel, [](CarSelection& p) { p.Buy(); });
  panel->btnSelect = select;

  // A rewarded video first when one is ready, the car's video action as its reward; otherwise the
  // panel says no video is loaded.
  engine::Button* video = ColourButton("CarRewardWatchVideo", c, "", {0, -195}, {440, 64}, pal::kVideo);
  ui::MakeIcon("VideoIcon", &video->transform(), ui::Icon::Video, {-185, 0}, 34, pal::kText);
  // Written out instead of using Bind because the panel handle is needed twice, now and when the
  // reward arrives.
  video->onClick.AddListener([p = Ref<CarSelection>(panel)] {
    game::AdsManager* ads = game::AdsManager::Instance();
    if (!p) return;
    // No ads manager at all is treated like no video loaded, so the player gets the message either
    // way.
    if (!ads || !ads->IsRewardedReady()) {
      p->AdnotReadyDialoge();
      return;
    }
    // The reward may come long after the click, so the handle is copied into the callback and
    // checked again; if the panel has closed meanwhile, nothing happens.
    ads->ShowRewardedAds([p] {
      if (p) p->CarRewardWatchVideo();
    });
  });
  panel->WatchVideoBtn = &video->gameObject();
  panel->WatchVideoText =
      Label("WatchVideoText", &video->transform(), "", 24, {20, 0}, {360, 56}, pal::kText, true);

  Bind(IconButton("Play", c, "PLAY", {470, -285}, {260, 92}, pal::kPrimary, ui::Icon::Play, 38), panel,
       [](CarSelection& p) { p.Play(); });

  // Placed beside the controls group, not in it, so hiding the controls does not hide the message.
  panel->_DialoguePanel = ui::MakeMessageBox(ui);
  return root;
}

}  // namespace content::selection
