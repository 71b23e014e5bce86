#pragma once
// The settings panel: sound on or off, the two volume sliders, the quality level and the build's
// version. It covers the currency bar while it is up.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class Dropdown;
class GameObject;
class Slider;
class Text;
}  // namespace engine

namespace game {

class Settings : public engine::Behaviour {
 public:
  engine::Ref<engine::Dropdown> dropdown;
  engine::Ref<engine::GameObject> SoundOn;
  engine::Ref<engine::GameObject> SoundOff;
  engine::Ref<engine::Slider> SoundFiller;
  engine::Ref<engine::Slider> MusicFiller;
  engine::Ref<engine::Text> versionNum;

  void Start() override;
  void OnDisable() override;

  void SoundOnFunc();
  void SoundOffFunc();
  void SetQuality(int num);
  void Back();
};

}  // namespace game
