#pragma once
// One in-house ad slot (app-open splash, native box, banner, large banner, full-screen ad). For
// now the slot shows and hides its window; cross-promotion fills it with the catalogue later.
// While the remote switch turns cross-promotion off, a show request logs and shows nothing.

#include "engine/core/Component.h"
#include "engine/core/Object.h"
#include "game/inhouse/InHouseView.h"

namespace engine {
class GameObject;
}

namespace game {

// Kind of slot; member order is the stored integer.
enum class InHouse { Banner, Icon, Native, InhouseAd, AppOpen };

class InHouseManager : public engine::Behaviour, public InHouseView {
 public:
  InHouse inHouse = InHouse::Banner;
  engine::Ref<engine::GameObject> PromoWindow;  // hidden while nothing is shown

  void ShowAd() override;
  void HideInhouseAd() override;
  bool shown() const override;
};

}  // namespace game
