#include "content/freeplay/FreePlayHud.h"

#include "content/hud/GameHud.h"
#include "content/hud/HudPhone.h"
#include "content/ui/PanelKit.h"
#include "content/ui/Shapes.h"

#include <array>
#include <functional>
#include <memory>
#include <string>
#include <utility>

#include "engine/core/GameObject.h"
#include "engine/core/Input.h"
#include "engine/platform/ControlBindings.h"
#include "engine/render/Camera.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasOrder.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiFactory.h"
#include "game/hud/GameUI.h"
#include "game/player/Game_Manager.h"
#include "game/police/GameController.h"
#include "kit/flight/DroneFlight.h"
#include "kit/flight/FlightInput.h"
#include "kit/flight/HelicopterController.h"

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

// Laid out on the 1280x720 frame; on a wider screen the right-hand controls keep their distance
// from the right edge, under the player's thumb.
Button* Place(Button* b, glm::vec2 at, glm::vec2 size) {
  if (at.x > 0) {
    ui::Pin(b->gameObject().GetComponent<engine::RectTransform>(), {1, 0.5f},
            {at.x + size.x * 0.5f - ui::kDesignSize.x * 0.5f, at.y});
  }
  return b;
}

Button* Tap(const char* name, Transform* parent, glm::vec2 at, glm::vec2 size, const char* label,
            std::function<void()> call, const ui::ButtonLook& look = Control()) {
  Button* b = Place(ui::MakeButton(name, parent, at, size, label, look), at, size);
  b->onClick.AddListener(std::move(call));
  return b;
}

// A button held down: `down` as the finger lands, `up` as it lifts (or the panel goes away under
// it). The button itself takes the pointer's press, so its pressed state is what is watched.
class HoldPress : public engine::Behaviour {
 public:
  engine::Ref<Button> button;
  std::function<void()> down, up;

  void Update() override {
    const bool now = button && button->isPointerDown();
    if (now == held_) return;
    held_ = now;
    if (const auto& call = now ? down : up) call();
  }
  void OnDisable() override {
    if (!held_) return;
    held_ = false;
    if (up) up();
  }

 private:
  bool held_ = false;
};

GameObject* Hold(const char* name, Transform* parent, glm::vec2 at, const char* label,
                 std::function<void()> down, std::function<void()> up) {
  Button* b = Place(ui::MakeButton(name, parent, at, kRound, label, Control()), at, kRound);
  auto* hold = b->gameObject().AddComponent<HoldPress>();
  hold->button = b;
  hold->down = std::move(down);
  hold->up = std::move(up);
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
  Hold("VehicleHandBrake", panel, {560, -270}, "HB", call([](Game_Manager& g) { g.VehicleHandBrake(true); }),
       call([](Game_Manager& g) { g.VehicleHandBrake(false); }));
  Hold("VehicleShift", panel, {430, -130}, "NOS", call([](Game_Manager& g) { g.VehicleShift(true); }),
       call([](Game_Manager& g) { g.VehicleShift(false); }));
}

// The phone's 4707 takes the first object tagged "Helicopter": the helicopter goes ahead of the
// city, whose landing pad carries the same tag. Its camera is a view camera too: it draws the
// street, not the map arrow.
void PrepareHelicopter(Game_Manager& gm) {
  if (!gm.helicopter) return;
  GameObject& heli = gm.helicopter->gameObject();
  heli.SetTag("Helicopter");
  if (!heli.transform().parent()) heli.transform().SetAsFirstSibling();
  if (!gm.helicopter->cameraRig) return;
  GameObject* rig = gm.helicopter->cameraRig.get();
  rig->SetTag("MainCamera");
  if (auto* camera = rig->GetComponent<engine::Camera>())
    camera->SetCullingMask(camera->cullingMask() & ~(1u << kMapLayer));
}

// What the jetpack's buttons ask for, on top of the keys, so a pad or keyboard still flies too.
class JetPackTouch final : public kit::FlightTouchSource {
 public:
  kit::FlightInput held;
  kit::FlightInput flight() const override {
    kit::FlightInput in = kit::ReadFlightKeys();
    in.lift += held.lift;
    in.pitch += held.pitch;
    in.roll += held.roll;
    in.yaw += held.yaw;
    return in;
  }
};

// Up, down and turning under the right thumb, above the jump and gun buttons that stay usable in
// the air; moving under the left thumb, where the steering sits in a car. The jetpack and the
// helicopter fly from the same layout; `prefix` keeps their buttons' names apart.
void FlightControls(Transform* panel, kit::FlightInputSource* input, const std::string& prefix) {
  auto touch = std::make_shared<JetPackTouch>();
  if (input) input->SetTouch(touch);
  struct Axis {
    const char* name;
    const char* label;
    glm::vec2 at;
    float kit::FlightInput::*axis;
    float value;
  };
  static constexpr std::array<Axis, 8> kAxes{{
      {"FlyUp", "UP", {560, 70}, &kit::FlightInput::lift, 1},
      {"FlyDown", "DOWN", {560, -60}, &kit::FlightInput::lift, -1},
      {"TurnLeft", "TURN <", {300, 5}, &kit::FlightInput::yaw, -1},
      {"TurnRight", "TURN >", {430, 5}, &kit::FlightInput::yaw, 1},
      {"FlyForward", "FWD", {-460, -120}, &kit::FlightInput::pitch, 1},
      {"FlyBack", "BACK", {-460, -250}, &kit::FlightInput::pitch, -1},
      {"FlyLeft", "<", {-575, -185}, &kit::FlightInput::roll, -1},
      {"FlyRight", ">", {-345, -185}, &kit::FlightInput::roll, 1},
  }};
  for (const Axis& a : kAxes) {
    Hold((prefix + a.name).c_str(), panel, a.at, a.label, [touch, a] { touch->held.*a.axis = a.value; },
         [touch, a] {
           // Letting go of one button leaves the opposite one, if it is still held, alone.
           if (touch->held.*a.axis == a.value) touch->held.*a.axis = 0;
         });
  }
}

}  // namespace

