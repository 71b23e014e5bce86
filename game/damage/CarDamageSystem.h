#pragma once
// A marker the car templates carry beside their damage system; it does nothing in play.

#include "engine/core/Component.h"

namespace game {

class CarDamageSystem : public engine::Behaviour {};

}  // namespace game
