/*
 * Adds the radio button and, on each LateUpdate, works out from DriveVehicle's flags and seat
 * statuses which of the two HUD panels should be up.
 */
#include "content/freeplay/DriveButtons.h"

#include "content/ui/PanelKit.h"
#include "engine/core/GameObject.h"
#include "engine/ui/Button.h"
#include "game/player/DriveVehicle.h"

namespace content {

void BuildRadioButton(engine::Transform& vehiclePanel) {
  ui::ButtonLook look;
  look.color = {0.07f, 0.09f, 0.18f, 0.72f};
  look.fontSize = 22;
  engine::Button* radio = ui::MakeButton("Radio", &vehiclePanel, {490, 200}, {80, 80}, "FM", look);
  // Looks the instance up at each press, so without a DriveVehicle the tap does nothing.
  radio->onClick.AddListener([] {
    if (game::DriveVehicle* drive = game::DriveVehicle::Instance()) drive->Radio();
  });
}

void SeatPanels::LateUpdate() {
  const game::DriveVehicle* drive = game::DriveVehicle::Instance();
  const bool seated =
      drive && ((drive->gettingOnCar && drive->playerCarStatus == game::PlayerCarStatus::Sit) ||
                (drive->gettingOnBike && drive->playerBikeStatus == game::PlayerBikeStatus::Sit));
  // Not the opposite of seated: with gettingOnCar set and a status other than Sit, both are false
  // and both panels go off.
  const bool onFoot = !drive || (!drive->gettingOnCar && !drive->gettingOnBike);
  // Only on a change: between changes the panels belong to whoever else shows or hides them
  // (the helicopter, the jetpack).
  if (applied_ && seated == seated_ && onFoot == onFoot_) return;
  // Makes the first pass set the panels even if its state matches the false defaults.
  applied_ = true;
  seated_ = seated;
  onFoot_ = onFoot;
  if (vehicleControls) vehicleControls->SetActive(seated);
  if (playerControls) playerControls->SetActive(onFoot);
}

}  // namespace content
