#pragma once
// One car of the vehicle panel as its template sets it up.

#include <string>

#include "engine/core/GameObject.h"

namespace game {

// NOLINTBEGIN(bugprone-reserved-identifier): the names are the game's own, kept as written.
struct _StoreElementProperties {
  std::string _Name;
  int _AdsToUnlock = 0;
  double _PriceGold = 0;
  engine::Ref<engine::GameObject> _Element;            // the model on the stand
  float Acceleration = 0, Handling = 0, Topspeed = 0;  // bar lengths, 0 to 1
};
// NOLINTEND(bugprone-reserved-identifier)

}  // namespace game
