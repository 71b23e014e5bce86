#include "game/environment/LightHandler.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "game/environment/EnvIndex.h"

namespace game {
namespace {

void Show(const engine::Ref<engine::GameObject>& rig, bool shown) {
  if (engine::GameObject* g = rig.get()) g->SetActive(shown);
}

}  // namespace

void LightHandler::Start() {
  const int e = StoredEnvIndex();
  if (e == 0 || e == 1) {
    Show(Forest_Light, e == 0);
    Show(Forest_Light1, e == 0);
    Show(Snow_Light, e == 1);
    return;
  }
  for (const auto& rig : Spot_Light) Show(rig, false);
  // Nothing in the game writes the key, so this is the first rig unless a tester set it.
  const int pick = engine::Prefs::GetInt(keys::SelectedLevelIndex1, 0);
  if (pick < 0 || pick >= static_cast<int>(Spot_Light.size())) {
    engine::Log::Warning("LightHandler: no spot light rig {} (of {})", pick, Spot_Light.size());
    return;
  }
  Show(Spot_Light[static_cast<size_t>(pick)], true);
}

}  // namespace game
