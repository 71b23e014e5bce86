#pragma once
// Holds the five in-house slots. Their container stays inactive for the first seconds of a run so
// nothing in-house can show before the slots are ready.

#include <functional>

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/inhouse/InHouseManager.h"

namespace engine {
class GameObject;
}

namespace game {

class InHouseAdsController : public engine::Behaviour {
 public:
  // First one wins; an empty slot is filled from the scene.
  static InHouseAdsController* Instance();

  engine::Ref<InHouseManager> AppOpen;
  engine::Ref<InHouseManager> NativeInHouse;
  engine::Ref<InHouseManager> BannerInHouse;
  engine::Ref<InHouseManager> LargeBannerInHouse;
  engine::Ref<InHouseManager> InHouseAd;
  engine::Ref<engine::GameObject> InHouse;  // the slots' container
  float showDelay = 6;                      // seconds of real time before the container opens

  // The remote cross-promotion switch, handed in by whoever builds the ad object: the in-house side
  // never includes the ads facade. Empty: cross-promotion is allowed.
  std::function<bool()> crossPromoDisabled;
  bool CrossPromoDisabled() const { return crossPromoDisabled && crossPromoDisabled(); }

  void Awake() override;
  void Start() override;

 private:
  engine::Coroutine OpenContainer();
};

}  // namespace game