GameObject* BuildFreePlayHud(Game_Manager& gm) {
  HudOptions options;
  options.freePlay = true;
  options.player = gm.Player.get();
  HudParts parts = BuildGameHud(options);
  Transform* root = parts.screen;
  auto call = [](void (Game_Manager::*f)()) { return OnManager([f](Game_Manager& g) { (g.*f)(); }); };

  Button* pause = parts.pause;
  pause->onClick.AddListener(call(&Game_Manager::PauseScene));
  gm.btnPause = &pause->gameObject();
  // The extra-health hearts sit at the end of the health bar.
  for (int i = 0; i < 3; ++i) {
    engine::Image* heart =
        ui::MakeIcon("Heart" + std::to_string(i), root, ui::Icon::Heart, {0, 0}, 30, pal::kDanger);
    ui::Pin(heart->gameObject().GetComponent<engine::RectTransform>(), {0, 1}, {364.0f + 36.0f * i, -37});
    gm.healthHearts[static_cast<size_t>(i)] = &heart->gameObject();
  }
  // The HUD's stars are the ones the wanted level lights (placed before the HUD, not yet awake).
  if (auto* wanted = GameObject::FindObjectOfType<game::GameController>()) wanted->Star = parts.stars;

  GameObject* vehicle = parts.vehicleControls;
  VehicleControls(&vehicle->transform());
  Button* camera = Tap("CameraSwitch", &vehicle->transform(), {590, 200}, {80, 80}, "CAM",
                       call(&Game_Manager::CameraSwitch));
  Button* out = Tap("GetOutVehicle", &vehicle->transform(), {525, 40}, kWide, "GET OUT",
                    call(&Game_Manager::GetOutVehicle), Action());
  gm.getOutVehicle = &out->gameObject();

  GameObject* onFoot = parts.playerControls;
  Button* jumpButton =
      Tap("Jumping", &onFoot->transform(), {560, -250}, kRound, "JUMP", call(&Game_Manager::Jumping));
  GameObject* guns = Panel("GunHandler", &onFoot->transform());
  gm.gunHandler = guns;
  engine::Image* gun = engine::MakeImage("GunButton", &guns->transform(), {430, -250}, kRound, kPanel);
  ui::Pin(gun->gameObject().GetComponent<engine::RectTransform>(), {1, 0.5f},
          {430 + kRound.x * 0.5f - ui::kDesignSize.x * 0.5f, -250});
  ui::SetRounded(*gun, 26);
  ui::MakeIcon("GunIcon", &gun->transform(), ui::Icon::Gun, {0, 0}, 54, pal::kText);
  gm.gunButton = &gun->gameObject();
  gm.cameraMove = &engine::MakeImage("CameraMove", &onFoot->transform(), {200, 0}, {500, 400}, {0, 0, 0, 0})
                       ->gameObject();
  gm.PlayerControl = {&jumpButton->gameObject(), guns};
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
  FlightControls(&heli->transform(), gm.helicopter ? &gm.helicopter->input : nullptr, "Heli");
  Button* heliOut = Tap("GettingOutHelicopter", root, {525, 190}, kWide, "LEAVE",
                        call(&Game_Manager::GettingOutHelicopter), Action());
  gm.getOutHelicopter = &heliOut->gameObject();

  GameObject* jet = Panel("JetPackControl", root);
  gm.JetPackControl = jet;
  auto* pack = gm.Player ? gm.Player->GetComponent<kit::DroneFlight>() : nullptr;
  FlightControls(&jet->transform(), pack ? &pack->input : nullptr, "");
  parts.ui->flightPanels = {heli, jet};
  gm.jetPackOff =
      Tap("JetPackClose", root, {420, 200}, kWide, "LAND", call(&Game_Manager::JetPackClose), Action());

  BuildPhone(parts, gm.Player.get(), &gm);
  BuildGrappling(parts, gm.Player.get());
  PrepareHelicopter(gm);

  RaiseOverlays(parts);
  // Last, so the black covers every control while it is up.
  engine::Image* fade = engine::MakeImage("FadingPanel", root, {0, 0}, {4000, 4000}, {0, 0, 0, 1});
  gm.fadingPanel = &fade->gameObject();

  auto* keys = parts.root->AddComponent<HudKeys>();
  keys->enterLeave = {in, out, heliIn, heliOut};
  keys->camera = camera;
  keys->pause = pause;
  parts.root->SetActive(true);
  return parts.root;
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
