// The phone: a button on the on-foot controls takes it out; its screen holds the dialled number,
// the status line, a keypad, the call and back keys and the jetpack order.
#include <array>
#include <string>

#include "content/hud/HudPhone.h"
#include "content/hud/PhoneNumbers.h"
#include "content/ui/Palette.h"
#include "content/ui/PanelKit.h"
#include "content/ui/Shapes.h"
#include "engine/anim/Animator.h"
#include "engine/core/Component.h"
#include "engine/core/GameObject.h"
#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiFactory.h"
#include "game/phone/CellPhoneHandler.h"
#include "game/player/Game_Manager.h"

namespace content {

namespace {

using engine::GameObject;
using engine::Transform;
using game::CellPhoneHandler;
namespace pal = ui::palette;

// Builds the phone as a hidden panel whose keys call one CellPhoneHandler, together with the phone
// held by the player and the area calls arrive in. BuildPhone adds the handler before the keys,
// since each key's listener holds a Ref to it, and takes the stars that BuildStatus has to fill
// first. WirePhoneButtons runs later and replaces the phone key and the call key with ones made
// elsewhere. CallKeyCover keeps the refusing key in step with whichever call key is current.
constexpr glm::vec4 kKey{0.16f, 0.19f, 0.32f, 1};

// Calls come out a few metres in front of where the player stands, wherever they face.
class SpawnAreaFollow : public engine::Behaviour {
 public:
  engine::Ref<Transform> player;
  void LateUpdate() override {
    // Only the position is copied, so the box's offset stays along world z however the player
    // turns.
    if (player) transform().SetPosition(player->position());
  }
};

// Shows the refusing key exactly while the call key is switched off.
class CallKeyCover : public engine::Behaviour {
 public:
  engine::Ref<engine::Button> call;
  engine::Ref<GameObject> refuse;
  void Update() override {
    // The two flags should always differ, so equal ones mean the cover is out of date: call
    // enabled and refuse active hides the refusing key. SetActive runs only on a change. The
    // component sits on the phone's body, so it pauses while the phone is hidden and catches up
    // once shown.
    if (call && refuse && refuse->activeSelf() == call->enabled()) refuse->SetActive(!call->enabled());
  }
};

// The handler is held by Ref and the callable by value, so a tap after the handler is destroyed
// does nothing.
template <typename F>
engine::Button* Key(const std::string& name, Transform* parent, glm::vec2 at, glm::vec2 size,
                    const std::string& label, glm::vec4 colour, CellPhoneHandler* phone, F call) {
  ui::ButtonLook look;
  look.color = colour;
  look.fontSize = 26;
  engine::Button* b = ui::MakeButton(name, parent, at, size, label, look);
  b->onClick.AddListener([ref = engine::Ref<CellPhoneHandler>(phone), call] {
    if (CellPhoneHandler* p = ref.get()) call(*p);
  });
  return b;
}

// Held at chest height in front of the player, where the phone clips put the right hand.
GameObject* HeldPhone(GameObject* player) {
  GameObject* phone = GameObject::Create("MobilePhone", player ? &player->transform() : nullptr);
  phone->transform().SetLocalPosition({0.18f, 1.25f, 0.32f});
  phone->AddComponent<engine::MeshRenderer>(engine::Mesh::Box({0.08f, 0.15f, 0.015f}),
                                            engine::Material::CreateUnlit({0.05f, 0.05f, 0.08f, 1}));
  phone->SetActive(false);
  return phone;
}

GameObject* SpawnArea(GameObject* player) {
  GameObject* area = GameObject::Create("PhoneSpawnArea");
  auto* box = area->AddComponent<engine::BoxCollider>();
  box->SetCenter({0, 1.0f, 7});
  // With the centre 7 ahead this is a flat square at height 1, from 6 to 8 along z and from -1 to
  // 1 along x.
  box->SetSize({2, 0, 2});
  box->SetEnabled(false);  // only its shape is read: it must not meet anything
  if (player) {
    area->transform().SetPosition(player->transform().position());
    area->AddComponent<SpawnAreaFollow>()->player = &player->transform();
  }
  return area;
}

}  // namespace

// A null player or gm is accepted: the held phone has no parent, the area does not follow, the
// animator stays unset and MobileButton is not stored.
CellPhoneHandler* BuildPhone(const HudParts& parts, GameObject* player, game::Game_Manager* gm) {
  engine::Image* body =
      engine::MakeImage("mobile", parts.screen, {0, 0}, {300, 560}, {0.03f, 0.03f, 0.05f, 0.97f});
  ui::SetRounded(*body, 40);
  ui::Pin(body->gameObject().GetComponent<engine::RectTransform>(), {1, 0.5f}, {-236, -10});
  Transform* t = &body->transform();
  auto* phone = body->gameObject().AddComponent<CellPhoneHandler>();

  engine::Image* screen =
      engine::MakeImage("MobileMainPanel", t, {0, 0}, {272, 532}, {0.09f, 0.11f, 0.2f, 1});
  ui::SetRounded(*screen, 32);
  Transform* s = &screen->transform();
  phone->mobileMainPanel = &screen->gameObject();
  ui::MakeLabel("Carrier", s, "RIVEX MOBILE", ui::TextStyle::Caption, {0, 240}, {240, 26}, pal::kTextDim);
  engine::Image* field = engine::MakeImage("NumberField", s, {0, 190}, {240, 62}, {0.02f, 0.03f, 0.07f, 1});
  ui::SetRounded(*field, 14);
  engine::Text* number = ui::MakeLabel("PhoneNumberText", &field->transform(), "Enter Number",
                                       ui::TextStyle::Heading, {0, 0}, {230, 56});
  number->fontStyle = engine::FontStyle::Bold;
  phone->phoneNumberText = number;
  engine::Text* wait =
      ui::MakeLabel("WaitText", s, "", ui::TextStyle::Caption, {0, 140}, {250, 44}, pal::kAccentText);
  wait->gameObject().SetActive(false);
  phone->waitText = wait;

  const std::array<const char*, 9> digits = {"1", "2", "3", "4", "5", "6", "7", "8", "9"};
  for (int i = 0; i < 9; ++i) {
    const std::string d = digits[static_cast<size_t>(i)];
    const int row = i / 3;
    const int column = i % 3;
    // Digit 6 has i = 5, so row 1 and column 2, which puts it at x 80, y 21. A fourth row would
    // fall at 85 - 3 * 64 = -107, the height used for C, 0 and DEL below.
    const glm::vec2 at{-80.0f + 80.0f * static_cast<float>(column), 85.0f - 64.0f * static_cast<float>(row)};
    // d is captured by value because the string ends with each pass of the loop.
    Key("TypeNumber" + d, s, at, {70, 54}, d, kKey, phone, [d](CellPhoneHandler& p) { p.TypeNumber(d); });
  }
  Key("Erase", s, {-80, -107}, {70, 54}, "C", pal::kNeutral, phone, [](CellPhoneHandler& p) { p.Erase(); });
  Key("TypeNumber0", s, {0, -107}, {70, 54}, "0", kKey, phone,
      [](CellPhoneHandler& p) { p.TypeNumber("0"); });
  Key("EraseDoc", s, {80, -107}, {70, 54}, "DEL", pal::kNeutral, phone,
      [](CellPhoneHandler& p) { p.EraseDoc(); });

  // Made before the refusing key at the same spot, because later siblings draw on top and take the
  // tap.
  engine::Button* call = Key("EnterCheatCode", s, {0, -180}, {96, 62}, "CALL", pal::kSuccess, phone,
                             [](CellPhoneHandler& p) { p.EnterCheatCode(); });
  phone->CallButton = call;
  // Indoors the call key is switched off; a grey key over it takes the tap and refuses.
  engine::Button* refuse = Key("InHome", s, {0, -180}, {96, 62}, "CALL", {0.3f, 0.34f, 0.4f, 1}, phone,
                               [](CellPhoneHandler& p) { p.InHome(); });
  auto* cover = body->gameObject().AddComponent<CallKeyCover>();
  cover->call = call;
  cover->refuse = &refuse->gameObject();
  refuse->gameObject().SetActive(false);
  Key("BackButton", s, {-96, -180}, {66, 62}, "<", pal::kNeutral, phone,
      [](CellPhoneHandler& p) { p.BackButton(); });
  Key("JetPackCall", s, {96, -180}, {66, 62}, "JET", pal::kPrimary, phone,
      [](CellPhoneHandler& p) { p.JetPackCall(); });
  ui::MakeLabel("Hint", s, "Try 1111, 5555 or 7777", ui::TextStyle::Caption, {0, -236}, {260, 30},
                pal::kTextDim);

  phone->MobilePhone = HeldPhone(player);
  phone->player = SpawnArea(player);
  if (player) phone->animator = player->GetComponentInChildren<engine::Animator>(true);
  phone->cheatCodeList = LoadPhoneNumbers();
  phone->police.Star = parts.stars;
  phone->mobile = &body->gameObject();
  body->gameObject().SetActive(false);

  // The phone key on the on-foot controls, held back for a moment after each tap.
  ui::ButtonLook look;
  look.color = {0.07f, 0.09f, 0.18f, 0.72f};
  look.fontSize = 22;
  engine::Button* key =
      ui::MakeButton("Mobile", &parts.playerControls->transform(), {0, 0}, {96, 70}, "PHONE", look);
  ui::Pin(key->gameObject().GetComponent<engine::RectTransform>(), {1, 0.5f}, {-24, -60});
  key->onClick.AddListener([ref = engine::Ref<CellPhoneHandler>(phone)] {
    if (ref) ref->Mobile();
    // Looked up at tap time, so it works even if gm was null when the phone was built.
    if (game::Game_Manager* now = game::Game_Manager::Instance()) now->MobileButtonONOF();
  });
  if (gm) gm->MobileButton = key;
  return phone;
}

}  // namespace content

