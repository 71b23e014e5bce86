#pragma once
// The two ad-slot gates every banner and native request checks first. A screen in native-box
// mode closes the banner gate and opens the native one; the in-house full-screen views switch
// them too.

#include "engine/core/Component.h"

namespace game {

class NativeAdsManager : public engine::Behaviour {
 public:
  // First one wins; read directly, never searched for.
  static NativeAdsManager* Instance();

  bool CanShowBanner = true;
  bool CanShowNative = true;

  void Awake() override;
};

}  // namespace game
