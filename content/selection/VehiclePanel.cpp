#include "content/selection/VehiclePanel.h"

#include <string>

#include "content/selection/SelectionStage.h"
#include "content/selection/SelectionTables.h"
#include "content/selection/SelectionWidgets.h"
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

engine::Image* StatBar(engine::Transform* card, const char* name, const char* title, float y) {
  Label(std::string(name) + "Label", card, title, 20, {-95, y + 16}, {150, 28}, pal::kMuted, true);
  engine::Image* track =
      engine::MakeImage(std::string(name) + "Track", card, {40, y - 10}, {320, 16}, {0.2f, 0.22f, 0.34f, 1});
  track->raycastTarget = false;
  engine::Image* fill = engine::MakeImage(name, &track->transform(), {0, 0}, {320, 16}, pal::kAccent);
  fill->raycastTarget = false;
  fill->fillMethod = engine::FillMethod::Horizontal;
  fill->SetFillAmount(0);
  return fill;
}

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

  StageLook look;
  look.origin = {kCarStandX, 0, 0};
  look.cameraFrom = {6.4f, 2.6f, 7.2f};
  look.cameraAt = {0.3f, 0.35f, 0};
  Stage stage = BuildStage(&root->transform(), look);
  panel->carSpawnPosition = stage.spawnPosition;

  for (const CarRow& row : Cars().cars) {
    engine::GameObject* car = vehicles::MakeDisplayCar(
        row.model, row.paintSeed, "StandCar" + std::to_string(panel->StoreElements.size()), stage.turntable);
    car->transform().SetPosition(stage.spawnPosition + glm::vec3(0, 0.72f, 0));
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

  engine::GameObject* sparkle = engine::GameObject::Create("SpawnParticle", &stage.root->transform());
  sparkle->transform().SetPosition(stage.spawnPosition + glm::vec3(0, 0.8f, 0));
  AddSpawnSparkle(sparkle);
  panel->spawnParticle = sparkle;

  engine::Canvas* canvas = engine::MakeCanvas("Canvas", engine::CanvasOrder::Panels, &root->transform());
  engine::Transform* ui = &canvas->transform();

  // Holding the screen hides the controls so the player can turn the car and look at it.
  engine::Image* touch = engine::MakeImage("TouchArea", ui, {0, 0}, {1280, 720}, {0, 0, 0, 0});
  auto* trigger = touch->gameObject().AddComponent<engine::EventTrigger>();
  trigger->onPointerDown.AddListener([p = Ref<CarSelection>(panel)](const engine::PointerEventData&) {
    if (p) p->PointerDown();
  });
  trigger->onPointerUp.AddListener([p = Ref<CarSelection>(panel)](const engine::PointerEventData&) {
    if (p) p->PointerUP();
  });

  engine::RectTransform* controls = engine::MakeFullRect("UI", ui);
  panel->uI = &controls->gameObject();
  engine::Transform* c = &controls->transform();

  Bind(ColourButton("BackToMenu", c, "BACK", {-560, 305}, {130, 60}, pal::kNeutral, 24), panel,
       [](CarSelection& p) { p.BackToMenu(); });

  Card("NameCard", c, {0, 268}, {560, 120});
  panel->_NameText = Label("CarName", c, "", 46, {0, 290}, {540, 60}, pal::kInk, true);
  panel->_PriceTextGold = Label("PriceGold", c, "", 30, {0, 240}, {400, 40}, pal::kAccent, true);

  Bind(ColourButton("Previous", c, "<", {-560, 0}, {96, 120}, pal::kNeutral, 56), panel,
       [](CarSelection& p) { p.Previous(); });
  Bind(ColourButton("Next", c, ">", {560, 0}, {96, 120}, pal::kNeutral, 56), panel,
       [](CarSelection& p) { p.Next(); });

  engine::Image* stats = Card("StatsCard", c, {-430, -235}, {380, 200});
  engine::Transform* s = &stats->transform();
  panel->acceleration = StatBar(s, "AccelerationBar", "ACCELERATION", 60);
  panel->handling = StatBar(s, "HandlingBar", "HANDLING", 0);
  panel->topSpeed = StatBar(s, "TopSpeedBar", "TOP SPEED", -60);

  // Buy and select are one operation: it buys a locked car and selects an owned one.
  engine::Button* buy = ColourButton("Buy", c, "BUY", {0, -285}, {320, 88}, pal::kBuy, 34);
  Bind(buy, panel, [](CarSelection& p) { p.Buy(); });
  panel->btnBuyGold = buy;
  engine::Button* select = ColourButton("Buy", c, "SELECT", {0, -285}, {320, 88}, pal::kAccent, 34);
  Bind(select, panel, [](CarSelection& p) { p.Buy(); });
  panel->btnSelect = select;

  engine::Button* video = ColourButton("CarRewardWatchVideo", c, "", {0, -190}, {420, 64}, pal::kVideo, 24);
  panel->WatchVideoBtn = &video->gameObject();
  panel->WatchVideoText =
      Label("WatchVideoText", &video->transform(), "", 24, {0, 0}, {410, 56}, pal::kInk, true);

  Bind(ColourButton("Play", c, "PLAY", {480, -285}, {240, 88}, pal::kAccent, 38), panel,
       [](CarSelection& p) { p.Play(); });

  engine::Image* box = Card("DialoguePanel", ui, {0, 150}, {760, 90}, {0.05f, 0.06f, 0.12f, 0.92f});
  Label("Text", &box->transform(), "", 28, {0, 0}, {740, 80}, pal::kInk, true);
  box->gameObject().SetActive(false);
  panel->_DialoguePanel = &box->gameObject();
  return root;
}

}  // namespace content::selection
