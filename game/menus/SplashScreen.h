#pragma once
// The start-up splash: on the very first run the privacy consent must be accepted before anything
// proceeds; then the bar fills by a fixed step per frame and the menu scene loads just above three
// quarters.

#include <cstdint>
#include <string>

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class SplashScreen : public engine::Behaviour {
 public:
  // Set by the first splash of the process; later ones do not act on creation.
  static inline int firstcount = 0;
  static constexpr float kFillStep = 0.0025f;
  static constexpr float kLoadAbove = 0.75f;

  bool temp = false;
  engine::Ref<engine::GameObject> startimage;
  engine::Ref<engine::GameObject> PrivacyObj;
  engine::Ref<engine::Text> LoadingPercentage;
  engine::Ref<engine::Image> Filler;
  // The splash object's own animation, switched on once consent exists.
  engine::Ref<engine::Behaviour> animation;

  void Awake() override;
  void Start() override;
  void Update() override;

  void On_AgreeButton();
  void On_PrivacyButton();
  void companyimagefadein();

 private:
  void Proceed();

  // The agree click lands in the input phase; the fill starts on the frame after it.
  uint64_t agreedFrame_ = UINT64_MAX;
};

// The splash's percentage: the fill times 100 to the nearest whole number (a half to the even
// one), then "%".
std::string FillPercentText(float fill);

}  // namespace game
