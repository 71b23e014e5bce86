#pragma once
// On every police unit the police spawner makes: once the unit is far from the player and no
// camera sees it, it is removed, and the last police unit to go takes the wanted level with it.
// The spawner notices the removal itself and lowers its own and the budget's live counts, so this
// never touches them (they would go down twice); the spawner's own far removal stays off for
// police, so only this decides when a unit goes.

#include <string_view>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Renderer;
}

namespace game {

class DistantDespawner : public engine::Behaviour {
 public:
  float clearDistance = 100.0f;
  engine::Ref<engine::GameObject> myRoot;  // this object when unset
  engine::Ref<engine::Renderer> myBody;    // the first renderer below the root when unset
  bool human = false;
  bool vehicle = false;
  // Set by whatever drives the unit while it cannot go on (a chase car on its roof or wedged for
  // good): it then goes as soon as no camera sees it, however near, and the spawner brings another.
  bool stranded = false;

  void DespawnNow();

  void Awake() override;
  void Update() override;

 private:
  // Lowers the spawner's police-created counter if it is positive; true when the unit was the
  // last one (the counter reached 0 or already stood there).
  static bool LastOne();
  void Despawn(std::string_view name);
};

}  // namespace game
