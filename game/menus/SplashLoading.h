#pragma once
// A plain time-driven loading bar: 10 s of game time, then the menu scene.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Image;
}

namespace game {

class SplashLoading : public engine::Behaviour {
 public:
  static constexpr float kSeconds = 10.0f;

  engine::Ref<engine::Image> Loadingbar;
  float startTime = 0;

  void Start() override;

 private:
  engine::Coroutine Fill();
};

}  // namespace game
