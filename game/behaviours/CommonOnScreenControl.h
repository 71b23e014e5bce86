#pragma once
// A marker on the shared on-screen control layouts; it does nothing.

#include "engine/core/Component.h"

namespace game {

class CommonOnScreenControl : public engine::Behaviour {
 public:
};

}  // namespace game
