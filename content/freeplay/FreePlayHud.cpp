#include "content/freeplay/FreePlayHud.h"

#include "content/police/StarsWidget.h"
#include "content/ui/PanelKit.h"
#include "content/ui/Shapes.h"

#include <functional>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/platform/ControlBindings.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/EventTrigger.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/player/Game_Manager.h"

namespace content {

namespace {

using engine::Button;
using engine::GameObject;
using engine::Transform;
using game::Game_Manager;

namespace pal = ui::palette;

constexpr glm::vec4 kPanel{0.08f, 0.1f, 0.14f, 0.55f};
constexpr glm::vec2 kRound{110, 110};
constexpr glm::vec2 kWide{190, 70};

// Controls over the street: translucent night-blue, so the city shows through; the buttons that
// change what the player is doing (in, out, fly, land) stand out in the menus' orange.
ui::ButtonLook Control() {
  ui::ButtonLook look;
  look.color = {0.07f, 0.09f, 0.18f, 0.72f};
  look.fontSize = 28;
  return look;
}
ui::ButtonLook Action() {
  ui::ButtonLook look;
  look.color = pal::kPrimary;
  look.fontSize = 26;
  return look;
}

Button* Tap(const char* name, Transform* parent, glm::vec2 at, glm::vec2 size, const char* label,
            std::function<void()> call, const ui::ButtonLook& look = Control()) {
  Button* b = ui::MakeButton(name, parent, at, size, label, look);
  b->onClick.AddListener(std::move(call));
  return b;
}

// A button held down: `down` as the finger lands, `up` as it lifts.
GameObject* Hold(const char* name, Transform* parent, glm::vec2 at, const char* label,
                 std::function<void()> down, std::function<void()> up) {
  Button* b = ui::MakeButton(name, parent, at, kRound, label, Control());
  auto* trigger = b->gameObject().AddComponent<engine::EventTrigger>();
  trigger->onPointerDown.AddListener([down = std::move(down)](const engine::PointerEventData&) { down(); });
  trigger->onPointerUp.AddListener([up = std::move(up)](const engine::PointerEventData&) { up(); });
  return &b->gameObject();
}

GameObject* Panel(const char* name, Transform* parent) {
  return &engine::MakeFullRect(name, parent)->gameObject();
}

// The buttons reach the controller through its Instance, so a button pressed as the scene
// is left finds nothing rather than a controller already gone.
template <typename F>
std::function<void()> OnManager(F f) {
  return [f] {
    if (Game_Manager* gm = Game_Manager::Instance()) f(*gm);
  };
}

void VehicleControls(Transform* panel) {
  auto call = [](auto f) { return OnManager(f); };
  Hold("VehicleAccelForward", panel, {560, -150}, "GO",
       call([](Game_Manager& g) { g.VehicleAccelForward(1); }),
       call([](Game_Manager& g) { g.VehicleAccelForward(0); }));
  Hold("VehicleAccelBack", panel, {430, -250}, "BRAKE", call([](Game_Manager& g) { g.VehicleAccelBack(-1); }),
       call([](Game_Manager& g) { g.VehicleAccelBack(0); }));
  Hold("VehicleSteer-1", panel, {-560, -250}, "<", call([](Game_Manager& g) { g.VehicleSteer(-1); }),
       call([](Game_Manager& g) { g.VehicleSteer(0); }));
  Hold("VehicleSteer1", panel, {-430, -250}, ">", call([](Game_Manager& g) { g.VehicleSteer(1); }),
       call([](Game_Manager& g) { g.VehicleSteer(0); }));
  Hold("VehicleHandBrake", panel, {560, -270}, "HB", call([](Game_Manager& g) { g.VehicleHandBrake(true); }),
       call([](Game_Manager& g) { g.VehicleHandBrake(false); }));
  Hold("VehicleShift", panel, {430, -130}, "NOS", call([](Game_Manager& g) { g.VehicleShift(true); }),
       call([](Game_Manager& g) { g.VehicleShift(false); }));
}

}  // namespace

GameObject* BuildFreePlayHud(Game_Manager& gm) {
  engine::Canvas* canvas = engine::MakeCanvas("hudMain", engine::CanvasOrder::Hud);
  Transform* root = &canvas->transform();
  auto call = [](void (Game_Manager::*f)()) { return OnManager([f](Game_Manager& g) { (g.*f)(); }); };

  Button* pause = Tap("btnPause", root, {590, 310}, {80, 80}, "II", call(&Game_Manager::PauseScene));
  gm.btnPause = &pause->gameObject();
  for (int i = 0; i < 3; ++i) {
    engine::Image* heart = engine::MakeImage("Heart" + std::to_string(i), root, {-590.0f + 50.0f * i, 310},
                                             {40, 40}, pal::kDanger);
    ui::SetRounded(*heart, 20);
    gm.healthHearts[static_cast<size_t>(i)] = &heart->gameObject();
  }
  police::BuildStarsWidget(*root);

  GameObject* vehicle = Panel("VehicleControls", root);
  VehicleControls(&vehicle->transform());
  Button* camera = Tap("CameraSwitch", &vehicle->transform(), {590, 200}, {80, 80}, "CAM",
                       call(&Game_Manager::CameraSwitch));
  Button* out = Tap("GetOutVehicle", &vehicle->transform(), {525, 40}, kWide, "GET OUT",
                    call(&Game_Manager::GetOutVehicle), Action());
  gm.getOutVehicle = &out->gameObject();

  GameObject* onFoot = Panel("PlayerControls", root);
  Button* jumpButton =
      Tap("Jumping", &onFoot->transform(), {560, -250}, kRound, "JUMP", call(&Game_Manager::Jumping));
  GameObject* guns = Panel("GunHandler", &onFoot->transform());
  gm.gunHandler = guns;
  engine::Image* gun = engine::MakeImage("GunButton", &guns->transform(), {430, -250}, kRound, kPanel);
  ui::SetRounded(*gun, 26);
  gm.gunButton = &gun->gameObject();
  gm.cameraMove = &engine::MakeImage("CameraMove", &onFoot->transform(), {200, 0}, {500, 400}, {0, 0, 0, 0})
                       ->gameObject();
  gm.PlayerControl = {&jumpButton->gameObject(), guns};
  // The phone orders the jetpack; until the phone is on the HUD, this button stands in for it.
  Tap("JetPack", &onFoot->transform(), {590, 200}, {80, 80}, "JET", call(&Game_Manager::JetPack));
  Button* in =
      Tap("GetInVehicl", root, {525, 40}, kWide, "GET IN", call(&Game_Manager::GetInVehicl), Action());
  gm.getInVehicle = &in->gameObject();
  in->gameObject().SetActive(false);

  Button* heliIn = Tap("GettingInHelicopter", root, {525, 120}, kWide, "FLY",
                       call(&Game_Manager::GettingInHelicopter), Action());
  gm.getInHelicopter = &heliIn->gameObject();
  heliIn->gameObject().SetActive(false);
  GameObject* heli = Panel("HelicopterControls", root);
  gm.helicopterCtrl = heli;
  Button* heliOut = Tap("GettingOutHelicopter", root, {525, 120}, kWide, "LEAVE",
                        call(&Game_Manager::GettingOutHelicopter), Action());
  gm.getOutHelicopter = &heliOut->gameObject();

  GameObject* jet = Panel("JetPackControl", root);
  gm.JetPackControl = jet;
  gm.jetPackOff =
      Tap("JetPackClose", root, {525, 200}, kWide, "LAND", call(&Game_Manager::JetPackClose), Action());

  // Last, so the black covers every control while it is up.
  engine::Image* fade = engine::MakeImage("FadingPanel", root, {0, 0}, {4000, 4000}, {0, 0, 0, 1});
  gm.fadingPanel = &fade->gameObject();

  auto* keys = canvas->gameObject().AddComponent<HudKeys>();
  keys->enterLeave = {in, out, heliIn, heliOut};
  keys->camera = camera;
  keys->pause = pause;
  return &canvas->gameObject();
}

void HudKeys::Update() {
  auto press = [](const engine::Ref<Button>& b) {
    if (!b || !b->gameObject().activeInHierarchy() || !b->interactable) return false;
    b->OnSubmit();
    return true;
  };
  if (engine::ControlBindings::Pressed(engine::Action::Use)) {
    for (const auto& b : enterLeave) {
      if (press(b)) break;
    }
  }
  if (engine::Input::GetKeyDown(engine::Key::C)) press(camera);
  if (engine::Input::GetKeyDown(engine::Key::Escape)) press(pause);
}

}  // namespace content
