/*
 * Advances a clock each frame, picks whose turn it is, and writes the result to both lamps and the
 * beacon.
 */
#include "content/vehicles/PoliceLightBar.h"

#include <cmath>

#include "content/vehicles/VehicleMaterials.h"
#include "engine/core/Time.h"
#include "engine/render/Light.h"
#include "engine/render/Material.h"

namespace content::vehicles {

void PoliceLightBar::Start() { Show(); }

void PoliceLightBar::Update() {
  clock_ += engine::Time::deltaTime();
  // With a period of 0.25, a clock of 0.3 gives floor(1.2) = 1, which is odd, so blue. A zero
  // period keeps the current turn.
  if (period > 0) blueTurn_ = static_cast<int>(std::floor(clock_ / period)) % 2 == 1;
  Show();
}

void PoliceLightBar::Show() {
  if (redLamp) SetLampLevel(*redLamp, kRed, redLit() ? 1.0f : kDimLevel);
  if (blueLamp) SetLampLevel(*blueLamp, kBlue, blueLit() ? 1.0f : kDimLevel);
  if (engine::Light* l = beacon.get()) {
    l->SetEnabled(flashing);
    l->SetColor(blueTurn_ ? kBlue : kRed);
  }
}

}  // namespace content::vehicles
