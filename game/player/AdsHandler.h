#pragma once
// A scene's ad settings: whether the scene loads an interstitial. It asks for nothing itself; the
// ads facade serves the scene's requests.

#include "engine/core/Component.h"

namespace game {

class AdsHandler : public engine::Behaviour {
 public:
  bool loadInter = true;
};

}  // namespace game
