#pragma once
// The developers' ad test panel: buttons that fire the facade's operations and one that toggles
// native-box mode, with the app-open gate shown on a label.

#include "engine/core/Component.h"
#include "engine/core/Object.h"

namespace engine {
class GameObject;
class Image;
class Text;
}  // namespace engine

namespace game {

class TestAdsScript : public engine::Behaviour {
 public:
  engine::Ref<engine::GameObject> NativeAdsController;  // the object carrying the controller
  engine::Ref<engine::Image> NativeButton;              // coloured by the native mode
  engine::Ref<engine::Text> debugText;

  void Start() override;

  void ShowAds();
  void ShowCollapsibleBanner();
  void ShowRewardedAds();
  void NativeState();
};

}  // namespace game
