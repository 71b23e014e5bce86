/*
 * Keeps the unlock state in one stored counter, SelectedEnvIndex. UnlockMode adds one to it, and
 * Apply turns it into open buttons, hidden locks and a single video marker.
 */
#include "game/modes/ModeSelection.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/store/Prefs.h"
#include "engine/ui/Button.h"
#include "game/state/PrefKeys.h"

namespace game {
namespace {

template <typename T>
T* At(const std::vector<engine::Ref<T>>& list, int i) {
  // Gives null outside the list, so the three lists may differ in length.
  return i >= 0 && i < static_cast<int>(list.size()) ? list[static_cast<size_t>(i)].get() : nullptr;
}

}  // namespace

void ModeSelection::Start() { Apply(); }

void ModeSelection::UnlockMode() {
  engine::Prefs::SetInt(keys::SelectedEnvIndex, engine::Prefs::GetInt(keys::SelectedEnvIndex, 0) + 1);
  Apply();
}

void ModeSelection::Apply() {
  // The index keeps growing with every unlock; the list simply ends.
  const int e = engine::Prefs::GetInt(keys::SelectedEnvIndex, 0);
  // With 4 modes a counter of 5 is cut to index 3; an empty list gives -1 and the loop does not
  // run.
  const int open = std::min(e, static_cast<int>(Modes.size()) - 1);
  for (int i = 0; i <= open; ++i) {
    if (engine::Button* b = At(Modes, i)) b->interactable = true;
    if (engine::GameObject* l = At(locks, i)) l->SetActive(false);
  }
  for (const auto& v : Video) {
    if (engine::GameObject* g = v.get()) g->SetActive(false);
  }
  // Counter 0 marks entry 1 and counter 1 marks entry 2; from 2 on no marker shows.
  if (e <= 1) {
    if (engine::GameObject* next = At(Video, e + 1)) next->SetActive(true);
  }
}

}  // namespace game
