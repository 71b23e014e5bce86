/*
 * Builds the phone and call buttons in one shared look and wires just the first. The call button
 * goes back without a listener, for the caller to connect.
 */
#include "content/freeplay/PhoneButtons.h"

#include "content/ui/PanelKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/player/Game_Manager.h"

namespace content {

namespace {
ui::ButtonLook PhoneLook() {
  ui::ButtonLook look;
  look.color = {0.07f, 0.09f, 0.18f, 0.72f};
  look.fontSize = 22;
  return look;
}
}  // namespace

PhoneButtons BuildPhoneButtons(game::Game_Manager& gm, engine::Transform& onFoot) {
  PhoneButtons made;
  made.phone = ui::MakeButton("MobileButton", &onFoot, {-590, 200}, {90, 90}, "PHONE", PhoneLook());
  // Finds the manager at tap time, so gm is not captured.
  made.phone->onClick.AddListener([] {
    if (game::Game_Manager* now = game::Game_Manager::Instance()) now->MobileButtonONOF();
  });
  gm.MobileButton = made.phone;
  // 105 below the phone button; at 90 high that leaves a gap of 15.
  made.call = ui::MakeButton("CallButton", &onFoot, {-590, 95}, {90, 90}, "CALL", PhoneLook());
  return made;
}

}  // namespace content
