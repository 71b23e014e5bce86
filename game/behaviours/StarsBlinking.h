#pragma once
// A set of star objects the menus list; it does nothing in play.

#include <vector>

#include "engine/core/Object.h"

#include "engine/core/Component.h"

namespace game {

class StarsBlinking : public engine::Behaviour {
 public:
  std::vector<engine::Ref<engine::GameObject>> Stars;
};

}  // namespace game
