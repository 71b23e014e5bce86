// The two touch steering schemes (a wheel to drag, or left and right arrows) and the panel that
// lets a first-time player pick one.
#include <algorithm>
#include <functional>
#include <string>
#include <utility>

#include "content/hud/GameHud.h"
#include "content/ui/Palette.h"
#include "content/ui/PanelKit.h"
#include "content/ui/Shapes.h"
#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/hud/HudMenuListener.h"
#include "game/player/Game_Manager.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using game::Game_Manager;
namespace pal = ui::palette;

constexpr glm::vec4 kControl{0.07f, 0.09f, 0.18f, 0.72f};
constexpr float kWheelReach = 110;  // canvas units of drag for a full lock

// The controller's steering when it is there (its bike lean comes with it); the shared value
// the vehicles read otherwise.
void Steer(float amount) {
  if (Game_Manager* gm = Game_Manager::Instance()) {
    gm->VehicleSteer(amount);
  } else {
    Game_Manager::steerAmount = amount;
  }
}

GameObject* Arrow(const char* name, Transform* parent, glm::vec2 offset, const char* label, float amount) {
  ui::ButtonLook look;
  look.color = kControl;
  look.fontSize = 40;
  engine::Button* b = ui::MakeButton(name, parent, {0, 0}, {118, 118}, label, look);
  ui::Pin(b->gameObject().GetComponent<engine::RectTransform>(), {0, 0}, offset);
  auto* trigger = b->gameObject().AddComponent<engine::EventTrigger>();
  trigger->onPointerDown.AddListener([amount](const engine::PointerEventData&) { Steer(amount); });
  trigger->onPointerUp.AddListener([](const engine::PointerEventData&) { Steer(0); });
  return &b->gameObject();
}

GameObject* Wheel(Transform* parent) {
  engine::Image* wheel = engine::MakeImage("StreeingButton", parent, {0, 0}, {200, 200}, kControl);
  wheel->sprite = ui::DiscSprite();
  ui::Pin(wheel->gameObject().GetComponent<engine::RectTransform>(), {0, 0}, {40, 36});
  engine::Image* rim =
      engine::MakeImage("Rim", &wheel->transform(), {0, 0}, {150, 150}, {0.7f, 0.76f, 0.9f, 0.5f});
  rim->sprite = ui::DiscSprite();
  engine::Image* hub = engine::MakeImage("Hub", &wheel->transform(), {0, 0}, {70, 70}, pal::kPrimary);
  hub->sprite = ui::DiscSprite();
  engine::MakeImage("Spoke", &wheel->transform(), {0, 0}, {150, 14}, {0.9f, 0.92f, 1.0f, 0.8f});
  auto* trigger = wheel->gameObject().AddComponent<engine::EventTrigger>();
  trigger->onDrag.AddListener([](const engine::PointerEventData& e) {
    Steer(std::clamp((e.position.x - e.pressPosition.x) / kWheelReach, -1.0f, 1.0f));
  });
  trigger->onPointerUp.AddListener([](const engine::PointerEventData&) { Steer(0); });
  return &wheel->gameObject();
}

}  // namespace

void BuildSteering(game::HudMenuListener& listener, Transform* vehicleControls) {
  listener.LeftRightButn = {Arrow("VehicleSteer-1", vehicleControls, {40, 36}, "<", -1),
                            Arrow("VehicleSteer1", vehicleControls, {176, 36}, ">", 1)};
  listener.StreeingButton = Wheel(vehicleControls);
  // Until a scheme is applied the arrows show: the keys and a pad steer anyway.
  listener.StreeingButton->SetActive(false);
}

void BuildControlChoice(game::HudMenuListener& listener, Transform* screen) {
  // A card in the middle, not a shade: the controls around it stay in reach while the player picks.
  engine::Image* card = ui::MakeCard("ControlSelectionPanel", screen, {0, 0}, {720, 340});
  Transform* t = &card->transform();
  ui::MakeLabel("Title", t, "HOW DO YOU WANT TO STEER?", ui::TextStyle::Heading, {0, 118}, {680, 60});
  ui::MakeLabel("Hint", t, "Pick one for touch driving. The keys always steer.", ui::TextStyle::Caption,
                {0, 74}, {680, 36}, pal::kTextDim);
  engine::Button* wheel = ui::MakeButton("SetSwitchValueOnce0", t, {-160, -50}, {280, 140}, "WHEEL",
                                         ui::ButtonLook::Primary(ui::Icon::Car));
  wheel->onClick.AddListener([hud = engine::Ref<game::HudMenuListener>(&listener)] {
    if (hud) hud->SetSwitchValueOnce(0);
  });
  engine::Button* arrows = ui::MakeButton("SetSwitchValueOnce1", t, {160, -50}, {280, 140}, "ARROWS",
                                          ui::ButtonLook::Secondary(ui::Icon::Play));
  arrows->onClick.AddListener([hud = engine::Ref<game::HudMenuListener>(&listener)] {
    if (hud) hud->SetSwitchValueOnce(1);
  });
  listener.controlSelectionPanel = &card->gameObject();
  card->gameObject().SetActive(engine::Prefs::GetInt("ControlSelected", 0) != 1);
}

}  // namespace content
