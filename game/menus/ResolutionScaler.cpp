/*
 * Scales the screen resolution when the first instance awakes; the instance slot doubles as the
 * already-done flag.
 */
#include "game/menus/ResolutionScaler.h"

#include "engine/core/Singleton.h"
#include "engine/platform/Screen.h"

namespace game {

using Slot = engine::InstanceSlot<ResolutionScaler>;

ResolutionScaler* ResolutionScaler::instance() { return Slot::Get(); }

void ResolutionScaler::Awake() {
  if (Slot::Get()) return;
  Slot::Set(this);
  const engine::Resolution display = engine::Screen::currentResolution();
  // The casts drop fractions: a width of 1366 at 0.75 gives 1024.5, so 1024.
  engine::Screen::SetResolution(static_cast<int>(resolutionScale * static_cast<float>(display.width)),
                                static_cast<int>(resolutionScale * static_cast<float>(display.height)), true);
}

}  // namespace game
