#pragma once
// A marker the car templates carry for what happens at zero health; it does nothing in play (the
// car's smoke and fire follow its health through the damage system).

#include "engine/core/Component.h"

namespace game {

class Death : public engine::Behaviour {};

}  // namespace game
