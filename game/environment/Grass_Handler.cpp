#include "game/environment/Grass_Handler.h"

#include "engine/render/Renderer.h"
#include "game/environment/EnvIndex.h"

namespace game {

void Grass_Handler::Start() {
  const int e = StoredEnvIndex();
  // For environments 1 and snow only grass that already wears a material is dressed; any other
  // index dresses every patch, bare ones too. A patch that is gone is skipped in every case.
  const bool onlyDressed = e == 0 || e == 1;
  const std::shared_ptr<engine::Material>& m = e == 1 ? Snow_grass : Green_Grass;
  for (const auto& ref : Grass) {
    engine::Renderer* r = ref.get();
    if (!r) continue;
    if (onlyDressed && !r->sharedMaterial()) continue;
    r->SetSharedMaterial(m);
  }
}

}  // namespace game
