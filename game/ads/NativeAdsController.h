#pragma once
// On a screen that wants the native box instead of the banner: while the screen is enabled the
// banner goes and the native box shows; when it goes, the banner comes back.

#include "engine/core/Component.h"

namespace game {

class NativeAdsController : public engine::Behaviour {
 public:
  void OnEnable() override;
  void OnDisable() override;
};

}  // namespace game
