/*
 * Switches two groups of lights by coroutine: Update starts a run each frame, and one run makes a
 * single red phase, then a single blue one, and ends.
 */
#include "game/police/PoliceSiren.h"

#include "engine/core/GameObject.h"

namespace game {

namespace {
void Show(const std::vector<engine::Ref<engine::GameObject>>& lights, bool on) {
  for (const auto& light : lights) {
    // An entry that yields no object is passed over.
    if (engine::GameObject* go = light.get()) go->SetActive(on);
  }
}
}  // namespace

void PoliceSiren::Update() { StartCoroutine(Flash()); }

engine::Coroutine PoliceSiren::Flash() {
  co_await engine::WaitForSeconds{0.2f};
  Show(redLight, true);
  Show(blueLight, false);
  co_await engine::WaitForSeconds{0.2f};
  Show(redLight, false);
  Show(blueLight, true);
}

}  // namespace game
