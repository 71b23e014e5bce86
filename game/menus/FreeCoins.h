#pragma once
// An old free-coins button: it still adds to "Currency", which nothing in the game reads.

#include "engine/core/Component.h"

namespace game {

class FreeCoins : public engine::Behaviour {
 public:
  void GetCoins();
};

}  // namespace game