namespace content {

// The search includes inactive objects because the phone starts hidden. With no phone or no main
// panel nothing is changed.
void WirePhoneButtons(game::Game_Manager& gm, engine::Button* call) {
  auto* phone = GameObject::FindObjectOfType<CellPhoneHandler>(true);
  if (!phone || !phone->mobileMainPanel) return;
  Transform* screen = &phone->mobileMainPanel->transform();
  // The built key is destroyed by name, so gm.MobileButton has to hold a different object by now.
  // The new one takes over the same place.
  if (engine::Button* open = gm.MobileButton.get()) {
    if (GameObject* own = GameObject::FindIncludingInactive("Mobile")) engine::Destroy(own);
    ui::Pin(open->gameObject().GetComponent<engine::RectTransform>(), {1, 0.5f}, {-24, -60});
    open->onClick.AddListener([ref = engine::Ref<CellPhoneHandler>(phone)] {
      if (ref) ref->Mobile();
    });
  }
  // Without a replacement the keypad keeps its own call key.
  if (!call) return;
  // The vehicle-entry code's call key is the phone's: it sits on the keypad where the own one was.
  if (phone->CallButton) engine::Destroy(&phone->CallButton->gameObject());
  // Passing false keeps the local values instead of the world position; the pin and size below
  // then match the key it replaces.
  call->transform().SetParent(screen, false);
  ui::Pin(call->gameObject().GetComponent<engine::RectTransform>(), {0.5f, 0.5f}, {0, -180});
  if (auto* rect = call->gameObject().GetComponent<engine::RectTransform>()) rect->sizeDelta = {96, 62};
  if (auto* face = call->gameObject().GetComponent<engine::Image>()) face->color = pal::kSuccess;
  // This leaves enabled() alone, and that is the flag CallKeyCover watches, so the refusing key
  // does not appear because of it.
  call->interactable = false;
  call->onClick.AddListener([ref = engine::Ref<CellPhoneHandler>(phone)] {
    if (ref) ref->EnterCheatCode();
  });
  phone->CallButton = call;
  // The cover's Ref still points to the destroyed key; without this its test would fail and the
  // refusing key would stop changing.
  if (auto* cover = phone->GetComponent<CallKeyCover>()) cover->call = call;
  // The refusing key stays on top of the call key.
  if (GameObject* refuse = GameObject::FindIncludingInactive("InHome"))
    refuse->transform().SetAsLastSibling();
}

}  // namespace content
